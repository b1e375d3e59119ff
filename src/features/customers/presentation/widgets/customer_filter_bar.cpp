/*
 * Connects the search field and two drop-downs to the controller's filters in both directions.
 * User input goes straight to the controller, and refresh() brings the drop-downs back in line
 * with it. The two directions do not feed each other, because the drop-downs report only choices
 * made by the user and the search field skips text the controller already has. The bar also
 * switches between one row and a stack as its width changes.
 */
#include "features/customers/presentation/widgets/customer_filter_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/form_field.h"
#include "features/customers/application/customer_controller.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kOneRowFrom = 680;

} // namespace

// The controller must exist during construction, as its search text is read without a check. The
// later handlers test the guarded pointer and do nothing once it is gone.
CustomerFilterBar::CustomerFilterBar(CustomerController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"customerFilterBar"_s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"customerSearchField"_s);
    m_search->setAccessibleName(u"Müşteri ara"_s);
    m_search->setPlaceholderText(u"Ad, kod, telefon veya yetkili ara"_s);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    // Set before the signal is connected, so the starting text is not sent back as a new search.
    m_search->setText(controller->searchQuery());
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_controller && text != m_controller->searchQuery())
            m_controller->setSearchQuery(text);
    });

    m_type = new QComboBox;
    m_type->setObjectName(u"customerTypeFilter"_s);
    // -1 stands for no type filter. The handler below turns a negative value into an empty
    // optional, and refresh() maps the empty optional back to -1.
    m_type->addItem(u"Tüm türler"_s, -1);
    for (const CustomerType type : allCustomerTypes())
        m_type->addItem(customerTypeLabel(type), int(type));
    // `activated` fires for a user's choice and not for setCurrentIndex(). With
    // `currentIndexChanged`, refresh() would write filters back to the controller.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        const int value = m_type->itemData(index).toInt();
        if (m_controller)
            m_controller->setTypeFilter(
                value < 0 ? std::nullopt : std::optional(CustomerType(value)));
    });
    auto *typeField = new FormField(m_type, u"Müşteri türü"_s, this);

    m_status = new QComboBox;
    m_status->setObjectName(u"customerStatusFilter"_s);
    // Each entry carries its filter value as an int; the handler casts it back and refresh()
    // searches for it, so the order of the entries is free.
    m_status->addItem(u"Aktif ve pasif"_s, int(CustomerStatusFilter::all));
    m_status->addItem(u"Aktif"_s, int(CustomerStatusFilter::active));
    m_status->addItem(u"Pasif"_s, int(CustomerStatusFilter::inactive));
    m_status->addItem(u"Arşivlenenler"_s, int(CustomerStatusFilter::archived));
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        if (m_controller)
            m_controller->setStatusFilter(CustomerStatusFilter(m_status->itemData(index).toInt()));
    });
    auto *statusField = new FormField(m_status, u"Durum"_s, this);

    // A shared container keeps the two drop-downs side by side even when the bar is stacked.
    auto *drops = new QWidget(this);
    auto *dropsLayout = new QHBoxLayout(drops);
    dropsLayout->setContentsMargins(0, 0, 0, 0);
    dropsLayout->addWidget(typeField, 1);
    dropsLayout->addWidget(statusField, 1);

    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(16, 16, 16, 12);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_search, 2, Qt::AlignBottom);
    m_layout->addWidget(drops, 2);
    refresh();
}

// With no type filter, findData(-1) finds "Tüm türler" at index 0. A value without an entry would
// give index -1 and leave the drop-down blank, so a new status needs its own entry above.
void CustomerFilterBar::refresh()
{
    if (!m_controller)
        return;
    const auto type = m_controller->typeFilter();
    m_type->setCurrentIndex(m_type->findData(type ? int(*type) : -1));
    m_status->setCurrentIndex(m_status->findData(int(m_controller->statusFilter())));
}

void CustomerFilterBar::resizeEvent(QResizeEvent *event)
{
    // Uses the new width from the event: 680 gives one row, 679 puts the search field above the
    // drop-downs.
    const auto direction
        = event->size().width() >= kOneRowFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
