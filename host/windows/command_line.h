#pragma once

#include <string>
#include <vector>

namespace tavrino::host {

// The UTF-8 form of a zero-terminated UTF-16 text; the empty text for none or an invalid one.
std::string WideToUtf8(const wchar_t *text);
// The arguments of a command line after the program name, in UTF-8; none when it cannot be
// split.
std::vector<std::string> SplitCommandLineArguments(const wchar_t *commandLine);
// The process's own arguments after the program name.
std::vector<std::string> ReadCommandLineArguments();

} // namespace tavrino::host
