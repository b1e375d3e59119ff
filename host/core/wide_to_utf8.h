#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrino::host {

// The longest argument handed on, in UTF-16 code units.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// The UTF-8 form of a UTF-16 text, strictly: a lone surrogate anywhere gives the empty text.
// Only the first kMaxArgumentUnits units are taken (the text up to a terminating zero, if any);
// a cut that would split a surrogate pair leaves the whole pair out instead.
std::string wideToUtf8(std::u16string_view text);

} // namespace tavrino::host
