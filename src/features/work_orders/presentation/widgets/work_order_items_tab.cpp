#include "features/work_orders/presentation/widgets/work_order_items_tab.h"

#include "core/theme/material_icon.h"
#include "core/utils/money.h"
#include "core/widgets/state_badge.h"
#include "features/work_orders/presentation/widgets/work_order_detail_format.h"
#include "features/work_orders/presentation/widgets/work_order_detail_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QPushButton *actionButton(const QString &text, const QString &icon, ButtonVariant variant,
    const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    const QRgb color = variant == ButtonVariant::Filled ? palette::white : palette::teal;
    if (!icon.isEmpty())
        button->setIcon(materialIcon(icon, QColor::fromRgba(color), 18));
    setButtonVariant(button, variant);
    return button;
}

QString paymentTitle(const WorkOrderPaymentEntry &payment)
{
    QString title = formatFeeKurus(payment.amountKurus) + u" · "_s + payment.methodLabel();
    if (!payment.referenceNo.isEmpty())
        title += u" · Ref: "_s + payment.referenceNo;
    return title;
}

QString paymentSubtitle(const WorkOrderPaymentEntry &payment)
{
    if (payment.isVoided())
        return u"İPTAL EDİLDİ: "_s + payment.voidReason;
    QString subtitle = formatDetailTimestamp(payment.paidAt) + u" · "_s + payment.recordedByEmail;
    if (!payment.note.isEmpty())
        subtitle += u" — "_s + payment.note;
    return subtitle;
}

} // namespace

QString WorkOrderItemsTab::itemSubtitle(const WorkOrderItemEntry &item)
{
    return itemTypeLabel(item.itemType) + u" · "_s + formatQuantityScaled(item.quantityScaled)
        + u' ' + item.unit + u" × "_s + formatFeeKurus(item.unitPriceKurus) + u" · KDV %"_s
        + QString::number(item.vatRateBps / 100);
}

