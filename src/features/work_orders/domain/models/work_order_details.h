#pragma once

#include "core/utils/iso_timestamp.h"
#include "features/work_orders/domain/models/work_order.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrino {

// Per-order records and the company's dashboard figures, read as the server answers them. The
// client does no money arithmetic of its own: sums, totals and the payment status are the
// server's. Unlike the order, none of these fails on a bad date text.

// One priced line: quantity in thousandths, prices in kuruş, VAT in basis points.
struct WorkOrderItemEntry {
    QString id;
    QString itemType = QStringLiteral("material");
    QString description;
    QString unit = QStringLiteral("adet");
    qint64 quantityScaled = 1000;
    qint64 unitPriceKurus = 0;
    qint64 vatRateBps = 2000;
    qint64 lineTotalKurus = 0;

    static WorkOrderItemEntry fromJson(const QJsonObject &json);
};

struct WorkOrderItemsSummary {
    QList<WorkOrderItemEntry> items;
    qint64 subtotalKurus = 0;
    qint64 vatKurus = 0;
    qint64 totalKurus = 0;

    // No lines and zero sums: what the detail page starts with.
    static WorkOrderItemsSummary empty() { return {}; }
    static WorkOrderItemsSummary fromJson(const QJsonObject &json);
};

// One recorded payment; a reversed one stays in the list with its void data.
struct WorkOrderPaymentEntry {
    QString id;
    qint64 amountKurus = 0;
    QString paymentMethod = QStringLiteral("cash");
    IsoTimestamp paidAt; // the time of decoding when the server's text is missing or unreadable
    QString referenceNo;
    QString note;
    QString recordedByEmail;
    std::optional<IsoTimestamp> voidedAt;
    QString voidReason;

    bool isVoided() const { return voidedAt.has_value(); }
    QString methodLabel() const;

    static WorkOrderPaymentEntry fromJson(const QJsonObject &json);
};

struct WorkOrderPaymentsSummary {
    QString paymentStatus = QStringLiteral("unpaid");
    qint64 collectedKurus = 0;
    qint64 remainingKurus = 0;
    QList<WorkOrderPaymentEntry> items;

    QString statusLabel() const;

    static WorkOrderPaymentsSummary empty() { return {}; }
    static WorkOrderPaymentsSummary fromJson(const QJsonObject &json);
};

// The metadata of one service photo; the bytes are fetched on their own.
struct WorkOrderPhotoEntry {
    QString id;
    QString category = QStringLiteral("general");
    QString caption;

    QString categoryLabel() const;

    static WorkOrderPhotoEntry fromJson(const QJsonObject &json);
};

// One revision of the customer's touch approval or refusal.
struct WorkOrderSignatureEntry {
    QString id;
    qint64 revision = 1;
    QString status = QStringLiteral("signed");
    QString signerName;
    QString refusalReason;
    qint64 workOrderVersionAtSign = 1;
    IsoTimestamp signedAt;
    bool isSuperseded = false;

    bool isSigned() const { return status == u"signed"; }

    static WorkOrderSignatureEntry fromJson(const QJsonObject &json);
};

// One row of the staff workload.
struct EmployeeWorkloadItem {
    QString employeeCode;
    QString fullName;
    qint64 activeCount = 0;
    qint64 inProgressCount = 0;
    qint64 completedCount = 0;

    static EmployeeWorkloadItem fromJson(const QJsonObject &json);
};

struct WorkOrderDashboardStats {
    qint64 todayCount = 0;
    qint64 pendingCount = 0;
    qint64 inProgressCount = 0;
    qint64 completedCount = 0;
    qint64 overdueCount = 0;
    qint64 urgentCount = 0;
    qint64 totalActiveCount = 0;
    QList<EmployeeWorkloadItem> employeeWorkload;
    QList<WorkOrder> recent;

    static WorkOrderDashboardStats fromJson(const QJsonObject &json);
};

// A new line, as the add-item dialog builds it.
struct CreateWorkOrderItemInput {
    QString itemType; // "material", "labor" or "other"
    QString description;
    QString unit;
    qint64 quantityScaled = 1000;
    qint64 unitPriceKurus = 0;
    qint64 vatRateBps = 2000;
};

// Turkish texts of the coded values; a code the map does not hold shows as itself. In the order
// the screens offer them.
QList<std::pair<QString, QString>> paymentMethodLabels();
QList<std::pair<QString, QString>> itemTypeLabels();
QList<std::pair<QString, QString>> photoCategoryLabels();
QString itemTypeLabel(const QString &code);
// "%20" 2000, "%10" 1000, "%1" 100, "%0" 0.
QList<std::pair<QString, qint64>> vatRateOptions();

} // namespace tavrino
