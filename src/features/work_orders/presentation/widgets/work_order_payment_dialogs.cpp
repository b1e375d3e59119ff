/*
 * Asks for a payment or for the reason to void one, each in a dialog that a coroutine waits on.
 * The confirm button's slot reads the fields through a checking function, stores the result in a
 * shared holder and only then accepts; a failed check leaves the dialog open with a message. Once
 * the dialog closes, accepted() deletes it, so the answer can come only from the holder, and only
 * when the dialog was accepted.
 */
#include "features/work_orders/presentation/widgets/work_order_payment_dialogs.h"

#include "core/utils/money.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/form_field.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/work_orders/domain/models/work_order_details.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavrino {

// Integer arithmetic avoids rounding. The remainder is padded to two digits: 1505 gives 15 and 5,
// hence "15.05" where unpadded text would read "15.5".
QString remainingAmountText(qint64 remainingKurus)
{
    if (remainingKurus <= 0)
        return {};
    return QString::number(remainingKurus / 100) + u'.'
        + QString::number(remainingKurus % 100).rightJustified(2, u'0');
}

std::optional<qint64> readPaymentAmount(const QString &text)
{
    const std::optional<qint64> kurus = parseAmountKurus(text);
    // Zero and negative amounts are refused just like text that does not parse, so the caller has
    // a single failure to handle.
    if (!kurus || *kurus <= 0)
        return std::nullopt;
    return kurus;
}

std::optional<QString> readVoidReason(const QString &text)
{
    // Trimming comes before counting, so blanks do not help to reach the minimum: "  ab " counts
    // as 2 and is refused.
    const QString reason = text.trimmed();
    if (reason.size() < 3)
        return std::nullopt;
    return reason;
}

namespace {

// Waits for the dialog, deletes it and tells whether it was accepted.
QCoro::Task<bool> accepted(OutsideClickDialog *dialog)
{
    // The dialog may be destroyed during the wait, for example along with its parent. The guard is
    // then null and the delete below does nothing instead of freeing it twice.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    delete guard.data();
    co_return result == QDialog::Accepted;
}

} // namespace

QCoro::Task<std::optional<NewPayment>> askPayment(QWidget *parent, qint64 remainingKurus)
{
    auto *dialog = new OutsideClickDialog(parent, u"Tahsilat Kaydet"_s);
    dialog->setObjectName(u"workOrderPaymentDialog"_s);
    dialog->setContentWidth(380);
    QWidget *content = dialog->content();
    QVBoxLayout *layout = dialog->contentLayout();

    auto *amount = new FormField(u"Tutar (₺)"_s, content);
    amount->lineEdit()->setObjectName(u"paymentAmount"_s);
    amount->setText(remainingAmountText(remainingKurus));
    layout->addWidget(amount);
    auto *method = new QComboBox;
    method->setObjectName(u"paymentMethod"_s);
    // The label is what the user sees; the code travels as item data and is what the payment
    // carries.
    for (const auto &[code, label] : paymentMethodLabels())
        method->addItem(label, code);
    method->setCurrentIndex(0);
    layout->addWidget(new FormField(method, u"Ödeme Yöntemi"_s, content));
    auto *reference = new FormField(u"Dekont / Referans No (İsteğe bağlı)"_s, content);
    reference->lineEdit()->setObjectName(u"paymentReference"_s);
    layout->addWidget(reference);
    auto *note = new FormField(u"Açıklama (İsteğe bağlı)"_s, content);
    note->lineEdit()->setObjectName(u"paymentNote"_s);
    layout->addWidget(note);

    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"paymentCancelButton"_s);
    QPushButton *save = dialog->addButton(u"Kaydet"_s, ButtonVariant::Filled);
    save->setObjectName(u"paymentSaveButton"_s);
    // Shared between this coroutine and the slot: the slot captures by value, so a plain local
    // would be filled only in the slot's own copy. It also outlives the dialog and its fields.
    auto chosen = std::make_shared<std::optional<NewPayment>>();
    QObject::connect(save, &QPushButton::clicked, dialog, [=] {
        const std::optional<qint64> kurus = readPaymentAmount(amount->text());
        if (!kurus) {
            amount->setMessage(u"Sıfırdan büyük geçerli bir tutar girin."_s);
            return;
        }
        const QString code
            = method->currentIndex() >= 0 ? method->currentData().toString() : u"cash"_s;
        *chosen = NewPayment { *kurus, code, reference->text().trimmed(), note->text().trimmed() };
        dialog->accept();
    });
    QObject::connect(amount->lineEdit(), &QLineEdit::textEdited, amount, &FormField::clearMessage);

    // From here on the field pointers must not be used: the dialog that owns them is deleted by
    // the time this task finishes.
    QCoro::Task<bool> closing = accepted(dialog);
    const bool saved = co_await std::move(closing);
    std::optional<NewPayment> payment;
    if (saved)
        payment = *chosen;
    co_return payment;
}

QCoro::Task<std::optional<QString>> askVoidReason(QWidget *parent)
{
    auto *dialog = new OutsideClickDialog(parent, u"Tahsilatı Ters Kayıtla İptal Et"_s);
    dialog->setObjectName(u"workOrderVoidDialog"_s);
    dialog->setContentWidth(380);
    auto *text = new QPlainTextEdit;
    text->setObjectName(u"voidReason"_s);
    text->setTabChangesFocus(true);
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 2 + 20);
    auto *field = new FormField(text, u"İptal Gerekçesi (En az 3 karakter)"_s, dialog->content());
    dialog->contentLayout()->addWidget(field);

    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"voidCancelButton"_s);
    QPushButton *confirm = dialog->addButton(u"İptal Et"_s, ButtonVariant::Filled);
    confirm->setObjectName(u"voidConfirmButton"_s);
    // Same holder as in askPayment: filled before accept(), read after the dialog is gone.
    auto chosen = std::make_shared<std::optional<QString>>();
    QObject::connect(confirm, &QPushButton::clicked, dialog, [=] {
        *chosen = readVoidReason(text->toPlainText());
        // A refused reason leaves the holder empty and the dialog open, with the typed text
        // untouched.
        if (!*chosen) {
            field->setMessage(u"İptal gerekçesi en az 3 karakter olmalı."_s);
            return;
        }
        dialog->accept();
    });
    QObject::connect(text, &QPlainTextEdit::textChanged, field, &FormField::clearMessage);

    QCoro::Task<bool> closing = accepted(dialog);
    const bool confirmed = co_await std::move(closing);
    std::optional<QString> reason;
    if (confirmed)
        reason = *chosen;
    co_return reason;
}

} // namespace tavrino
