#pragma once

#include "core/utils/list_notifier.h"
#include "features/work_orders/application/work_order_outcome_unknown.h"
#include "features/work_orders/application/work_order_search_index.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace tavrino {

// The company's work orders and operations figures for the screens: the list in the server's
// order (created ones first), filtered by status, priority, archive state and a folded search,
// never sorted or paged; the daily plan of one calendar day; the order writes, each followed by
// a quiet refresh of the figures; and the per-order calls of the detail page, passed through.
//
// changed() follows every change of state; listChanged() only a change of the orders or the
// figures (a load, a write, a refresh), not a change of search, filter or day.
class WorkOrderController : public ListNotifier {
    Q_OBJECT

public:
    // The local date-time "now"; the daily plan starts on its day.
    using Clock = std::function<QDateTime()>;

    explicit WorkOrderController(std::shared_ptr<WorkOrderRepository> repository, Clock clock = {},
        QObject *parent = nullptr);
    ~WorkOrderController() override;

    const std::shared_ptr<WorkOrderRepository> &repository() const { return m_repository; }

    const QList<WorkOrder> &orders() const { return m_orders; }
    const std::optional<WorkOrderDashboardStats> &dashboard() const { return m_dashboard; }
    // Counts the figures taken so far: a page redraws its lists only when it changed.
    quint64 dashboardRevision() const { return m_dashboardRevision; }
    bool isLoading() const { return m_loading; }
    bool isDashboardLoading() const { return m_dashboardLoading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const std::optional<QString> &dashboardError() const { return m_dashboardError; }
    const QString &searchQuery() const { return m_searchQuery; }
    std::optional<WorkOrderStatus> statusFilter() const { return m_statusFilter; }
    std::optional<WorkOrderPriority> priorityFilter() const { return m_priorityFilter; }
    bool includeArchived() const { return m_includeArchived; }
    // Only its calendar date counts.
    const QDateTime &scheduleDate() const { return m_scheduleDate; }
    QDate scheduleDay() const { return m_scheduleDate.date(); }

    // The orders that pass the filters, in the order of orders().
    QList<WorkOrder> filteredOrders() const;
    // The orders that are not archived and start on the plan's day (the local calendar day of
    // their planned start), by planned start. The filters play no part.
    QList<WorkOrder> dailyScheduleOrders() const;

    // Reloads the list; never fails (the failure becomes errorMessage(), the list stays). When
    // loads overlap, only the newest one's answer is taken.
    QCoro::Task<void> load();
    QCoro::Task<void> loadDashboard();

    void setSearchQuery(const QString &text);
    void setStatusFilter(std::optional<WorkOrderStatus> status);
    void setPriorityFilter(std::optional<WorkOrderPriority> priority);
    // Stores the choice, then reloads with or without archived orders.
    QCoro::Task<void> setIncludeArchived(bool includeArchived);
    // Local midnight of the value's calendar date.
    void setScheduleDate(const QDateTime &value);
    // Steps the plan's day by calendar days (never by hours: daylight-saving days are 23 or 25
    // hours long).
    void stepScheduleDay(int days);

    // The writes. A failure known to come before the server acted changes nothing; one that may
    // have reached it reloads the list and then raises WorkOrderOutcomeUnknownException.
    QCoro::Task<WorkOrder> create(CreateWorkOrderInput input);
    QCoro::Task<WorkOrder> update(UpdateWorkOrderInput input);
    QCoro::Task<WorkOrder> assign(QString id, std::optional<QString> employeeId,
        qint64 expectedVersion, QString note, std::optional<QString> teamId);
    QCoro::Task<WorkOrder> changeStatus(
        QString id, WorkOrderStatus status, qint64 expectedVersion, QString note);

    // The detail page's calls, straight to the repository: no state, no notification.
    QCoro::Task<std::optional<WorkOrder>> fetchDetail(QString id);
    QCoro::Task<WorkOrderItemsSummary> getItems(QString id);
    QCoro::Task<WorkOrderPaymentsSummary> getPayments(QString id);
    QCoro::Task<QList<WorkOrderPhotoEntry>> getPhotos(QString id);
    QCoro::Task<QList<WorkOrderSignatureEntry>> getSignatures(QString id);
    QCoro::Task<void> addItem(QString id, CreateWorkOrderItemInput input);
    QCoro::Task<void> deleteItem(QString id, QString itemId);
    QCoro::Task<void> recordPayment(
        QString id, qint64 amountKurus, QString note, QString paymentMethod, QString referenceNo);
    QCoro::Task<void> voidPayment(QString id, QString paymentId, QString voidReason);
    QCoro::Task<void> deletePhoto(QString id, QString photoId);
    QCoro::Task<QByteArray> downloadServiceReportPdf(QString id);

private:
    enum class Write { Created, Replaced };

    QCoro::Task<WorkOrder> write(QCoro::Task<WorkOrder> call, Write kind);
    QCoro::Task<void> refreshDashboardQuietly();
    void put(const WorkOrder &order, Write kind);
    // A load's answer, with the orders that writes returned while it ran kept unless the load
    // brought a newer copy.
    void takeLoaded(QList<WorkOrder> loaded);
    void notify(bool records);

    std::shared_ptr<WorkOrderRepository> m_repository;
    QList<WorkOrder> m_orders;
    WorkOrderSearchIndex m_index; // one entry per order, in the same order
    std::optional<WorkOrderDashboardStats> m_dashboard;
    quint64 m_dashboardRevision = 0;
    bool m_loading = false;
    bool m_dashboardLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_dashboardError;
    QString m_searchQuery;
    std::optional<WorkOrderStatus> m_statusFilter;
    std::optional<WorkOrderPriority> m_priorityFilter;
    bool m_includeArchived = false;
    QDateTime m_scheduleDate;

    quint64 m_loadStamp = 0; // of the newest list load started
    quint64 m_dashboardStamp = 0; // of the newest figures load or quiet refresh started
    quint64 m_dashboardLoadStamp = 0; // of the newest figures load started
    QHash<QString, WorkOrder> m_writtenDuringLoad;
};

} // namespace tavrino
