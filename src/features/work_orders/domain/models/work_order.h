#pragma once

#include "core/utils/iso_timestamp.h"
#include "features/work_orders/domain/models/work_order_status.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrino {

// One entry of an order's status and change history.
struct WorkOrderHistoryRecord {
    QString id;
    QString actorEmail;
    QString action; // "updated" when the server names none
    std::optional<WorkOrderStatus> fromStatus;
    std::optional<WorkOrderStatus> toStatus;
    QString note;
    IsoTimestamp occurredAt;

    static WorkOrderHistoryRecord fromJson(const QJsonObject &json);
    friend bool operator==(const WorkOrderHistoryRecord &, const WorkOrderHistoryRecord &)
        = default;
};

// One assignment of the order to an employee and/or a team.
struct WorkOrderAssignmentRecord {
    QString id;
    std::optional<QString> employeeName;
    std::optional<QString> teamName;
    IsoTimestamp assignedAt;
    bool isActive = false;
    QString note;

    static WorkOrderAssignmentRecord fromJson(const QJsonObject &json);
    friend bool operator==(const WorkOrderAssignmentRecord &, const WorkOrderAssignmentRecord &)
        = default;
};

// The members of a work order, named after their JSON keys; money in kuruş.
struct WorkOrderFields {
    QString id;
    QString workOrderCode;
    QString customerId;
    QString siteId;
    QStringList assetIds;
    QString title;
    QString faultDescription;
    WorkOrderServiceType serviceType = WorkOrderServiceType::other;
    WorkOrderPriority priority = WorkOrderPriority::normal;
    WorkOrderStatus status = WorkOrderStatus::newOrder;
    std::optional<IsoTimestamp> plannedStartAt;
    std::optional<IsoTimestamp> plannedEndAt;
    std::optional<QString> assignedEmployeeId;
    std::optional<QString> assignedTeamId;
    std::optional<IsoTimestamp> startedAt;
    std::optional<IsoTimestamp> completedAt;
    QString workPerformed;
    QString internalNotes;
    std::optional<qint64> estimatedFeeKurus;
    std::optional<qint64> actualFeeKurus;
    qint64 version = 1;
    IsoTimestamp createdAt;
    std::optional<IsoTimestamp> archivedAt;
    std::optional<QString> customerName;
    std::optional<QString> siteName;
    std::optional<QString> siteCode;
    std::optional<QString> siteAddress;
    std::optional<QString> assignedEmployeeName;
    std::optional<QString> assignedTeamName;
    QList<WorkOrderAssignmentRecord> assignments;
    QList<WorkOrderHistoryRecord> history;
    QStringList scheduleWarnings;
};

// One service job of the company, as the server answers it. An immutable value: a change
// arrives as a whole new record. Copies share one set of members.
class WorkOrder {
public:
    // Keeps the first of repeated device ids, in the order met.
    explicit WorkOrder(WorkOrderFields fields);

    // Every member checked by type: a required one absent or null, a value of another type or a
    // date that is not ISO-8601 fails the whole record with FormatFailure. Only "serviceType" and
    // "priority" read any unknown or mistyped value as their fallback member.
    static WorkOrder fromJson(const QJsonObject &json);

    const WorkOrderFields &fields() const { return *m_fields; }
    const WorkOrderFields *operator->() const { return m_fields.get(); }

    bool isArchived() const { return m_fields->archivedAt.has_value(); }

private:
    std::shared_ptr<const WorkOrderFields> m_fields;
};

// The values of a new order, as the form hands them over.
struct CreateWorkOrderInput {
    QString customerId;
    QString siteId;
    QStringList assetIds;
    QString title;
    QString faultDescription;
    WorkOrderServiceType serviceType = WorkOrderServiceType::other;
    WorkOrderPriority priority = WorkOrderPriority::normal;
    std::optional<IsoTimestamp> plannedStartAt;
    std::optional<IsoTimestamp> plannedEndAt;
    std::optional<QString> assignedEmployeeId;
    std::optional<QString> assignedTeamId;
    QString internalNotes;
    std::optional<qint64> estimatedFeeKurus;
};

// The values of an edit. A clear flag that is set empties its member on the server; otherwise
// a present value is sent and an absent one leaves the server's value alone. Customer and site
// never change by an edit.
struct UpdateWorkOrderInput {
    QString id;
    qint64 expectedVersion = 1;
    QStringList assetIds;
    QString title;
    QString faultDescription;
    WorkOrderServiceType serviceType = WorkOrderServiceType::other;
    WorkOrderPriority priority = WorkOrderPriority::normal;
    std::optional<IsoTimestamp> plannedStartAt;
    bool clearPlannedStartAt = false;
    std::optional<IsoTimestamp> plannedEndAt;
    bool clearPlannedEndAt = false;
    QString workPerformed;
    QString internalNotes;
    std::optional<qint64> estimatedFeeKurus;
    bool clearEstimatedFee = false;
    std::optional<qint64> actualFeeKurus;
    bool clearActualFee = false;
};

} // namespace tavrino
