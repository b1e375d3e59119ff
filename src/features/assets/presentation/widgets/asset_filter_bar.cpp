/*
 * Shows the controller's search text and filters and passes the user's choices back to it. A pick
 * travels from the entry's item data to a controller setter; refresh() goes the other way and
 * copies the controller's values and lists into the widgets. The drop-downs listen to activated(),
 * which Qt emits only for a choice by the user, so the selections made in refresh() do not echo
 * back. An invalid QVariant as item data stands for "no restriction" in the customer, site,
 * category, brand and status lists. After a change in the controller, refresh() has to be called
 * for the bar to follow.
 */
#include "features/assets/presentation/widgets/asset_filter_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/choice_list_model.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/form_field.h"
#include "features/assets/application/asset_controller.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kTwoRowsFrom = 1400;
constexpr int kThreePerLineFrom = 760;

using Entries = ComboEntries;

// Fills first and selects second, since the value is looked up among the new entries.
void showEntries(QComboBox *combo, const Entries &entries, const QVariant &value)
{
    setComboEntries(combo, entries);
    selectComboValue(combo, value);
}

// Counterpart of textOf(): no value becomes an invalid QVariant and comes back as no value, while
// an empty string remains a value of its own.
QVariant optionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

std::optional<QString> textOf(const QVariant &data)
{
    return data.isValid() ? std::optional(data.toString()) : std::nullopt;
}

} // namespace

