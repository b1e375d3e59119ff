#pragma once

#include "core/navigation/page_context.h"

#include <functional>
#include <memory>

namespace testing {

// A page context over the given links (the members left empty open, lend and offer nothing).
inline tavrino::PageContext contextOf(tavrino::PageLinks links)
{
    return tavrino::PageContext(std::make_shared<const tavrino::PageLinks>(std::move(links)));
}

// A context that offers the work-order path and hands each preselection to `created`.
inline tavrino::PageContext workOrderContext(
    std::function<void(const tavrino::WorkOrderPreselection &)> created)
{
    tavrino::PageLinks links;
    links.createWorkOrder = [created = std::move(created)](QWidget *,
                                const tavrino::WorkOrderPreselection &chosen) { created(chosen); };
    return contextOf(std::move(links));
}

// A context that lends `tabs` to the detail pages of `host`.
inline tavrino::PageContext lendingContext(tavrino::RecordKind host, tavrino::DetailTabs tabs)
{
    tavrino::PageLinks links;
    links.lentTabs
        = [host, tabs = std::move(tabs)](tavrino::RecordKind asked, const tavrino::PageContext &) {
              return asked == host ? tabs : tavrino::DetailTabs();
          };
    return contextOf(std::move(links));
}

} // namespace testing
