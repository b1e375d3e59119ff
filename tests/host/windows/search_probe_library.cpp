// A library that must never be loaded from the working directory: the search-path test puts it
// there and asks for it by bare name.
#include <windows.h>

extern "C" __declspec(dllexport) int host_search_probe()
{
    return 42;
}