WorkOrderItemsTab::WorkOrderItemsTab(const WorkOrder &order, const WorkOrderItemsSummary &items,
    const WorkOrderPaymentsSummary &payments, const std::optional<QString> &unavailable,
    QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"workOrderItemsTab"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);
    setWidget(body);

    const bool changeable = !order.isArchived() && order->status != WorkOrderStatus::cancelled;
    const bool offersNew = changeable && !unavailable;

    auto *itemsHeader = new QHBoxLayout;
    itemsHeader->addWidget(
        detailText(u"Kullanılan Malzeme ve Servis Kalemleri"_s, TextStyle::TitleMedium, body, true),
        1);
    if (offersNew) {
        QPushButton *add = actionButton(
            u"Kalem Ekle"_s, u"add"_s, ButtonVariant::Filled, u"addItemButton"_s, body);
        connect(add, &QPushButton::clicked, this, &WorkOrderItemsTab::addItemRequested);
        itemsHeader->addWidget(add);
        m_actions << add;
    }
    column->addLayout(itemsHeader);

    if (unavailable) {
        // Zero sums would read as a free job with nothing paid: the page says what failed.
        QLabel *failed = detailText(*unavailable, TextStyle::BodyMedium, body);
        failed->setObjectName(u"itemsUnavailable"_s);
        setStyleProperty(failed, "tone", u"error"_s);
        column->addWidget(failed);
        column->addStretch(1);
        return;
    }

    if (items.items.isEmpty())
        column->addWidget(
            detailGreyText(u"Kayıtlı malzeme veya işçilik kalemi bulunmuyor."_s, body));
    for (const WorkOrderItemEntry &item : items.items) {
        auto *row = new QWidget(body);
        row->setObjectName(u"itemRow"_s);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *title = detailText(item.description, TextStyle::BodyMedium, row);
        title->setObjectName(u"itemTitle"_s);
        QLabel *subtitle = detailGreyText(itemSubtitle(item), row);
        subtitle->setObjectName(u"itemSubtitle"_s);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        layout->addLayout(texts, 1);
        QLabel *total
            = detailText(formatFeeKurus(item.lineTotalKurus), TextStyle::BodyMedium, row, true);
        total->setObjectName(u"itemTotal"_s);
        layout->addWidget(total);
        if (changeable) {
            auto *remove = new QToolButton(row);
            remove->setObjectName(u"deleteItemButton"_s);
            remove->setToolTip(u"Kalemi sil"_s);
            remove->setAccessibleName(u"Kalemi sil"_s);
            remove->setIcon(materialIcon(u"delete_outline"_s, QColor::fromRgba(palette::error)));
            const QString id = item.id;
            connect(remove, &QToolButton::clicked, this, [this, id] { deleteItemRequested(id); });
            layout->addWidget(remove);
            m_actions << remove;
        }
        column->addWidget(row);
    }
    column->addWidget(makeDivider(body));
    const QList<std::tuple<QString, QString, qint64>> sums = {
        { u"itemsSubtotal"_s, u"Ara Toplam: "_s, items.subtotalKurus },
        { u"itemsVat"_s, u"Toplam KDV: "_s, items.vatKurus },
        { u"itemsTotal"_s, u"Genel Toplam: "_s, items.totalKurus },
    };
    for (const auto &[name, label, kurus] : sums) {
        const bool grand = name == u"itemsTotal";
        QLabel *line = detailText(label + formatFeeKurus(kurus),
            grand ? TextStyle::TitleMedium : TextStyle::BodyMedium, body, grand);
        line->setObjectName(name);
        line->setAlignment(Qt::AlignRight);
        if (grand)
            setStyleProperty(line, "tone", u"primary"_s);
        column->addWidget(line);
    }

    column->addWidget(makeDivider(body));
    auto *paymentsHeader = new QHBoxLayout;
    paymentsHeader->addWidget(
        detailText(u"Ödeme Durumu ve Tahsilatlar"_s, TextStyle::TitleMedium, body, true));
    auto *status = new StateBadge(payments.statusLabel(), QColor::fromRgba(palette::teal), body);
    status->setObjectName(u"paymentStatusBadge"_s);
    paymentsHeader->addWidget(status);
    paymentsHeader->addStretch(1);
    if (offersNew) {
        QPushButton *record = actionButton(u"Tahsilat Ekle"_s, u"payments"_s,
            ButtonVariant::Outlined, u"recordPaymentButton"_s, body);
        connect(record, &QPushButton::clicked, this, &WorkOrderItemsTab::recordPaymentRequested);
        paymentsHeader->addWidget(record);
        m_actions << record;
    }
    column->addLayout(paymentsHeader);
    QLabel *paid = detailGreyText(u"Tahsil Edilen: "_s + formatFeeKurus(payments.collectedKurus)
            + u" · Kalan: "_s + formatFeeKurus(payments.remainingKurus)
            + u" (Finansal kayıtlar silinmez, yalnızca ters kayıtla iptal edilir.)"_s,
        body);
    paid->setObjectName(u"paymentSums"_s);
    column->addWidget(paid);

    if (payments.items.isEmpty())
        column->addWidget(detailGreyText(u"Henüz tahsilat kaydı bulunmuyor."_s, body));
    for (const WorkOrderPaymentEntry &payment : payments.items) {
        auto *row = new QWidget(body);
        row->setObjectName(u"paymentRow"_s);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(10);
        layout->addWidget(payment.isVoided() ? detailIcon(u"cancel"_s, palette::error, row)
                                             : detailIcon(u"check_circle"_s, palette::teal, row),
            0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *title = detailText(paymentTitle(payment), TextStyle::BodyMedium, row);
        title->setObjectName(u"paymentTitle"_s);
        if (payment.isVoided()) {
            QFont font = title->font();
            font.setStrikeOut(true);
            title->setFont(font);
        }
        QLabel *subtitle = detailGreyText(paymentSubtitle(payment), row);
        subtitle->setObjectName(u"paymentSubtitle"_s);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        layout->addLayout(texts, 1);
        if (!payment.isVoided() && changeable) {
            QPushButton *reverse = actionButton(
                u"Ters Kayıt"_s, {}, ButtonVariant::Text, u"voidPaymentButton"_s, row);
            const QString id = payment.id;
            connect(reverse, &QPushButton::clicked, this, [this, id] { voidPaymentRequested(id); });
            layout->addWidget(reverse);
            m_actions << reverse;
        }
        column->addWidget(row);
    }
    column->addStretch(1);
}

void WorkOrderItemsTab::setActionsEnabled(bool enabled)
{
    for (const QPointer<QAbstractButton> &button : std::as_const(m_actions)) {
        if (button)
            button->setEnabled(enabled);
    }
}

} // namespace tavrino
