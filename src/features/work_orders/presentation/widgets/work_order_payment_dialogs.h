#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrino {

// A payment as "Tahsilat Kaydet" hands it over; reference and note trimmed, possibly empty.
struct NewPayment {
    qint64 amountKurus = 0;
    QString paymentMethod = QStringLiteral("cash");
    QString referenceNo;
    QString note;
};

// The amount field's first text: the remaining amount in lira with a point and two decimals
// ("15.00" for 1500 kuruş); empty when nothing remains.
QString remainingAmountText(qint64 remainingKurus);

// The amount in kuruş when the text is a finite number that makes at least one kuruş.
std::optional<qint64> readPaymentAmount(const QString &text);
// The reason trimmed, when it has at least 3 characters.
std::optional<QString> readVoidReason(const QString &text);

// "Tahsilat Kaydet": "Kaydet" closes it only with an amount above zero and otherwise says under
// the field what is wrong, so nothing typed is lost. Nothing when it was closed without saving.
//
// Object names: "workOrderPaymentDialog", "paymentAmount", "paymentMethod", "paymentReference",
// "paymentNote", "paymentCancelButton", "paymentSaveButton".
QCoro::Task<std::optional<NewPayment>> askPayment(QWidget *parent, qint64 remainingKurus);

// "Tahsilatı Ters Kayıtla İptal Et": "İptal Et" closes it only with a reason of at least three
// characters. Answers the trimmed reason, or nothing.
//
// Object names: "workOrderVoidDialog", "voidReason", "voidCancelButton", "voidConfirmButton".
QCoro::Task<std::optional<QString>> askVoidReason(QWidget *parent);

} // namespace tavrino
