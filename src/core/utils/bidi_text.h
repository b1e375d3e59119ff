#pragma once

#include <QString>

namespace tavrino {

// A server text as the screen shows it: without the Unicode direction controls (the embeddings
// LRE/RLE, the overrides LRO/RLO, their end PDF, and the isolates LRI/RLI/FSI/PDI). Such a control
// inside a name would reorder the name and the text around it (a right-to-left override before
// "tluser" shows it as "result"); letters of right-to-left scripts keep their natural order. A text
// without controls comes back as it is (shared, its characters not copied).
QString screenText(const QString &serverText);

// Whether `text` holds one of the controls that screenText leaves out.
bool hasDirectionControls(const QString &text);

} // namespace tavrino
