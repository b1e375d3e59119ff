#pragma once

#include "core/navigation/detail_tab.h"
#include "core/navigation/work_order_preselection.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavrino {

// The records whose detail page one area opens for the pages of another.
enum class RecordKind { customer, site, asset, workOrder, employee, team };

class PageContext;

// What the composition root lends every page it builds. Each member may be empty: then the page
// opens nothing, shows no lent tab or offers no work-order shortcut.
struct PageLinks {
    // The detail page of a record of `kind`, built by the area that owns it, or null.
    std::function<QWidget *(RecordKind kind, const QString &recordId, const PageContext &)>
        buildDetailPage;
    // The tabs that other areas lend the detail page of a record of `host`.
    std::function<DetailTabs(RecordKind host, const PageContext &)> lentTabs;
    std::function<void(int destinationIndex)> selectDestination;
    // Opens the work-order form over `from`; set only while service management is enabled.
    std::function<void(QWidget *from, const WorkOrderPreselection &)> createWorkOrder;
};

// The one way a page reaches beyond its own area: another area's detail page, the tabs other
// areas lend its own detail pages, another destination, and the create-work-order path. A copy
// is cheap; copies share the links. The default context is inert (useful for a page in a test).
class PageContext {
public:
    PageContext() = default;
    explicit PageContext(std::shared_ptr<const PageLinks> links);

    // Pushes the detail page of the record over the page `from` stands on, always without the
    // work-order shortcut (it is offered only on pages opened from their own destination).
    // False when no area builds it or `from` stands in no navigator.
    bool openDetails(QWidget *from, RecordKind kind, const QString &recordId) const;
    bool openCustomer(QWidget *from, const QString &customerId) const
    {
        return openDetails(from, RecordKind::customer, customerId);
    }
    bool openSite(QWidget *from, const QString &siteId) const
    {
        return openDetails(from, RecordKind::site, siteId);
    }
    bool openAsset(QWidget *from, const QString &assetId) const
    {
        return openDetails(from, RecordKind::asset, assetId);
    }

    // The tabs other areas lend the detail page of a record of `host`; they open their own
    // detail pages without the work-order shortcut.
    DetailTabs lentTabs(RecordKind host) const;

    void selectDestination(int destinationIndex) const;

    // True when this page may offer "Yeni İş Emri".
    bool offersWorkOrders() const;
    // Opens the work-order form with the preselection; nothing when it is not offered.
    void createWorkOrder(QWidget *from, const WorkOrderPreselection &preselection) const;
    // The same context without the work-order shortcut, for pages opened from a tab or from
    // another area.
    PageContext withoutWorkOrders() const;

private:
    std::shared_ptr<const PageLinks> m_links;
    bool m_workOrders = true;
};

} // namespace tavrino
