#pragma once

#include "host/core/engine_view.h"

namespace tavrino::host {

// The embedding library of the Linux host: loads the application library named by the project
// (an absolute path) and lets its entry point build the client into a content widget. The
// library is never unloaded: the client's code runs until the process ends.
class AppLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override;
};

} // namespace tavrino::host
