/*
 * Fills a picker with the offered statuses and keeps the dialog's title in step with the
 * selection. The picker's rows and m_offered share one order, and chosen() relies on it to turn
 * the current row back into a status. Callers read chosen() and note() from the dialog while it
 * still exists.
 */
#include "features/work_orders/presentation/widgets/work_order_status_dialog.h"

#include "core/widgets/form_field.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

QString WorkOrderStatusDialog::titleFor(WorkOrderStatus status)
{
    return u"Durumu \""_s + workOrderStatusLabel(status) + u"\" yap"_s;
}

WorkOrderStatusDialog::WorkOrderStatusDialog(QList<WorkOrderStatus> offered, QWidget *parent)
    : OutsideClickDialog(parent)
    , m_offered(std::move(offered))
{
    setObjectName(u"workOrderStatusDialog"_s);
    setContentWidth(420);

    m_picker = new QComboBox(content());
    m_picker->setObjectName(u"statusPicker"_s);
    for (const WorkOrderStatus status : std::as_const(m_offered))
        m_picker->addItem(workOrderStatusLabel(status), int(status));
    // Set before the signal is connected, so this selection does not update the title; the
    // constructor's last step does that.
    m_picker->setCurrentIndex(m_offered.isEmpty() ? -1 : 0);
    contentLayout()->addWidget(new FormField(m_picker, u"Yeni Durum"_s));
    connect(
        m_picker, &QComboBox::currentIndexChanged, this, [this] { setTitle(titleFor(chosen())); });

    m_note = new QPlainTextEdit(content());
    m_note->setObjectName(u"statusNoteField"_s);
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 3 + 18);
    contentLayout()->addWidget(new FormField(m_note, u"Açıklama (İsteğe bağlı)"_s));

    addRejectButton(u"Vazgeç"_s)->setObjectName(u"statusCancelButton"_s);
    addAcceptButton(u"Güncelle"_s)->setObjectName(u"statusConfirmButton"_s);
    if (!m_offered.isEmpty())
        setTitle(titleFor(chosen()));
}

WorkOrderStatus WorkOrderStatusDialog::chosen() const
{
    const int index = m_picker->currentIndex();
    // Without a valid row, as with an empty offer, this answers newOrder, which a caller cannot
    // tell from a real choice.
    return index >= 0 && index < m_offered.size() ? m_offered[index] : WorkOrderStatus::newOrder;
}

QString WorkOrderStatusDialog::note() const
{
    return m_note->toPlainText().trimmed();
}

} // namespace tavrino
