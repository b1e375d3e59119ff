/*
 * Shows the search field and four drop-downs that filter the site list, and arranges them by the
 * width available. User input goes straight to the controller; refresh goes the other way and sets
 * the drop-downs from the controller's filters. The drop-downs listen to activated, which user
 * choices emit but setCurrentIndex does not, so refreshing sends nothing back. The search text is
 * read from the controller once, at construction.
 */
#include "features/sites/presentation/widgets/site_filter_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/choice_list_model.h"
#include "core/widgets/form_field.h"
#include "features/sites/application/site_controller.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The width in pixels at which the one-row layout starts: 1180 gives one row, 1179 gives three.
constexpr int kOneRowFrom = 1180;

// The size hint follows a minimum of eight characters plus the icon, not the longest entry, so
// reloading the entries does not shift the layout.
QComboBox *dropDown(const QString &objectName, const QString &label)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->setAccessibleName(label);
    // Long customer names are cut with an ellipsis instead of widening the bar.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    auto *view = new QListView(combo);
    view->setTextElideMode(Qt::ElideRight);
    view->setUniformItemSizes(true); // thousands of customers open at once
    combo->setView(view);
    return combo;
}

} // namespace

SiteFilterBar::SiteFilterBar(SiteController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"siteFilterBar"_s);
    m_search = new QLineEdit;
    m_search->setObjectName(u"siteSearchField"_s);
    m_search->setAccessibleName(u"Tesis ara"_s);
    m_search->setPlaceholderText(u"Tesis, kod, müşteri, il, ilçe veya yetkili ara"_s);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    // Set before the signal is connected, so restoring the query does not count as a new search.
    m_search->setText(controller->searchQuery());
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text that already equals the controller's query is not sent again, which avoids
        // filtering the list for nothing.
        if (m_controller && text != m_controller->searchQuery())
            m_controller->setSearchQuery(text);
    });
    auto *searchField = new FormField(m_search, QString(), this);

    m_customer = dropDown(u"siteCustomerFilter"_s, u"Müşteri"_s);
    // Thousands of customers: the drop-down reads them from the list as it shows them.
    m_customerChoices = new ChoiceListModel(u"Tüm müşteriler"_s, m_customer);
    m_customer->setModel(m_customerChoices);
    connect(m_customer, &QComboBox::activated, this, [this](int index) {
        if (!m_controller)
            return;
        // A null id stands for the first entry, all customers, and becomes an absent filter.
        const QVariant id = m_customer->itemData(index);
        m_controller->setCustomerFilter(
            id.isNull() ? std::nullopt : std::optional<QString>(id.toString()));
    });
    m_type = dropDown(u"siteTypeFilter"_s, u"Tesis türü"_s);
    // The value -1 marks "all types" and is turned into an absent filter below. This relies on
    // SiteType values not being negative.
    m_type->addItem(u"Tüm türler"_s, -1);
    for (const SiteType type : allSiteTypes())
        m_type->addItem(siteTypeLabel(type), int(type));
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        const int value = m_type->itemData(index).toInt();
        if (m_controller)
            m_controller->setTypeFilter(value < 0 ? std::nullopt : std::optional(SiteType(value)));
    });
    m_city = dropDown(u"siteCityFilter"_s, u"İl"_s);
    connect(m_city, &QComboBox::activated, this, [this](int index) {
        if (!m_controller)
            return;
        const QVariant city = m_city->itemData(index);
        m_controller->setCityFilter(
            city.isNull() ? std::nullopt : std::optional<QString>(city.toString()));
    });
    m_status = dropDown(u"siteStatusFilter"_s, u"Durum"_s);
    // Status always has a value, so unlike the other three filters it needs no entry for an absent
    // one.
    m_status->addItem(u"Arşiv dışı"_s, int(SiteStatusFilter::all));
    m_status->addItem(u"Aktif"_s, int(SiteStatusFilter::active));
    m_status->addItem(u"Pasif"_s, int(SiteStatusFilter::inactive));
    m_status->addItem(u"Arşivlendi"_s, int(SiteStatusFilter::archived));
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        if (m_controller && index >= 0)
            m_controller->setStatusFilter(SiteStatusFilter(m_status->itemData(index).toInt()));
    });

    // arrange places the cells by position, search first and status last, so a change of order or
    // number here must be matched there.
    m_cells = { searchField, new FormField(m_customer, u"Müşteri"_s, this),
        new FormField(m_type, u"Tesis türü"_s, this), new FormField(m_city, u"İl"_s, this),
        new FormField(m_status, u"Durum"_s, this) };
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 12);
    m_layout->setHorizontalSpacing(12);
    m_layout->setVerticalSpacing(10);
    arrange(false);
    // Fills the customer and city lists and selects the current filters, which the code above
    // leaves open.
    refresh();
}

