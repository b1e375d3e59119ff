#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrino::host {

// What the engine is started with: the three files of the "data" folder beside the program and
// the command-line arguments. Paths are absolute, in UTF-8; the working directory plays no part.
struct EngineProject {
    std::string assetsPath;
    std::string unicodeDataPath;
    std::string appLibraryPath;
    // Empty: the application library's default entry point.
    std::string entryPoint;
    std::vector<std::string> arguments;
};

// How a platform names things in the program's folder.
struct ProjectLayout {
    char separator = '/';
    std::string appLibraryFile = "libapp.so";
};

// The project for a program whose own folder is `programFolder` (absolute; a trailing separator
// is allowed). Every path lies in "data" below that folder; all are empty when the folder is not
// known (empty), so that nothing is loaded.
EngineProject makeEngineProject(std::string_view programFolder, const ProjectLayout &layout);

} // namespace tavrino::host
