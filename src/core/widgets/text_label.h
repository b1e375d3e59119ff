#pragma once

#include "core/theme/app_theme.h"

#include <QString>

class QLabel;
class QWidget;

namespace tavrino {

// A wrapping label in one of the theme's text styles. Its text is plain text, never markup: most
// labels show what the server sent.
QLabel *wrappedTextLabel(const QString &text, TextStyle style, QWidget *parent);

// Sets a label's text as plain text without direction controls (screenText), so that a server
// text can reorder neither itself nor what stands around it.
void setScreenText(QLabel *label, const QString &text);

} // namespace tavrino
