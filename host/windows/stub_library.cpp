#include "stub_view.h"

namespace tavrino::host {

namespace {

class StubLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override
    {
        auto controller = std::make_unique<StubViewController>(width, height, project);
        if (!controller->hasView())
            return nullptr;
        return controller;
    }
};

} // namespace

std::unique_ptr<EmbeddingLibrary> MakeEmbeddingLibrary()
{
    return std::make_unique<StubLibrary>();
}

} // namespace tavrino::host
