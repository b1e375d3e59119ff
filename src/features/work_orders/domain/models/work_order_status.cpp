/*
 * Maps the three work order enums to their wire texts and Turkish labels, and holds the rule for
 * which status may follow which. Each enum has one table, built on the first call and shared from
 * then on, and the small functions after the tables are lookups into them. Server text becomes a
 * status in workOrderStatusFromApi, and allowedNextStatuses turns a status into the choices the
 * detail page shows as buttons. The tables and the transition map are constant once built, so the
 * returned references stay valid while the program runs.
 */
#include "features/work_orders/domain/models/work_order_status.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavrino {

const EnumTable<WorkOrderStatus> &workOrderStatusTable()
{
    using S = WorkOrderStatus;
    // A new status needs a row here and another in the map of allowedNextStatuses; without the
    // second it would offer no next step.
    static const EnumTable<WorkOrderStatus> table(
        {
            { S::newOrder, u"new"_s, u"Yeni"_s },
            { S::planned, u"planned"_s, u"Planlandı"_s },
            { S::assigned, u"assigned"_s, u"Görevlendirildi"_s },
            { S::onTheWay, u"onTheWay"_s, u"Yolda"_s },
            { S::started, u"started"_s, u"İşlem Başladı"_s },
            { S::inProgress, u"inProgress"_s, u"İşlem Devam Ediyor"_s },
            { S::waitingForParts, u"waitingForParts"_s, u"Malzeme Bekleniyor"_s },
            { S::waitingForCustomer, u"waitingForCustomer"_s, u"Müşteri Bekleniyor"_s },
            { S::revisitRequired, u"revisitRequired"_s, u"Tekrar Ziyaret Gerekli"_s },
            { S::awaitingApproval, u"awaitingApproval"_s, u"Müşteri Onayı Bekleniyor"_s },
            { S::completed, u"completed"_s, u"Tamamlandı"_s },
            { S::postponed, u"postponed"_s, u"Ertelendi"_s },
            { S::cancelled, u"cancelled"_s, u"İptal Edildi"_s },
        },
        S::newOrder);
    return table;
}

const EnumTable<WorkOrderPriority> &workOrderPriorityTable()
{
    using P = WorkOrderPriority;
    static const EnumTable<WorkOrderPriority> table(
        {
            { P::low, u"low"_s, u"Düşük"_s },
            { P::normal, u"normal"_s, u"Normal"_s },
            { P::high, u"high"_s, u"Yüksek"_s },
            { P::urgent, u"urgent"_s, u"Acil"_s },
        },
        P::normal);
    return table;
}

const EnumTable<WorkOrderServiceType> &workOrderServiceTypeTable()
{
    using T = WorkOrderServiceType;
    static const EnumTable<WorkOrderServiceType> table(
        {
            { T::fault, u"fault"_s, u"Arıza"_s },
            { T::installation, u"installation"_s, u"Montaj"_s },
            { T::maintenance, u"maintenance"_s, u"Bakım"_s },
            { T::survey, u"survey"_s, u"Keşif"_s },
            { T::technicalSupport, u"technicalSupport"_s, u"Teknik Destek"_s },
            { T::warranty, u"warranty"_s, u"Garanti"_s },
            { T::other, u"other"_s, u"Diğer"_s },
        },
        T::other);
    return table;
}

WorkOrderStatus workOrderStatusFromApi(const std::optional<QString> &text)
{
    // A missing text is settled before the lookup, because reading an empty optional is undefined.
    // No text and an unknown text both end as `newOrder`.
    if (!text)
        return WorkOrderStatus::newOrder;
    return workOrderStatusTable().fromWireName(*text);
}

QString workOrderStatusApiValue(WorkOrderStatus status)
{
    return workOrderStatusTable().wireName(status);
}

QString workOrderStatusLabel(WorkOrderStatus status)
{
    return workOrderStatusTable().label(status);
}

const QList<WorkOrderStatus> &allowedNextStatuses(WorkOrderStatus status)
{
    using S = WorkOrderStatus;
    // The buttons appear in the order of these lists. Every status that has a next step can be
    // cancelled, and all of those except awaitingApproval and postponed itself can be postponed.
    // completed is offered from started, inProgress and awaitingApproval, so an assigned order
    // needs at least two steps, for example started and then completed. A postponed order returns
    // through planned or assigned, not straight to the work it left.
    static const QHash<S, QList<S>> next = {
        { S::newOrder, { S::planned, S::assigned, S::postponed, S::cancelled } },
        { S::planned, { S::assigned, S::postponed, S::cancelled } },
        { S::assigned, { S::onTheWay, S::started, S::planned, S::postponed, S::cancelled } },
        { S::onTheWay, { S::started, S::waitingForCustomer, S::postponed, S::cancelled } },
        { S::started,
            { S::inProgress, S::waitingForParts, S::waitingForCustomer, S::revisitRequired,
                S::awaitingApproval, S::completed, S::postponed, S::cancelled } },
        { S::inProgress,
            { S::waitingForParts, S::waitingForCustomer, S::revisitRequired, S::awaitingApproval,
                S::completed, S::postponed, S::cancelled } },
        { S::waitingForParts,
            { S::assigned, S::inProgress, S::revisitRequired, S::postponed, S::cancelled } },
        { S::waitingForCustomer,
            { S::assigned, S::inProgress, S::revisitRequired, S::postponed, S::cancelled } },
        { S::revisitRequired,
            { S::planned, S::assigned, S::onTheWay, S::started, S::postponed, S::cancelled } },
        { S::awaitingApproval, { S::completed, S::inProgress, S::revisitRequired, S::cancelled } },
        { S::completed, {} },
        { S::postponed, { S::planned, S::assigned, S::cancelled } },
        { S::cancelled, {} },
    };
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    // All thirteen statuses have a row, so this list serves a value outside the enum's members.
    static const QList<S> none;
    const auto found = next.constFind(status);
    return found == next.cend() ? none : *found;
}

QString workOrderPriorityLabel(WorkOrderPriority priority)
{
    return workOrderPriorityTable().label(priority);
}

QString workOrderServiceTypeLabel(WorkOrderServiceType type)
{
    return workOrderServiceTypeTable().label(type);
}

} // namespace tavrino
