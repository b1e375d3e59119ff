/*
 * Answers the work-order repository interface from memory, so tests need no network. List loads
 * take the shared fake's planned answers, while create, update, assign and changeStatus go through
 * one helper that waits and then returns the order set by the test. Items, payments, photos and
 * signatures read as empty and their writes finish at once, until a derived class overrides them.
 */
#pragma once

#include "core/utils/failures.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"
#include "support/fake_list_repository.h"

#include <QList>

#include <exception>

namespace testing {

// A work-order repository in memory over the shared fake: each list load takes the next planned
// answer (orders, a delay, a failure); the order writes answer `writeAnswer` after the shared
// write wait (and its `writeFailure`). Nothing suspends unless a delay asks for it.
class FakeWorkOrderRepository : public FakeListRepository<tavrino::WorkOrder>,
                                public tavrino::WorkOrderRepository {
public:
    FakeWorkOrderRepository()
        : FakeListRepository(false, false)
    {
        // Replaces whatever delay the base starts with; a test that wants a pending write sets its
        // own.
        writeDelayMs = 0;
    }

    QList<bool> loadsAsked; // includeArchived of every getAll
    tavrino::WorkOrderDashboardStats dashboard;
    // Stays in place after it is raised, so every later getDashboard() fails too until the test
    // clears it.
    std::exception_ptr dashboardFailure;
    int dashboardCalls = 0;
    // Must hold an order before a write that returns one is made, since written() dereferences it.
    // getById() passes an empty value on as "not found".
    std::optional<tavrino::WorkOrder> writeAnswer;

    QCoro::Task<QList<tavrino::WorkOrder>> getAll(bool includeArchived) override
    {
        // Noted before the load starts, so a delayed or failing load is listed as well.
        loadsAsked.append(includeArchived);
        return nextLoad();
    }
    QCoro::Task<std::optional<tavrino::WorkOrder>> getById(QString) override
    {
        // A copy: GCC 12 moves from a member named in co_return.
        const std::optional<tavrino::WorkOrder> answer = writeAnswer;
        co_return answer;
    }
    QCoro::Task<tavrino::WorkOrderDashboardStats> getDashboard() override
    {
        // Counted ahead of the failure, so failed calls are included.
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
        // Only a PDF header, not a document that a viewer could open.
        co_return QByteArray("%PDF-1.4");
    }

private:
    QCoro::Task<tavrino::WorkOrder> written()
    {
        // Taken before the wait: a test that changes `writeAnswer` while the write is pending does
        // not alter this result.
        const std::optional<tavrino::WorkOrder> answer = writeAnswer;
        QCoro::Task<void> wait = writeWait();
        // A planned write failure comes out of this await, and no order is returned then.
        co_await std::move(wait);
        co_return *answer;
    }
};

} // namespace testing
