/*
 * Forwards a page's requests to the links lent by the shell and does nothing where a link is
 * missing. Copies share the links but carry their own work-order flag.
 */
#include "core/navigation/page_context.h"

#include "core/navigation/page_navigator.h"

namespace tavrino {

PageContext::PageContext(std::shared_ptr<const PageLinks> links)
    : m_links(std::move(links))
{
}

bool PageContext::openDetails(QWidget *from, RecordKind kind, const QString &recordId) const
{
    // Checked before the page is built, so no page is made that nothing would show or own.
    PageNavigator *navigator = PageNavigator::of(from);
    if (!navigator || !m_links || !m_links->buildDetailPage)
        return false;
    // The reduced context is handed on, so details opened from that page lack the shortcut too.
    QWidget *page = m_links->buildDetailPage(kind, recordId, withoutWorkOrders());
    if (!page)
        return false;
    navigator->push(page);
    return true;
}

DetailTabs PageContext::lentTabs(RecordKind host) const
{
    if (!m_links || !m_links->lentTabs)
        return {};
    return m_links->lentTabs(host, withoutWorkOrders());
}

void PageContext::selectDestination(int destinationIndex) const
{
    if (m_links && m_links->selectDestination)
        m_links->selectDestination(destinationIndex);
}

bool PageContext::offersWorkOrders() const
{
    return m_workOrders && m_links && bool(m_links->createWorkOrder);
}

void PageContext::createWorkOrder(QWidget *from, const WorkOrderPreselection &preselection) const
{
    if (offersWorkOrders())
        m_links->createWorkOrder(from, preselection);
}

PageContext PageContext::withoutWorkOrders() const
{
    PageContext copy = *this;
    // Only the copy changes, and no method sets the flag back.
    copy.m_workOrders = false;
    return copy;
}

} // namespace tavrino
