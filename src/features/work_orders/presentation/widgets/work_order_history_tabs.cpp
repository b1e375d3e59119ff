#include "features/work_orders/presentation/widgets/work_order_history_tabs.h"

#include "core/widgets/state_badge.h"
#include "features/work_orders/presentation/widgets/work_order_detail_format.h"
#include "features/work_orders/presentation/widgets/work_order_detail_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A list row: icon, title over subtitle, and an optional widget at the right.
QWidget *listRow(const QString &rowName, const QString &prefix, QLabel *icon, const QString &title,
    const QString &subtitle, QWidget *trailing, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(rowName);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    icon->setParent(row);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *titleLabel = detailText(title, TextStyle::BodyMedium, row);
    titleLabel->setObjectName(prefix + u"Title"_s);
    QLabel *subtitleLabel = detailGreyText(subtitle, row);
    subtitleLabel->setObjectName(prefix + u"Subtitle"_s);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    layout->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(row);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget *emptyPane(const QString &name, const QString &text)
{
    const DetailTabPane pane = makeDetailTabPane(name);
    pane.column->addStretch(1);
    pane.column->addWidget(detailEmptyText(text, pane.scroll->widget()));
    pane.column->addStretch(1);
    return pane.scroll;
}

} // namespace

QWidget *buildWorkOrderAssignmentsTab(const WorkOrder &order)
{
    const QList<WorkOrderAssignmentRecord> &assignments = order->assignments;
    if (assignments.isEmpty())
        return emptyPane(u"workOrderAssignmentsTab"_s, u"Görevlendirme kaydı bulunmuyor."_s);
    const DetailTabPane pane = makeDetailTabPane(u"workOrderAssignmentsTab"_s);
    QWidget *body = pane.scroll->widget();
    const QColor teal = QColor::fromRgba(palette::teal);
    const QColor grey = QColor::fromRgba(palette::grey);
    for (qsizetype i = 0; i < assignments.size(); ++i) {
        const WorkOrderAssignmentRecord &a = assignments[i];
        if (i > 0)
            pane.column->addWidget(makeDivider(body));
        QStringList names;
        if (a.employeeName)
            names << u"Personel: "_s + *a.employeeName;
        if (a.teamName)
            names << u"Ekip: "_s + *a.teamName;
        const QString title = names.isEmpty() ? u"Atama"_s : names.join(u" · "_s);
        QString subtitle = formatDetailTimestamp(a.assignedAt);
        if (!a.note.isEmpty())
            subtitle += u" — "_s + a.note;
        auto *badge
            = new StateBadge(a.isActive ? u"Aktif"_s : u"Geçmiş"_s, a.isActive ? teal : grey);
        badge->setObjectName(u"assignmentBadge"_s);
        QLabel *icon = detailIcon(a.isActive ? u"check_circle"_s : u"history"_s,
            a.isActive ? palette::teal : palette::grey, body);
        pane.column->addWidget(
            listRow(u"assignmentRow"_s, u"assignment"_s, icon, title, subtitle, badge, body));
    }
    pane.column->addStretch(1);
    return pane.scroll;
}

QString historyEntryTitle(const WorkOrderHistoryRecord &entry)
{
    QString title = entry.note.isEmpty() ? entry.action : entry.note;
    if (entry.fromStatus && entry.toStatus)
        title += u" ("_s + workOrderStatusLabel(*entry.fromStatus) + u" → "_s
            + workOrderStatusLabel(*entry.toStatus) + u')';
    else if (entry.toStatus)
        title += u" ("_s + workOrderStatusLabel(*entry.toStatus) + u')';
    return title;
}

QWidget *buildWorkOrderHistoryTab(const WorkOrder &order)
{
    const QList<WorkOrderHistoryRecord> &history = order->history;
    if (history.isEmpty())
        return emptyPane(u"workOrderHistoryTab"_s, u"İşlem geçmişi bulunmuyor."_s);
    const DetailTabPane pane = makeDetailTabPane(u"workOrderHistoryTab"_s);
    QWidget *body = pane.scroll->widget();
    for (qsizetype i = 0; i < history.size(); ++i) {
        const WorkOrderHistoryRecord &entry = history[i];
        if (i > 0)
            pane.column->addWidget(makeDivider(body));
        const QString subtitle
            = entry.actorEmail + u" · "_s + formatDetailTimestamp(entry.occurredAt);
        pane.column->addWidget(
            listRow(u"historyRow"_s, u"history"_s, detailIcon(u"timeline"_s, palette::teal, body),
                historyEntryTitle(entry), subtitle, nullptr, body));
    }
    pane.column->addStretch(1);
    return pane.scroll;
}

} // namespace tavrino
