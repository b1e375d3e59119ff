#pragma once

#include "app/area.h"
#include "app/area_controllers.h"
#include "app/installed_areas.h"
#include "app/shell_route.h"
#include "core/navigation/page_context.h"
#include "core/session/shell_session.h"
#include "features/shell/presentation/shell_content.h"

#include <memory>
#include <vector>

class QWidget;

namespace tavrino {

class ControllerChain;

// The composition root of one shell: every installed area (made in the order of installation,
// since later controllers read earlier ones), the chain between their controllers, the loads
// they start with the shell, and the page of each destination. A destination whose area is not
// part of the client yet, or builds no page, shows a neutral page with its label.
class ShellAreas : public ShellContent {
public:
    // Installs the areas (the client's own unless told otherwise) and chains their controllers;
    // loads nothing yet.
    explicit ShellAreas(ShellRoute route, const QList<AreaInstall> &areas = installedAreas());
    // Unhooks the chain, then drops the areas (and their controllers) in the reverse order of
    // installation. The pages built by `buildPage` must be gone by then: they hold the
    // controllers. What a page still holds of the context opens nothing afterwards.
    ~ShellAreas() override;

    ShellAreas(const ShellAreas &) = delete;
    ShellAreas &operator=(const ShellAreas &) = delete;

    QSet<int> enabledDestinations() const override { return m_route.enabledDestinations; }
    // The start-up loads of the areas whose destinations are enabled, in the order of their
    // slots. Failures stay with the controllers.
    void startLoads() override;
    QWidget *buildPage(
        int destinationIndex, const ShellPageActions &actions, QWidget *parent) override;

    // What a page built with `actions` gets: another area's detail pages and lent tabs, the
    // destinations, and the work-order path while service management is enabled and an area
    // opens the form.
    PageContext pageContext(const ShellPageActions &actions) const override;
    // The installed controller of class T, or null.
    template <typename T> T *controller() const { return m_controllers.find<T>(); }
    const ShellRoute &route() const { return m_route; }

private:
    struct Guard {
        ShellAreas *areas = nullptr;
    };

    QWidget *buildDetailPage(RecordKind kind, const QString &recordId, const PageContext &context);
    DetailTabs lentTabs(RecordKind host, const PageContext &context);
    Area *workOrderFormArea() const;
    bool isEnabled(int destinationIndex) const;

    ShellRoute m_route;
    AreaControllers m_controllers;
    std::vector<std::unique_ptr<Area>> m_areas;
    std::unique_ptr<ControllerChain> m_chain;
    std::shared_ptr<Guard> m_guard;
};

// The main shell of a session: the route of its repositories, the areas over them and the shell
// window that shows them.
QWidget *buildAppShell(const ShellSession &session, QWidget *parent);

} // namespace tavrino
