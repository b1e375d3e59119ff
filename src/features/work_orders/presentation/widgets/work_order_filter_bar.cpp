#include "features/work_orders/presentation/widgets/work_order_filter_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/flow_layout.h"
#include "features/work_orders/application/work_order_controller.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kSearchWidth = 280;
constexpr int kStatusWidth = 210;
constexpr int kPriorityWidth = 150;

template <typename Enum>
QComboBox *enumCombo(const QString &name, const QString &accessible, const EnumTable<Enum> &table,
    int width, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(accessible);
    combo->setToolTip(accessible);
    combo->setFixedWidth(width);
    combo->addItem(u"Tümü"_s);
    for (const Enum value : table.values())
        combo->addItem(table.label(value), int(value));
    return combo;
}

// The drop-down with its name before it; the two wrap together.
QWidget *captioned(const QString &caption, QComboBox *combo, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *label = new QLabel(caption, holder);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(combo);
    AppTheme::light().applyTextStyle(label, TextStyle::BodyMedium);
    row->addWidget(label);
    combo->setParent(holder);
    row->addWidget(combo);
    return holder;
}

template <typename Enum> std::optional<Enum> chosen(const QComboBox *combo)
{
    const QVariant value = combo->currentData();
    if (!value.isValid())
        return std::nullopt;
    return Enum(value.toInt());
}

template <typename Enum> void showChoice(QComboBox *combo, std::optional<Enum> value)
{
    combo->setCurrentIndex(value ? std::max(0, combo->findData(int(*value))) : 0);
}

} // namespace

WorkOrderFilterBar::WorkOrderFilterBar(WorkOrderController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"workOrderFilterBar"_s);
    auto *layout = new FlowLayout(this, 12, 10);
    layout->setContentsMargins(16, 14, 16, 14);

    m_search = new QLineEdit(this);
    m_search->setObjectName(u"workOrderSearchField"_s);
    m_search->setAccessibleName(u"İş emri ara"_s);
    m_search->setPlaceholderText(u"Kod, başlık, müşteri veya tesis"_s);
    m_search->setFixedWidth(kSearchWidth);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    m_search->setText(controller->searchQuery());
    layout->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_controller && text != m_controller->searchQuery())
            m_controller->setSearchQuery(text);
    });

    m_status = enumCombo(
        u"workOrderStatusFilter"_s, u"Durum"_s, workOrderStatusTable(), kStatusWidth, this);
    layout->addWidget(captioned(u"Durum"_s, m_status, this));
    connect(m_status, &QComboBox::activated, this, [this] {
        if (m_controller)
            m_controller->setStatusFilter(chosen<WorkOrderStatus>(m_status));
    });

    m_priority = enumCombo(
        u"workOrderPriorityFilter"_s, u"Öncelik"_s, workOrderPriorityTable(), kPriorityWidth, this);
    layout->addWidget(captioned(u"Öncelik"_s, m_priority, this));
    connect(m_priority, &QComboBox::activated, this, [this] {
        if (m_controller)
            m_controller->setPriorityFilter(chosen<WorkOrderPriority>(m_priority));
    });

    m_archived = new QPushButton(u"Arşivlenenler"_s, this);
    m_archived->setObjectName(u"workOrderArchivedChip"_s);
    m_archived->setAccessibleName(u"Arşivlenenler"_s);
    m_archived->setCheckable(true);
    m_archived->setAutoDefault(false);
    layout->addWidget(m_archived);
    connect(m_archived, &QPushButton::clicked, this, [this](bool checked) {
        if (m_controller)
            runDetached(m_controller->setIncludeArchived(checked));
    });

    refresh();
}

void WorkOrderFilterBar::refresh()
{
    if (!m_controller)
        return;
    showChoice(m_status, m_controller->statusFilter());
    showChoice(m_priority, m_controller->priorityFilter());
    const bool archived = m_controller->includeArchived();
    m_archived->setChecked(archived);
    if (m_archivedShown == archived)
        return;
    m_archivedShown = archived;
    m_archived->setIcon(
        archived ? materialIcon(u"check", QColor::fromRgba(palette::teal), 16) : QIcon());
    setButtonVariant(m_archived, archived ? ButtonVariant::Tonal : ButtonVariant::Outlined);
}

} // namespace tavrino
