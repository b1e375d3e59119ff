#pragma once

#include <QString>

namespace tavrino {

// A tooltip that shows `text` exactly as it is. Qt shows a tooltip as rich text whenever it looks
// like markup, so server text (a name holding "<b>" or an image tag) would be interpreted, and an
// image tag would even make the client open the file it names. The text goes escaped into a
// paragraph that keeps its line breaks, without direction controls (screenText); an empty text
// gives no tooltip.
QString plainToolTip(const QString &text);

} // namespace tavrino
