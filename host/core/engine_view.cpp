#include "engine_view.h"

#include <ostream>

namespace tavrino::host {

EngineViewPart::EngineViewPart(
    EngineProject project, EmbeddingLibrary &library, std::ostream &errors)
    : m_project(std::move(project))
    , m_library(library)
    , m_errors(errors)
{
}

EngineViewPart::~EngineViewPart() = default;

bool EngineViewPart::onCreate(ViewHostWindow &window)
{
    const ClientRect area = window.clientArea();
    m_controller.reset();
    m_controller
        = m_library.createViewController(area.right - area.left, area.bottom - area.top, m_project);
    if (!m_controller || !m_controller->hasView()) {
        m_errors << "Failed to create view controller." << std::endl;
        m_controller.reset();
        return false;
    }
    if (!m_controller->hasEngine()) {
        m_controller.reset();
        return false;
    }

    window.attachChildView(m_controller->viewWindow());
    // Registered before the redraw is forced, so that the frame it schedules is the one shown.
    m_controller->setNextFrameCallback([&window] { window.show(); });
    m_controller->forceRedraw();
    return true;
}

void EngineViewPart::onDestroy()
{
    // Cleared before the controller goes, so that nothing reaches it while it is destroyed.
    std::unique_ptr<ViewController> controller = std::move(m_controller);
    controller.reset();
}

void EngineViewPart::onFontChange()
{
    if (m_controller)
        m_controller->reloadSystemFonts();
}

} // namespace tavrino::host
