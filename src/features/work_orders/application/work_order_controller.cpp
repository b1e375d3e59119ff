/*
 * Holds the work orders and dashboard figures, filters them for display and sends changes to the
 * repository. m_orders and m_index are parallel: entry i of the index describes order i, so every
 * change to one is made to the other at the same position. Loads run as coroutines that can
 * overlap, and counters let only the newest answer count. Changes to an order pass through
 * write(), which puts the server's answer into the list and then refreshes the dashboard. Calls
 * for items, payments, photos, signatures and reports go straight to the repository.
 */
#include "features/work_orders/application/work_order_controller.h"

#include "core/utils/coroutines.h"
#include "core/utils/turkish_text.h"
#include "features/work_orders/domain/models/work_order_write_uncertain.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

// An empty clock is allowed; the schedule then starts at the current time.
WorkOrderController::WorkOrderController(
    std::shared_ptr<WorkOrderRepository> repository, Clock clock, QObject *parent)
    : ListNotifier(parent)
    , m_repository(std::move(repository))
    , m_scheduleDate(clock ? clock() : QDateTime::currentDateTime())
{
}

WorkOrderController::~WorkOrderController() = default;

// True when the held data changed, false when only the view of it did, such as a filter, a loading
// flag or an error.
void WorkOrderController::notify(bool records)
{
    if (records)
        notifyList();
    else
        notifyView();
}

// Keeps the list's order and returns the orders that pass all filters; an unset status or priority
// filter lets everything through.
QList<WorkOrder> WorkOrderController::filteredOrders() const
{
    // A typed query never holds U+0000, which separates the indexed texts.
    const QString query = normalizeSearchText(m_searchQuery.trimmed()).remove(QChar(0));
    const std::vector<char> hits = m_index.matching(query);
    QList<WorkOrder> result;
    // The number of search hits is an upper limit, since the other filters can only remove orders.
    result.reserve(std::count(hits.begin(), hits.end(), char(1)));
    for (qsizetype i = 0; i < m_orders.size(); ++i) {
        const WorkOrderSearchIndex::Entry &entry = m_index.at(i);
        if (!m_includeArchived && entry.archived)
            continue;
        if (m_statusFilter && *m_statusFilter != entry.status)
            continue;
        if (m_priorityFilter && *m_priorityFilter != entry.priority)
            continue;
        if (!hits[size_t(i)])
            continue;
        result.append(m_orders[i]);
    }
    return result;
}

QList<WorkOrder> WorkOrderController::dailyScheduleOrders() const
{
    const QDate day = m_scheduleDate.date();
    QList<WorkOrder> result;
    for (qsizetype i = 0; i < m_orders.size(); ++i) {
        const WorkOrder &order = m_orders[i];
        const WorkOrderSearchIndex::Entry &entry = m_index.at(i);
        // The start time is checked here because the sort below dereferences it.
        if (!entry.archived && entry.plannedDay == day && order->plannedStartAt)
            result.append(order);
    }
    // Stable, so orders with the same start keep their order from the list.
    std::stable_sort(result.begin(), result.end(), [](const WorkOrder &a, const WorkOrder &b) {
        return *a->plannedStartAt < *b->plannedStartAt;
    });
    return result;
}

void WorkOrderController::setSearchQuery(const QString &text)
{
    m_searchQuery = text;
    notify(false);
}

void WorkOrderController::setStatusFilter(std::optional<WorkOrderStatus> status)
{
    m_statusFilter = status;
    notify(false);
}

void WorkOrderController::setPriorityFilter(std::optional<WorkOrderPriority> priority)
{
    m_priorityFilter = priority;
    notify(false);
}

QCoro::Task<void> WorkOrderController::setIncludeArchived(bool includeArchived)
{
    // Set before load(), which reads it for the request. Its first notification already shows the
    // held orders under the new setting, before the answer arrives.
    m_includeArchived = includeArchived;
    QCoro::Task<void> reload = load();
    co_await std::move(reload);
}

void WorkOrderController::setScheduleDate(const QDateTime &value)
{
    // Drops the time of day, so equal dates give equal values.
    m_scheduleDate = QDateTime(value.date(), QTime(0, 0), Qt::LocalTime);
    notify(false);
}

