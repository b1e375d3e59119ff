#pragma once

#include "core/network/api_request.h"
#include "core/network/failure_mapping.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"

namespace tavrino {

// Work orders below companies/<companyId>/work-orders. Holds only the company id and the two
// request functions bound to "service". Every call maps the shared transport failures and this
// area's 409 and 400 texts; a write that failed in a way that may have reached the server raises
// WorkOrderWriteUncertain with the same text.
class ApiWorkOrderRepository : public WorkOrderRepository {
public:
    ApiWorkOrderRepository(QString companyId, ApiRequest request, BinaryRequest binaryRequest);

    const QString &companyId() const { return m_companyId; }
    // connection, time-out, 401, 403, 409, 400
    static const FailureMapping &failureMapping();

    QCoro::Task<QList<WorkOrder>> getAll(bool includeArchived) override;
    QCoro::Task<std::optional<WorkOrder>> getById(QString id) override;
    QCoro::Task<WorkOrderDashboardStats> getDashboard() override;
    QCoro::Task<WorkOrder> create(CreateWorkOrderInput input) override;
    QCoro::Task<WorkOrder> update(UpdateWorkOrderInput input) override;
    QCoro::Task<WorkOrder> assign(QString id, std::optional<QString> employeeId,
        qint64 expectedVersion, QString note, std::optional<QString> teamId) override;
    QCoro::Task<WorkOrder> changeStatus(
        QString id, WorkOrderStatus status, qint64 expectedVersion, QString note) override;
    QCoro::Task<WorkOrderItemsSummary> getItems(QString id) override;
    QCoro::Task<void> addItem(QString id, CreateWorkOrderItemInput input) override;
    QCoro::Task<void> deleteItem(QString id, QString itemId) override;
    QCoro::Task<WorkOrderPaymentsSummary> getPayments(QString id) override;
    QCoro::Task<void> recordPayment(QString id, qint64 amountKurus, QString note,
        QString paymentMethod, QString referenceNo) override;
    QCoro::Task<void> voidPayment(QString id, QString paymentId, QString voidReason) override;
    QCoro::Task<QList<WorkOrderPhotoEntry>> getPhotos(QString id) override;
    QCoro::Task<QByteArray> getPhotoBytes(QString id, QString photoId) override;
    QCoro::Task<void> deletePhoto(QString id, QString photoId) override;
    QCoro::Task<QList<WorkOrderSignatureEntry>> getSignatures(QString id) override;
    QCoro::Task<QByteArray> getSignatureImageBytes(QString id, QString signatureId) override;
    QCoro::Task<QByteArray> downloadServiceReportPdf(QString id) override;

private:
    QString m_companyId;
    ApiRequest m_request;
    BinaryRequest m_binaryRequest;
};

} // namespace tavrino
