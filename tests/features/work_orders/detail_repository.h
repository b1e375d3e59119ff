#pragma once

#include "fake_work_order_repository.h"

#include <QHash>
#include <QStringList>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace testing {

// The per-order calls of the detail page, answered from members the test sets and written down
// in `log` in the order they were made ("getById", "getItems", "photo p1", "addItem wo-1 Kablo",
// …). A failure set under a call's name is raised by that call every time; `writeFailure` of a
// line, payment or photo write is raised once. Writes wait `detailWriteDelayMs` first.
class DetailRepository : public FakeWorkOrderRepository {
public:
    std::optional<tavrino::WorkOrder> detail;
    tavrino::WorkOrderItemsSummary items;
    tavrino::WorkOrderPaymentsSummary payments;
    QList<tavrino::WorkOrderPhotoEntry> photos;
    QList<tavrino::WorkOrderSignatureEntry> signatures;
    QHash<QString, QByteArray> photoImages;
    QHash<QString, QByteArray> signatureImages;
    QByteArray pdf = QByteArray("%PDF-1.7\n%test\n");
    int pdfDelayMs = 0;
    int detailWriteDelayMs = 0;
    QHash<QString, std::exception_ptr> failures; // by call name: "getById", "getItems", "pdf", …
    std::exception_ptr detailWriteFailure;
    QStringList log;
    std::optional<tavrino::CreateWorkOrderItemInput> addedItem;

    int count(const QString &entry) const { return int(log.count(entry)); }

    QCoro::Task<std::optional<tavrino::WorkOrder>> getById(QString) override
    {
        log << QStringLiteral("getById");
        raise(QStringLiteral("getById"));
        const std::optional<tavrino::WorkOrder> answer
            = detail; // co_return of a member would move it away
        co_return answer;
    }
    QCoro::Task<tavrino::WorkOrderItemsSummary> getItems(QString) override
    {
        log << QStringLiteral("getItems");
        raise(QStringLiteral("getItems"));
        const tavrino::WorkOrderItemsSummary answer
            = items; // co_return of a member would move it away
        co_return answer;
    }
    QCoro::Task<tavrino::WorkOrderPaymentsSummary> getPayments(QString) override
    {
        log << QStringLiteral("getPayments");
        raise(QStringLiteral("getPayments"));
        const tavrino::WorkOrderPaymentsSummary answer
            = payments; // co_return of a member would move it away
        co_return answer;
    }
    QCoro::Task<QList<tavrino::WorkOrderPhotoEntry>> getPhotos(QString) override
    {
        log << QStringLiteral("getPhotos");
        raise(QStringLiteral("getPhotos"));
        const QList<tavrino::WorkOrderPhotoEntry> answer
            = photos; // co_return of a member would move it away
        co_return answer;
    }
    QCoro::Task<QList<tavrino::WorkOrderSignatureEntry>> getSignatures(QString) override
    {
        log << QStringLiteral("getSignatures");
        raise(QStringLiteral("getSignatures"));
        const QList<tavrino::WorkOrderSignatureEntry> answer
            = signatures; // co_return of a member would move it away
        co_return answer;
    }
    QCoro::Task<QByteArray> getPhotoBytes(QString, QString photoId) override
    {
        log << QStringLiteral("photo ") + photoId;
        raise(QStringLiteral("photo ") + photoId);
        co_return photoImages.value(photoId);
    }
    QCoro::Task<QByteArray> getSignatureImageBytes(QString, QString signatureId) override
    {
        log << QStringLiteral("signature ") + signatureId;
        co_return signatureImages.value(signatureId);
    }
    QCoro::Task<QByteArray> downloadServiceReportPdf(QString id) override
    {
        log << QStringLiteral("pdf ") + id;
        QCoro::Task<void> wait = pause(pdfDelayMs);
        co_await std::move(wait);
        raise(QStringLiteral("pdf"));
        const QByteArray answer = pdf; // co_return of a member would move it away
        co_return answer;
    }
    QCoro::Task<void> addItem(QString id, tavrino::CreateWorkOrderItemInput input) override
    {
        log << QStringLiteral("addItem %1 %2").arg(id, input.description);
        addedItem = input;
        return detailWrite();
    }
    QCoro::Task<void> deleteItem(QString id, QString itemId) override
    {
        log << QStringLiteral("deleteItem %1 %2").arg(id, itemId);
        return detailWrite();
    }
    QCoro::Task<void> recordPayment(QString id, qint64 amountKurus, QString note,
        QString paymentMethod, QString referenceNo) override
    {
        log << QStringLiteral("recordPayment %1 %2 %3 [%4] [%5]")
                   .arg(id)
                   .arg(amountKurus)
                   .arg(paymentMethod, referenceNo, note);
        return detailWrite();
    }
    QCoro::Task<void> voidPayment(QString id, QString paymentId, QString reason) override
    {
        log << QStringLiteral("voidPayment %1 %2 %3").arg(id, paymentId, reason);
        return detailWrite();
    }
    QCoro::Task<void> deletePhoto(QString id, QString photoId) override
    {
        log << QStringLiteral("deletePhoto %1 %2").arg(id, photoId);
        return detailWrite();
    }
    QCoro::Task<tavrino::WorkOrder> changeStatus(
        QString id, tavrino::WorkOrderStatus status, qint64 expectedVersion, QString note) override
    {
        log << QStringLiteral("changeStatus %1 %2 v%3 [%4]")
                   .arg(id, tavrino::workOrderStatusApiValue(status))
                   .arg(expectedVersion)
                   .arg(note);
        writeAnswer = detail;
        return FakeWorkOrderRepository::changeStatus(id, status, expectedVersion, note);
    }

private:
    void raise(const QString &name) const
    {
        if (const std::exception_ptr failure = failures.value(name))
            std::rethrow_exception(failure);
    }
    QCoro::Task<void> detailWrite()
    {
        const int delay = detailWriteDelayMs;
        const std::exception_ptr failure = std::exchange(detailWriteFailure, {});
        QCoro::Task<void> wait = pause(delay);
        co_await std::move(wait);
        if (failure)
            std::rethrow_exception(failure);
    }
};

} // namespace testing
