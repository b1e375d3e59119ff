/*
 * Sets the contract for reading and changing work orders, as coroutines that an implementation
 * supplies and a caller awaits. Parameters are taken by value, so a suspended coroutine keeps its
 * own copies even after the caller's variables are gone. Photos and signatures are read in two
 * steps: the list gives entries with ids, and each id is then used to fetch the bytes of one
 * image.
 */
#pragma once

#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrino {

// The company's work orders on the server. The writes of an order answer the whole changed
// order; the writes of lines, payments and photos answer nothing (the caller reads again).
class WorkOrderRepository {
public:
    // Virtual so that deleting an implementation through this type runs its own destructor.
    virtual ~WorkOrderRepository() = default;

    virtual QCoro::Task<QList<WorkOrder>> getAll(bool includeArchived) = 0;
    // Nothing when the server does not know the order.
    virtual QCoro::Task<std::optional<WorkOrder>> getById(QString id) = 0;
    virtual QCoro::Task<WorkOrderDashboardStats> getDashboard() = 0;
    virtual QCoro::Task<WorkOrder> create(CreateWorkOrderInput input) = 0;
    virtual QCoro::Task<WorkOrder> update(UpdateWorkOrderInput input) = 0;
    virtual QCoro::Task<WorkOrder> assign(QString id, std::optional<QString> employeeId,
        qint64 expectedVersion, QString note, std::optional<QString> teamId)
        = 0;
    // The detail page sends the version of the order it was showing, not a newly read one, so
    // `expectedVersion` tells which state the change was chosen from.
    virtual QCoro::Task<WorkOrder> changeStatus(
        QString id, WorkOrderStatus status, qint64 expectedVersion, QString note)
        = 0;
    virtual QCoro::Task<WorkOrderItemsSummary> getItems(QString id) = 0;
    virtual QCoro::Task<void> addItem(QString id, CreateWorkOrderItemInput input) = 0;
    virtual QCoro::Task<void> deleteItem(QString id, QString itemId) = 0;
    virtual QCoro::Task<WorkOrderPaymentsSummary> getPayments(QString id) = 0;
    // The amount is a whole number of kuruş, a hundredth of a lira, so 12,50 lira is 1250 and no
    // fraction is lost.
    virtual QCoro::Task<void> recordPayment(
        QString id, qint64 amountKurus, QString note, QString paymentMethod, QString referenceNo)
        = 0;
    virtual QCoro::Task<void> voidPayment(QString id, QString paymentId, QString voidReason) = 0;
    virtual QCoro::Task<QList<WorkOrderPhotoEntry>> getPhotos(QString id) = 0;
    virtual QCoro::Task<QByteArray> getPhotoBytes(QString id, QString photoId) = 0;
    virtual QCoro::Task<void> deletePhoto(QString id, QString photoId) = 0;
    virtual QCoro::Task<QList<WorkOrderSignatureEntry>> getSignatures(QString id) = 0;
    virtual QCoro::Task<QByteArray> getSignatureImageBytes(QString id, QString signatureId) = 0;
    virtual QCoro::Task<QByteArray> downloadServiceReportPdf(QString id) = 0;
};

} // namespace tavrino
