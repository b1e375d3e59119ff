#include "features/work_orders/presentation/widgets/work_order_detail_status_dialog.h"

#include "core/widgets/dialog_result.h"
#include "core/widgets/form_field.h"
#include "core/widgets/outside_click_dialog.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavrino {

QCoro::Task<std::optional<QString>> askStatusNote(QWidget *parent, WorkOrderStatus status)
{
    auto *dialog = new OutsideClickDialog(
        parent, u"Durumu \""_s + workOrderStatusLabel(status) + u"\" yap"_s);
    dialog->setObjectName(u"workOrderStatusDialog"_s);
    dialog->setContentWidth(380);
    auto *note = new QPlainTextEdit;
    note->setObjectName(u"statusNote"_s);
    note->setTabChangesFocus(true);
    note->setFixedHeight(note->fontMetrics().lineSpacing() * 3 + 20);
    dialog->contentLayout()->addWidget(
        new FormField(note, u"Açıklama (İsteğe bağlı)"_s, dialog->content()));
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"statusCancelButton"_s);
    dialog->addAcceptButton(u"Güncelle"_s)->setObjectName(u"statusUpdateButton"_s);

    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    std::optional<QString> typed;
    if (result == QDialog::Accepted && guard)
        typed = note->toPlainText().trimmed();
    delete guard.data();
    co_return typed;
}

} // namespace tavrino
