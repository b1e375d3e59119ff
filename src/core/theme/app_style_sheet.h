#pragma once

#include <QString>

namespace tavrino {

// The application style sheet of the theme: every widget kind, the button variants, cards, fields
// and their error state. The dynamic properties it reads are listed in app_theme.h.
QString appStyleSheet();

} // namespace tavrino