// The controller must exist here, because its search text is read directly; the later checks of
// m_controller cover its destruction during the life of the bar.
AssetFilterBar::AssetFilterBar(AssetController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"assetFilterBar"_s);
    const QString searchText = u"Cihaz, kod, marka, seri, IP veya konum ara"_s;
    m_searchField = new FormField(searchText, this);
    m_search = m_searchField->lineEdit();
    m_search->setObjectName(u"assetSearchField"_s);
    m_search->setPlaceholderText(searchText);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    // Set before the signal is connected, so the starting text is not reported as a new search.
    m_search->setText(controller->searchQuery());
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text the controller already holds is not sent again.
        if (m_controller && text != m_controller->searchQuery())
            m_controller->setSearchQuery(text);
    });

    // The order of the addCombo() calls from here to m_active fixes the places on the grid:
    // arrange() goes by index in m_fields, with customer at 0, category at 2 and the record state
    // at 7. Moving a call moves its field.
    m_customer = addCombo(u"assetCustomerFilter"_s, u"Müşteri"_s);
    connect(m_customer, &QComboBox::activated, this, [this](int index) {
        if (m_controller)
            m_controller->setCustomerFilter(textOf(m_customer->itemData(index)));
    });
    m_site = addCombo(u"assetSiteFilter"_s, u"Tesis"_s);
    connect(m_site, &QComboBox::activated, this, [this](int index) {
        if (m_controller)
            m_controller->setSiteFilter(textOf(m_site->itemData(index)));
    });
    m_category = addCombo(u"assetCategoryFilter"_s, u"Kategori"_s);
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        if (!m_controller)
            return;
        const auto id = textOf(m_category->itemData(index));
        // The entry carries only the id, so the full category is looked up again. The entry for
        // all categories has no id and clears the filter, as does an id that matches no built-in
        // category.
        const AssetCategory *category = id ? findBuiltInCategory(*id) : nullptr;
        m_controller->setCategoryFilter(
            category ? std::optional<AssetCategory>(*category) : std::nullopt);
    });
    m_brand = addCombo(u"assetBrandFilter"_s, u"Marka"_s);
    connect(m_brand, &QComboBox::activated, this, [this](int index) {
        if (m_controller)
            m_controller->setBrandFilter(textOf(m_brand->itemData(index)));
    });
    m_status = addCombo(u"assetStatusFilter"_s, u"Cihaz durumu"_s);
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        if (!m_controller)
            return;
        const QVariant data = m_status->itemData(index);
        // The status is stored in the entry as an int and cast back here; the entry for all
        // statuses has invalid data and clears the filter.
        m_controller->setStatusFilter(
            data.isValid() ? std::optional(AssetStatus(data.toInt())) : std::nullopt);
    });
    m_warranty = addCombo(u"assetWarrantyFilter"_s, u"Garanti"_s);
    connect(m_warranty, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_warranty->itemData(index);
        // This filter has no empty state: `all` is an ordinary enum value. Invalid data is
        // therefore ignored here, where the filters above would clear themselves; the maintenance
        // and record state filters work the same way.
        if (m_controller && data.isValid())
            m_controller->setWarrantyFilter(AssetWarrantyFilter(data.toInt()));
    });
    m_maintenance = addCombo(u"assetMaintenanceFilter"_s, u"Bakım"_s);
    connect(m_maintenance, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_maintenance->itemData(index);
        if (m_controller && data.isValid())
            m_controller->setMaintenanceFilter(AssetMaintenanceFilter(data.toInt()));
    });
    m_active = addCombo(u"assetActiveFilter"_s, u"Kayıt durumu"_s);
    connect(m_active, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_active->itemData(index);
        if (m_controller && data.isValid())
            m_controller->setActiveFilter(AssetActiveFilter(data.toInt()));
    });

    // Until the lists come, only the entries without restriction.
    // Thousands of customers: the drop-down reads them from the list as it shows them.
    m_customerChoices = new ChoiceListModel(u"Tüm müşteriler"_s, m_customer);
    m_customer->setModel(m_customerChoices);
    setComboEntries(m_site, { { u"Tüm tesisler"_s, QVariant() } });
    Entries categories { { u"Tüm kategoriler"_s, QVariant() } };
    for (const AssetCategory &category : builtInCategories())
        categories.append({ category.label, category.id });
    showEntries(m_category, categories, QVariant());
    Entries statuses { { u"Tüm durumlar"_s, QVariant() } };
    for (const AssetStatus status : allAssetStatuses())
        statuses.append({ assetStatusLabel(status), int(status) });
    showEntries(m_status, statuses, QVariant());
    // None of the entries in this list and the next two has invalid data, so the QVariant() names
    // none of them; refresh() at the end of the constructor selects the controller's value.
    showEntries(m_warranty,
        { { u"Tüm garantiler"_s, int(AssetWarrantyFilter::all) },
            { u"30 günde bitiyor"_s, int(AssetWarrantyFilter::approaching) },
            { u"Süresi dolmuş"_s, int(AssetWarrantyFilter::expired) },
            { u"Devam ediyor"_s, int(AssetWarrantyFilter::covered) } },
        QVariant());
    showEntries(m_maintenance,
        { { u"Tüm bakım tarihleri"_s, int(AssetMaintenanceFilter::all) },
            { u"Bakımı geçmiş"_s, int(AssetMaintenanceFilter::overdue) },
            { u"Bakımı planlı"_s, int(AssetMaintenanceFilter::scheduled) } },
        QVariant());
    showEntries(m_active,
        { { u"Arşiv dışı"_s, int(AssetActiveFilter::all) },
            { u"Aktif"_s, int(AssetActiveFilter::active) },
            { u"Pasif"_s, int(AssetActiveFilter::inactive) },
            { u"Arşivlendi"_s, int(AssetActiveFilter::archived) } },
        QVariant());

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(16, 16, 16, 12);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(10);
    // Gives the fields a place before the first resize event. The arrangement starts as None, so
    // this call is not skipped as a repeat.
    arrange(Arrangement::Two);
    // Comes last because it touches all eight drop-downs and the customer model.
    refresh();
}

QComboBox *AssetFilterBar::addCombo(const QString &objectName, const QString &label)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    // Keeps a long customer or site name from widening the drop-down and with it the whole grid
    // column.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    auto *field = new FormField(combo, label, this);
    m_fields.append(field);
    return combo;
}

