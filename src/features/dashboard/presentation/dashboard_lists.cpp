/*
 * Builds two framed dashboard cards, each a title above a row layout that is emptied and refilled
 * on every set call. Both constructors finish by setting an empty list, so the empty text shows
 * until data arrives. The texts go through label, which forces plain text, so names and titles
 * from the data are not read as markup.
 */
#include "features/dashboard/presentation/dashboard_lists.h"

#include "core/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The selector carries the object name so that the border and radius stay on the card and do not
// reach its child widgets. Renaming the card later would therefore drop its frame.
void frameCard(QFrame *card, const QString &objectName)
{
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#%1 { background: #ffffff; border: 1px solid #e3eaf1; "
                        "border-radius: 14px; }"_s.arg(objectName));
}

QLabel *label(const QString &text, QWidget *parent, const QString &objectName = QString())
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    QLabel *title = label(text, parent, u"dashboardCardTitle"_s);
    QFont font = AppTheme::light().baseFont();
    font.setPixelSize(16);
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(palette::navy));
    title->setPalette(palette);
    return title;
}

// A size of 0 keeps the label's font as it is; a positive size is in pixels.
QLabel *greyLabel(const QString &text, QWidget *parent, const QString &objectName, int size = 0)
{
    QLabel *l = label(text, parent, objectName);
    l->setProperty("tone", u"secondary"_s);
    if (size > 0) {
        QFont font = l->font();
        font.setPixelSize(size);
        l->setFont(font);
    }
    return l;
}

void clearRows(QVBoxLayout *rows)
{
    while (QLayoutItem *item = rows->takeAt(0)) {
        // Rows hold only labels and never call back into this card: deleting them now is safe.
        delete item->widget();
        // takeAt gives up ownership of the item, and deleting an item does not delete its widget,
        // so the two are freed separately. The labels of a row go with it as its children.
        delete item;
    }
}

} // namespace

WorkloadCard::WorkloadCard(QWidget *parent)
    : QFrame(parent)
{
    frameCard(this, u"workloadCard"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(titleLabel(u"Personel İş Yükü"_s, this));
    layout->addSpacing(12);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    layout->addLayout(m_rows);
    // Has to come after m_rows is created, since it fills that layout.
    setWorkload({});
}

// Replaces all rows. The old ones go first, so a shorter list leaves nothing behind and the empty
// text cannot stand next to rows.
void WorkloadCard::setWorkload(const QList<EmployeeWorkloadItem> &workload)
{
    clearRows(m_rows);
    if (workload.isEmpty()) {
        m_rows->addWidget(
            greyLabel(u"Aktif saha personeli bulunmuyor."_s, this, u"workloadEmpty"_s));
        return;
    }
    for (const EmployeeWorkloadItem &item : workload) {
        auto *row = new QWidget(this);
        row->setObjectName(u"workloadRow"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        QLabel *name = label(item.employeeCode + u" · "_s + item.fullName, row, u"workloadName"_s);
        QFont semiBold = name->font();
        semiBold.setWeight(QFont::DemiBold);
        name->setFont(semiBold);
        // The stretch hands the spare width to the name, which keeps the counts at the right edge.
        line->addWidget(name, 1);
        // Counts of 3, 1 and 12 read "Açık: 3 · Devam: 1 · Tamam: 12".
        line->addWidget(greyLabel(u"Açık: "_s + QString::number(item.activeCount) + u" · Devam: "_s
                + QString::number(item.inProgressCount) + u" · Tamam: "_s
                + QString::number(item.completedCount),
            row, u"workloadCounts"_s, 12));
        m_rows->addWidget(row);
    }
}

RecentWorkOrdersCard::RecentWorkOrdersCard(std::function<void()> onOpenService, QWidget *parent)
    : QFrame(parent)
{
    frameCard(this, u"recentWorkOrdersCard"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->addWidget(titleLabel(u"Son İş Emirleri"_s, this), 1);
    // Without a callback there is no button, so the lambda below cannot call an empty
    // std::function, which would throw.
    if (onOpenService) {
        auto *all = new QPushButton(u"Tümünü gör"_s, this);
        all->setObjectName(u"openServiceButton"_s);
        all->setAutoDefault(false);
        setButtonVariant(all, ButtonVariant::Text);
        connect(all, &QPushButton::clicked, this, [onOpenService] { onOpenService(); });
        header->addWidget(all);
    }
    layout->addLayout(header);
    layout->addSpacing(8);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    layout->addLayout(m_rows);
    setRecent({});
}

// The team counts only when no employee name is set, and the fixed word only when both are absent.
// An absent customer or site becomes an empty part while its separator stays, so the assignee is
// still the third part.
QString RecentWorkOrdersCard::subtitleOf(const WorkOrder &order)
{
    const QString assignee = order->assignedEmployeeName
        ? *order->assignedEmployeeName
        : order->assignedTeamName.value_or(u"Atanmadı"_s);
    return order->customerName.value_or(QString()) + u" · "_s + order->siteName.value_or(QString())
        + u" · "_s + assignee;
}

// Works like setWorkload: clear, then either the single empty text or one row per order.
void RecentWorkOrdersCard::setRecent(const QList<WorkOrder> &recent)
{
    clearRows(m_rows);
    if (recent.isEmpty()) {
        m_rows->addWidget(greyLabel(u"Henüz iş emri kaydı bulunmuyor."_s, this, u"recentEmpty"_s));
        return;
    }
    for (const WorkOrder &order : recent) {
        auto *row = new QWidget(this);
        row->setObjectName(u"recentRow"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 8, 0, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            label(order->workOrderCode + u" · "_s + order->title, row, u"recentTitle"_s));
        texts->addWidget(greyLabel(subtitleOf(order), row, u"recentSubtitle"_s, 12));
        line->addLayout(texts, 1);
        QLabel *chip = label(workOrderPriorityLabel(order->priority) + u" · "_s
                + workOrderStatusLabel(order->status),
            row, u"recentChip"_s);
        // The rule can do without a selector because the chip has no child widgets that would
        // inherit it.
        chip->setStyleSheet(u"background: #eef3f7; border: 1px solid #dce4ec; border-radius: 8px; "
                            "padding: 2px 8px; font-size: 11px;"_s);
        line->addWidget(chip, 0, Qt::AlignVCenter);
        m_rows->addWidget(row);
    }
}

} // namespace tavrino
