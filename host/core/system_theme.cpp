/*
 * Maps an optional number to a title bar theme; any nonzero value, such as 2, means light.
 */
#include "system_theme.h"

namespace tavrino::host {

std::optional<TitleBarTheme> titleBarTheme(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0 ? TitleBarTheme::Dark : TitleBarTheme::Light;
}

} // namespace tavrino::host
