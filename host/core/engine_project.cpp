#include "engine_project.h"

namespace tavrino::host {

EngineProject makeEngineProject(std::string_view programFolder, const ProjectLayout &layout)
{
    // Without a folder every path would fall back to the root or the working directory: none.
    if (programFolder.empty())
        return {};
    std::string data(programFolder);
    if (data.empty() || data.back() != layout.separator)
        data += layout.separator;
    data += "data";
    data += layout.separator;

    EngineProject project;
    project.assetsPath = data + "engine_assets";
    project.unicodeDataPath = data + "icudtl.dat";
    project.appLibraryPath = data + layout.appLibraryFile;
    return project;
}

} // namespace tavrino::host