void SiteFilterBar::refreshCustomers()
{
    // Rebuilt only when the list of customers changed, never while it is open. The list is a
    // shared copy of the controller's own: the same buffer means the same entries, so a
    // keystroke in the search field does not walk a long customer list again.
    const QList<Customer> customers = m_controller->customers();
    // Keeping m_shownCustomers as a shared copy is what makes the address comparison valid: the
    // buffer stays alive, so its address cannot be reused for another list, and a change to the
    // controller's list detaches into a new buffer. When the open pop-up stops the update, the
    // kept copy stays old, so the next refresh still sees the difference.
    if ((customers.constData() == m_shownCustomers.constData()
            && customers.size() == m_shownCustomers.size())
        || m_customer->view()->isVisible())
        return;
    m_shownCustomers = customers;
    m_customerChoices->setChoices(recordChoices(customers, &Customer::name));
}

void SiteFilterBar::refreshCities()
{
    const QStringList cities = m_controller->cities();
    // Cities are compared by value. As with the customers, an open list is left alone and the
    // difference is found again on the next refresh.
    if (cities == m_shownCities || m_city->view()->isVisible())
        return;
    m_shownCities = cities;
    // Clearing also loses the current choice; refresh selects it again after this call.
    m_city->clear();
    m_city->addItem(u"Tüm iller"_s, QVariant());
    // The label goes through screenText while the data keeps the city as the controller gave it,
    // so the filter and findData work on the original value.
    for (const QString &city : cities)
        m_city->addItem(screenText(city), city);
}

void SiteFilterBar::refresh()
{
    if (!m_controller)
        return;
    // Both lists are updated before any index is looked up, because the row numbers below must
    // refer to the new entries.
    refreshCustomers();
    refreshCities();
    const auto &customer = m_controller->customerFilter();
    // Row 0 is the entry for all customers, used when no filter is set.
    const int customerIndex = customer ? m_customerChoices->rowOf(*customer) : 0;
    // A filtered customer that left the list still filters; the drop-down then shows none.
    m_customer->setCurrentIndex(customerIndex);
    if (customerIndex < 0)
        m_customer->setPlaceholderText(u"Müşteri bulunamadı"_s);
    const auto type = m_controller->typeFilter();
    // Without a type filter the search is for -1, the data of the first entry, which gives row 0.
    m_type->setCurrentIndex(m_type->findData(type ? int(*type) : -1));
    const auto &city = m_controller->cityFilter();
    const int cityIndex = city ? m_city->findData(*city) : 0;
    m_city->setCurrentIndex(cityIndex);
    // The index is negative only when a city filter is set but not listed, so `city` has a value
    // here. A combo box without a current entry shows its placeholder, which keeps the active city
    // visible.
    if (cityIndex < 0)
        m_city->setPlaceholderText(*city);
    m_status->setCurrentIndex(m_status->findData(int(m_controller->statusFilter())));
}

void SiteFilterBar::arrange(bool oneRow)
{
    if (m_oneRow == oneRow)
        return;
    m_oneRow = oneRow;
    // Removing a cell from the layout does not delete it; the same widgets are placed again below.
    for (QWidget *cell : std::as_const(m_cells))
        m_layout->removeWidget(cell);
    // Stretch belongs to the column, not the cell. Left over from the one-row layout, it would
    // give columns 2 to 4 space although they are empty in the two-column one.
    for (int column = 0; column < 5; ++column)
        m_layout->setColumnStretch(column, 0);
    if (oneRow) {
        // The shares add up to 13, so the search field gets about 4/13 of the width and the
        // customer filter 3/13, as far as minimum sizes allow.
        const int shares[] = { 4, 3, 2, 2, 2 };
        for (int i = 0; i < 5; ++i) {
            m_layout->addWidget(m_cells[i], 0, i, Qt::AlignBottom);
            m_layout->setColumnStretch(i, shares[i]);
        }
    } else {
        // The search field spans both columns; customer and type share the second row, city and
        // status the third.
        m_layout->addWidget(m_cells[0], 0, 0, 1, 2);
        m_layout->addWidget(m_cells[1], 1, 0);
        m_layout->addWidget(m_cells[2], 1, 1);
        m_layout->addWidget(m_cells[3], 2, 0);
        m_layout->addWidget(m_cells[4], 2, 1);
        m_layout->setColumnStretch(0, 1);
        m_layout->setColumnStretch(1, 1);
    }
}

void SiteFilterBar::resizeEvent(QResizeEvent *event)
{
    // Runs on every resize, but arrange returns at once unless the threshold was crossed.
    arrange(event->size().width() >= kOneRowFrom);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
