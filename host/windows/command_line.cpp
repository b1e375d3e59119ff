#include "command_line.h"

#include "host/core/wide_to_utf8.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace tavrino::host {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");

std::string WideToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    const std::size_t length = wcsnlen(text, kMaxArgumentUnits + 1);
    return wideToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text), length));
}

std::vector<std::string> SplitCommandLineArguments(const wchar_t *commandLine)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i)
        result.push_back(WideToUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::vector<std::string> ReadCommandLineArguments()
{
    return SplitCommandLineArguments(GetCommandLineW());
}

} // namespace tavrino::host
