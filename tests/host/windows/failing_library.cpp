// The embedding library of the failing program: it can never make a view.
#include "host/windows/win32_view.h"

namespace tavrino::host {

namespace {

class FailingLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(int, int, const EngineProject &) override
    {
        return nullptr;
    }
};

} // namespace

std::unique_ptr<EmbeddingLibrary> MakeEmbeddingLibrary()
{
    return std::make_unique<FailingLibrary>();
}

} // namespace tavrino::host