void WorkOrderController::stepScheduleDay(int days)
{
    // Steps by calendar days: one day from 31 January is 1 February, and a negative number goes
    // back.
    setScheduleDate(QDateTime(m_scheduleDate.date().addDays(days), QTime(0, 0), Qt::LocalTime));
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every suspension.

QCoro::Task<void> WorkOrderController::load()
{
    const Lifetime alive(this, &m_disposed);
    // Two overlapping loads get, say, 1 and 2. If the first answers last, its 1 no longer equals
    // m_loadStamp and its answer is dropped.
    const quint64 stamp = ++m_loadStamp;
    m_loading = true;
    m_errorMessage.reset();
    notify(false);
    // This copy keeps the repository alive across the await even if the controller is destroyed
    // meanwhile.
    const std::shared_ptr<WorkOrderRepository> repository = m_repository;
    const bool includeArchived = m_includeArchived;
    std::optional<QList<WorkOrder>> loaded;
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<WorkOrder>> call = repository->getAll(includeArchived);
        loaded = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = failureText(error);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // An older load that ends after a newer one started leaves everything to the newer one.
    if (!alive || stamp != m_loadStamp)
        co_return;
    if (loaded)
        takeLoaded(std::move(*loaded));
    else
        m_errorMessage = u"İş emirleri yüklenemedi: "_s + *failure;
    // Also right after a failure: put() has already placed these records in m_orders, which a
    // failed load leaves alone.
    m_writtenDuringLoad.clear();
    m_loading = false;
    notify(loaded.has_value());
}

// Merges the answer with the records written while the load ran, since the server may have read
// its list before those writes. The higher version wins: a written version 4 replaces a loaded 3,
// but gives way to a loaded 5.
void WorkOrderController::takeLoaded(QList<WorkOrder> loaded)
{
    if (!m_writtenDuringLoad.isEmpty()) {
        QHash<QString, WorkOrder> pending = m_writtenDuringLoad;
        for (WorkOrder &order : loaded) {
            const auto written = pending.constFind(order->id);
            if (written == pending.cend())
                continue;
            if (written.value()->version > order->version)
                order = written.value();
            // Erased whichever version won, so that what remains is missing from the answer.
            pending.erase(written);
        }
        // Written and not in the answer at all: created while the load ran.
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            loaded.prepend(it.value());
    }
    m_orders = std::move(loaded);
    m_index.rebuild(m_orders);
}

QCoro::Task<void> WorkOrderController::loadDashboard()
{
    const Lifetime alive(this, &m_disposed);
    // Two counters: m_dashboardStamp is shared with the quiet refresh and decides whose figures
    // count, m_dashboardLoadStamp counts only the calls of this method and decides who ends the
    // loading state.
    const quint64 stamp = ++m_dashboardStamp;
    const quint64 loadStamp = ++m_dashboardLoadStamp;
    m_dashboardLoading = true;
    m_dashboardError.reset();
    notify(false);
    const std::shared_ptr<WorkOrderRepository> repository = m_repository;
    std::optional<WorkOrderDashboardStats> loaded;
    std::optional<QString> failure;
    try {
        QCoro::Task<WorkOrderDashboardStats> call = repository->getDashboard();
        loaded = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = failureText(error);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!alive)
        co_return;
    const bool newest = stamp == m_dashboardStamp;
    // On a failure the earlier figures stay and only the error is set.
    if (newest && loaded) {
        m_dashboard = std::move(loaded);
        ++m_dashboardRevision;
    }
    if (newest && failure)
        m_dashboardError = u"Operasyon verileri yüklenemedi: "_s + *failure;
    // A quiet refresh that started meanwhile makes this answer outdated, but never touches the
    // loading flag. The newest load must therefore clear it even when its figures are dropped.
    if (loadStamp == m_dashboardLoadStamp)
        m_dashboardLoading = false;
    notify(newest && m_dashboard.has_value() && !failure);
}

QCoro::Task<void> WorkOrderController::refreshDashboardQuietly()
{
    const Lifetime alive(this, &m_disposed);
    // Outdates a dashboard load still running, whose figures may have been read before the write.
    const quint64 stamp = ++m_dashboardStamp;
    const std::shared_ptr<WorkOrderRepository> repository = m_repository;
    std::optional<WorkOrderDashboardStats> loaded;
    try {
        QCoro::Task<WorkOrderDashboardStats> call = repository->getDashboard();
        loaded = co_await std::move(call);
    } catch (...) {
        // Quiet: the write has reached the server and returns its answer whatever happens here.
    }
    if (!alive || !loaded || stamp != m_dashboardStamp)
        co_return;
    m_dashboard = std::move(loaded);
    ++m_dashboardRevision;
    notify(true);
}

void WorkOrderController::put(const WorkOrder &order, Write kind)
{
    // The running load may answer with a list from before this write; takeLoaded() uses this copy
    // to correct it.
    if (m_loading)
        m_writtenDuringLoad.insert(order->id, order);
    // If the order isn't in the list, a replacement falls through and is added at the front like a
    // new one.
    if (kind == Write::Replaced) {
        for (qsizetype i = 0; i < m_orders.size(); ++i) {
            if (m_orders[i]->id == order->id) {
                m_orders[i] = order;
                m_index.replace(i, order);
                notify(true);
                return;
            }
        }
    }
    m_orders.prepend(order);
    m_index.prepend(order);
    notify(true);
}

// Awaits a change and brings the held data in line with it. Failures other than an uncertain
// outcome pass to the caller with the list unchanged.
QCoro::Task<WorkOrder> WorkOrderController::write(QCoro::Task<WorkOrder> call, Write kind)
{
    const Lifetime alive(this, &m_disposed);
    std::optional<WorkOrder> answer;
    // Carried out of the handler because C++ doesn't allow co_await inside a catch block, and the
    // reload has to be awaited.
    std::optional<QString> uncertain;
    try {
        answer = co_await std::move(call);
    } catch (const WorkOrderWriteUncertain &lost) {
        uncertain = lost.text();
    }
    if (uncertain) {
        if (alive) {
            // It isn't known whether the write took effect, so the list is fetched again before
            // the caller gets the exception.
            QCoro::Task<void> reload = load();
            co_await std::move(reload);
        }
        throw WorkOrderOutcomeUnknownException(*uncertain);
    }
    // If the controller is gone the caller still receives the answer; only the list and the
    // dashboard are skipped.
    if (alive) {
        put(*answer, kind);
        QCoro::Task<void> refresh = refreshDashboardQuietly();
        co_await std::move(refresh);
    }
    co_return *answer;
}

// Not a coroutine itself: it starts the repository call and hands the task to write(), as do the
// three changes below, which replace an order instead of adding one.
QCoro::Task<WorkOrder> WorkOrderController::create(CreateWorkOrderInput input)
{
    QCoro::Task<WorkOrder> call = m_repository->create(std::move(input));
    return write(std::move(call), Write::Created);
}

QCoro::Task<WorkOrder> WorkOrderController::update(UpdateWorkOrderInput input)
{
    QCoro::Task<WorkOrder> call = m_repository->update(std::move(input));
    return write(std::move(call), Write::Replaced);
}

QCoro::Task<WorkOrder> WorkOrderController::assign(QString id, std::optional<QString> employeeId,
    qint64 expectedVersion, QString note, std::optional<QString> teamId)
{
    QCoro::Task<WorkOrder> call = m_repository->assign(
        std::move(id), std::move(employeeId), expectedVersion, std::move(note), std::move(teamId));
    return write(std::move(call), Write::Replaced);
}

QCoro::Task<WorkOrder> WorkOrderController::changeStatus(
    QString id, WorkOrderStatus status, qint64 expectedVersion, QString note)
{
    QCoro::Task<WorkOrder> call
        = m_repository->changeStatus(std::move(id), status, expectedVersion, std::move(note));
    return write(std::move(call), Write::Replaced);
}

// Returns the repository's answer without put(), so the order in the list keeps its held state.
QCoro::Task<std::optional<WorkOrder>> WorkOrderController::fetchDetail(QString id)
{
    return m_repository->getById(std::move(id));
}

QCoro::Task<WorkOrderItemsSummary> WorkOrderController::getItems(QString id)
{
    return m_repository->getItems(std::move(id));
}

QCoro::Task<WorkOrderPaymentsSummary> WorkOrderController::getPayments(QString id)
{
    return m_repository->getPayments(std::move(id));
}

QCoro::Task<QList<WorkOrderPhotoEntry>> WorkOrderController::getPhotos(QString id)
{
    return m_repository->getPhotos(std::move(id));
}

QCoro::Task<QList<WorkOrderSignatureEntry>> WorkOrderController::getSignatures(QString id)
{
    return m_repository->getSignatures(std::move(id));
}

// Passes the repository's task on without write(): neither the held orders nor the dashboard
// change when it ends, and a failure reaches whoever awaits it. The same goes for the payment and
// photo changes below.
QCoro::Task<void> WorkOrderController::addItem(QString id, CreateWorkOrderItemInput input)
{
    return m_repository->addItem(std::move(id), std::move(input));
}

QCoro::Task<void> WorkOrderController::deleteItem(QString id, QString itemId)
{
    return m_repository->deleteItem(std::move(id), std::move(itemId));
}

QCoro::Task<void> WorkOrderController::recordPayment(
    QString id, qint64 amountKurus, QString note, QString paymentMethod, QString referenceNo)
{
    return m_repository->recordPayment(std::move(id), amountKurus, std::move(note),
        std::move(paymentMethod), std::move(referenceNo));
}

QCoro::Task<void> WorkOrderController::voidPayment(
    QString id, QString paymentId, QString voidReason)
{
    return m_repository->voidPayment(std::move(id), std::move(paymentId), std::move(voidReason));
}

QCoro::Task<void> WorkOrderController::deletePhoto(QString id, QString photoId)
{
    return m_repository->deletePhoto(std::move(id), std::move(photoId));
}

QCoro::Task<QByteArray> WorkOrderController::downloadServiceReportPdf(QString id)
{
    return m_repository->downloadServiceReportPdf(std::move(id));
}

} // namespace tavrino
