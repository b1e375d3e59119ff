#include "engine_project.h"

namespace tavrino::host {

EngineProject makeEngineProject(std::string_view programFolder, const ProjectLayout &layout)
{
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
