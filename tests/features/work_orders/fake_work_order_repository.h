#pragma once

#include "core/utils/failures.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"

#include <QList>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <exception>

namespace testing {

// A work-order repository in memory. Each list load takes the next planned answer (orders, a
// failure and a delay); writes answer `writeAnswer` or fail with `writeFailure`.
class FakeWorkOrderRepository : public tavrino::WorkOrderRepository {
public:
    struct Load {
        QList<tavrino::WorkOrder> orders;
        std::exception_ptr failure;
        int delayMs = 0;
    };
    QList<Load> loads; // taken in order; the last one repeats
    QList<bool> loadsAsked; // includeArchived of every getAll
    tavrino::WorkOrderDashboardStats dashboard;
    std::exception_ptr dashboardFailure;
    int dashboardCalls = 0;
    std::optional<tavrino::WorkOrder> writeAnswer;
    std::exception_ptr writeFailure;
    int writeDelayMs = 0;

    QCoro::Task<QList<tavrino::WorkOrder>> getAll(bool includeArchived) override
    {
        loadsAsked.append(includeArchived);
        const Load load
            = loads.isEmpty() ? Load {} : (loads.size() > 1 ? loads.takeFirst() : loads.first());
        if (load.delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(load.delayMs));
        if (load.failure)
            std::rethrow_exception(load.failure);
        co_return load.orders;
    }
    QCoro::Task<std::optional<tavrino::WorkOrder>> getById(QString) override
    {
        co_return writeAnswer;
    }
    QCoro::Task<tavrino::WorkOrderDashboardStats> getDashboard() override
    {
        ++dashboardCalls;
        if (dashboardFailure)
            std::rethrow_exception(dashboardFailure);
        co_return dashboard;
    }
    QCoro::Task<tavrino::WorkOrder> create(tavrino::CreateWorkOrderInput) override
    {
        return written();
    }
    QCoro::Task<tavrino::WorkOrder> update(tavrino::UpdateWorkOrderInput) override
    {
        return written();
    }
    QCoro::Task<tavrino::WorkOrder> assign(
        QString, std::optional<QString>, qint64, QString, std::optional<QString>) override
    {
        return written();
    }
    QCoro::Task<tavrino::WorkOrder> changeStatus(
        QString, tavrino::WorkOrderStatus, qint64, QString) override
    {
        return written();
    }
    QCoro::Task<tavrino::WorkOrderItemsSummary> getItems(QString) override { co_return {}; }
    QCoro::Task<void> addItem(QString, tavrino::CreateWorkOrderItemInput) override { co_return; }
    QCoro::Task<void> deleteItem(QString, QString) override { co_return; }
    QCoro::Task<tavrino::WorkOrderPaymentsSummary> getPayments(QString) override { co_return {}; }
    QCoro::Task<void> recordPayment(QString, qint64, QString, QString, QString) override
    {
        co_return;
    }
    QCoro::Task<void> voidPayment(QString, QString, QString) override { co_return; }
    QCoro::Task<QList<tavrino::WorkOrderPhotoEntry>> getPhotos(QString) override { co_return {}; }
    QCoro::Task<QByteArray> getPhotoBytes(QString, QString) override { co_return {}; }
    QCoro::Task<void> deletePhoto(QString, QString) override { co_return; }
    QCoro::Task<QList<tavrino::WorkOrderSignatureEntry>> getSignatures(QString) override
    {
        co_return {};
    }
    QCoro::Task<QByteArray> getSignatureImageBytes(QString, QString) override { co_return {}; }
    QCoro::Task<QByteArray> downloadServiceReportPdf(QString) override
    {
        co_return QByteArray("%PDF-1.4");
    }

private:
    QCoro::Task<tavrino::WorkOrder> written()
    {
        const int delay = writeDelayMs;
        const std::exception_ptr failure = writeFailure;
        const std::optional<tavrino::WorkOrder> answer = writeAnswer;
        if (delay > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
        if (failure)
            std::rethrow_exception(failure);
        co_return *answer;
    }
};

} // namespace testing
