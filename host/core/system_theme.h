#pragma once

#include <cstdint>
#include <optional>

namespace tavrino::host {

enum class TitleBarTheme { Light, Dark };

// The title bar that the user's "AppsUseLightTheme" value asks for: dark exactly when it is 0.
// No value (the key or value is missing, or not a 32-bit number) leaves the bar as the system
// draws it.
std::optional<TitleBarTheme> titleBarTheme(std::optional<std::uint32_t> appsUseLightTheme);

} // namespace tavrino::host
