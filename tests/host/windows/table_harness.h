#pragma once

// A small test harness for the Windows programs, where Qt Test is not at hand: each case (a
// table row, usually) passes when none of its checks failed; the run ends with the line
// "N passed, N failed" and exit code 1 when any case failed.

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace harness {

struct Registry {
    std::vector<std::pair<const char *, void (*)()>> groups;
    int passed = 0;
    int failed = 0;
    bool caseFailed = false;
    std::string caseName;

    static Registry &instance()
    {
        static Registry registry;
        return registry;
    }
};

struct Register {
    Register(const char *name, void (*group)())
    {
        Registry::instance().groups.emplace_back(name, group);
    }
};

inline void fail(const std::string &what, const char *file, int line)
{
    Registry &registry = Registry::instance();
    registry.caseFailed = true;
    std::printf("FAIL %s: %s (%s:%d)\n", registry.caseName.c_str(), what.c_str(), file, line);
    std::fflush(stdout);
}

// Runs one case; its checks report into it.
inline void run(const std::string &name, const std::function<void()> &body)
{
    Registry &registry = Registry::instance();
    registry.caseName = name;
    registry.caseFailed = false;
    body();
    if (registry.caseFailed)
        ++registry.failed;
    else
        ++registry.passed;
}

inline std::string show(const std::string &value)
{
    return "\"" + value + "\"";
}

inline std::string show(const std::wstring &value)
{
    std::string narrow;
    for (wchar_t c : value)
        narrow += c < 0x80 ? char(c) : '?';
    return "L\"" + narrow + "\"";
}

template <typename T> std::string show(const T &value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

template <typename T> std::string show(const std::vector<T> &values)
{
    std::string out = "{";
    for (const T &value : values)
        out += (out.size() > 1 ? ", " : "") + show(value);
    return out + "}";
}

inline int runAll()
{
    Registry &registry = Registry::instance();
    for (const auto &[name, group] : registry.groups) {
        std::printf("-- %s\n", name);
        std::fflush(stdout);
        group();
    }
    std::printf("%d passed, %d failed\n", registry.passed, registry.failed);
    std::fflush(stdout);
    return registry.failed == 0 && registry.passed > 0 ? 0 : 1;
}

} // namespace harness

#define HARNESS_GROUP(name)                                                                        \
    static void name();                                                                            \
    static const harness::Register name##_registered(#name, name);                                 \
    static void name()

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            harness::fail(#condition, __FILE__, __LINE__);                                         \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                 \
    do {                                                                                           \
        const auto &actualValue = (actual);                                                        \
        const auto &expectedValue = (expected);                                                    \
        if (!(actualValue == expectedValue))                                                       \
            harness::fail(std::string(#actual) + " is " + harness::show(actualValue)               \
                    + ", expected " + harness::show(expectedValue),                                \
                __FILE__, __LINE__);                                                               \
    } while (false)