void AssetFilterBar::refresh()
{
    if (!m_controller)
        return;
    // The lists are shared copies of the controllers' own: the same buffer means the same entries,
    // so a keystroke in the search field does not walk a long customer list again.
    const QList<Customer> customers = m_controller->customers();
    // Keeping a copy in m_shownCustomers makes the address comparison reliable: the old buffer
    // cannot be freed and reused while it is held, and a change to the controller's list detaches
    // it into a new buffer. Two default-empty lists compare equal, so the entries from the
    // constructor stay.
    if (customers.constData() != m_shownCustomers.constData()
        || customers.size() != m_shownCustomers.size()) {
        // Replacing the rows can move the current index, so the box stays silent meanwhile; the
        // right entry is selected after this block.
        const QSignalBlocker blocker(m_customer);
        m_customerChoices->setChoices(recordChoices(customers, &Customer::name));
        m_shownCustomers = customers;
    }
    selectComboValue(m_customer, optionalText(m_controller->customerFilter()));
    const QList<CustomerSite> sites = m_controller->sitesForCustomerFilter();
    // The list depends on the customer filter, so it is compared after each change. A newly built
    // list counts as changed even with equal entries, which costs a refill but shows nothing
    // wrong.
    if (sites.constData() != m_shownSites.constData() || sites.size() != m_shownSites.size()) {
        Entries entries { { u"Tüm tesisler"_s, QVariant() } };
        for (const CustomerSite &site : sites)
            entries.append({ site.name(), site.id() });
        setComboEntries(m_site, entries);
        m_shownSites = sites;
    }
    selectComboValue(m_site, optionalText(m_controller->siteFilter()));
    const auto category = m_controller->categoryFilter();
    selectComboValue(m_category, category ? QVariant(category->id) : QVariant());
    // Brands are collected anew on each refresh, without the buffer comparison used for customers
    // and sites.
    Entries brands { { u"Tüm markalar"_s, QVariant() } };
    for (const QString &brand : m_controller->brands())
        brands.append({ brand, brand });
    showEntries(m_brand, brands, optionalText(m_controller->brandFilter()));
    const auto status = m_controller->statusFilter();
    selectComboValue(m_status, status ? QVariant(int(*status)) : QVariant());
    selectComboValue(m_warranty, int(m_controller->warrantyFilter()));
    selectComboValue(m_maintenance, int(m_controller->maintenanceFilter()));
    selectComboValue(m_active, int(m_controller->activeFilter()));
}

void AssetFilterBar::arrange(Arrangement arrangement)
{
    // Resizing within one width range ends here, so the grid is rebuilt only when a threshold is
    // crossed.
    if (arrangement == m_arrangement)
        return;
    m_arrangement = arrangement;
    m_grid->removeWidget(m_searchField);
    for (FormField *field : std::as_const(m_fields))
        m_grid->removeWidget(field);
    // Stretch stays with a column after its widgets leave. Without the reset, going from Wide to
    // Two would leave columns 2 to 4 empty but still claiming a share of the width.
    for (int column = 0; column < 5; ++column)
        m_grid->setColumnStretch(column, 0);
    if (arrangement == Arrangement::Wide) {
        // Five columns: the search field takes two and fields 0 to 2 the rest of the first row;
        // fields 3 to 7 fill columns 0 to 4 of the second.
        m_grid->addWidget(m_searchField, 0, 0, 1, 2);
        for (int i = 0; i < 3; ++i)
            m_grid->addWidget(m_fields[i], 0, 2 + i);
        for (int i = 3; i < m_fields.size(); ++i)
            m_grid->addWidget(m_fields[i], 1, i - 3);
        for (int column = 0; column < 5; ++column)
            m_grid->setColumnStretch(column, 1);
        return;
    }
    const int columns = arrangement == Arrangement::Three ? 3 : 2;
    m_grid->addWidget(m_searchField, 0, 0, 1, columns);
    // Row 0 belongs to the search field, hence the 1. With three columns field 4 lands in row 1 +
    // 4 / 3 = 2, column 1; with two columns field 7 lands in row 4, column 1.
    for (int i = 0; i < m_fields.size(); ++i)
        m_grid->addWidget(m_fields[i], 1 + i / columns, i % columns);
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
}

void AssetFilterBar::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    // The thresholds are inclusive: 1400 gives Wide, 1399 and 760 give Three, 759 gives Two.
    arrange(width >= kTwoRowsFrom        ? Arrangement::Wide
            : width >= kThreePerLineFrom ? Arrangement::Three
                                         : Arrangement::Two);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
