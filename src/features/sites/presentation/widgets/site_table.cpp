/*
 * Shows one list of sites in two forms, a table and a set of cards, both filled from the same
 * m_rows. setRows() stores the rows, then refreshes table, cards, pagination and sort arrow, and
 * last switches between list and empty text. Names of customers, the sort and the page come from
 * the controller, which is held weakly and tested for null before use. Menus are filled when they
 * open, from the site then shown, and clicks end in the callbacks of SiteRowActions.
 */
#include "features/sites/presentation/widgets/site_table.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/sort_header.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "core/widgets/text_label.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/widgets/site_table_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kTableFrom = 850;
constexpr int kHeaderHeight = 46;
constexpr int kRowHeight = 58;
// Both the starting width of the name column and the floor that fitView() gives it.
constexpr int kMinNameWidth = 124;

// Takes the flag as an argument because it runs for the base class initializer, before m_options
// exists.
RecordListLook siteListLook(bool pagination)
{
    RecordListLook look;
    look.tableFrom = kTableFrom;
    look.viewName = u"siteTableView"_s;
    look.viewAccessibleName = u"Tesis listesi"_s;
    look.cardsName = u"siteCards"_s;
    look.emptyName = u"siteEmptyState"_s;
    look.emptyTitle = u"Eşleşen tesis bulunamadı"_s;
    look.emptyHint = u"Arama veya filtrelerinizi değiştirebilirsiniz."_s;
    look.emptyIcon = u"location_off"_s;
    look.emptyTitleBold = true;
    look.pagination = pagination;
    return look;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel guesses the format by default, so a site name holding tags would otherwise be drawn
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A controller that is gone and a customer that is not known give the same text, the one the table
// model uses too.
QString customerNameOf(const SiteController *controller, const CustomerSite &site)
{
    const auto customer = controller ? controller->customerFor(site.customerId()) : std::nullopt;
    return customer ? customer->name() : u"Müşteri bulunamadı"_s;
}

// An icon and a text, side by side.
class CardDetail : public QWidget {
public:
    CardDetail(const QString &icon, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto *glyph = new QLabel(this);
        glyph->setPixmap(materialIcon(icon, QColor::fromRgba(palette::grey), 16).pixmap(16, 16));
        m_text = plainLabel({}, this);
        AppTheme::light().applyTextStyle(m_text, TextStyle::BodySmall);
        layout->addWidget(glyph);
        layout->addWidget(m_text);
    }
    // The text starts empty; Card::show() supplies it, with a substitute where the site has none.
    void setText(const QString &text) { setScreenText(m_text, text); }
    QString text() const { return m_text->text(); }

private:
    QLabel *m_text = nullptr;
};

} // namespace

// One site in the narrow layout; reused from a pool so that an open menu survives a redraw.
class SiteTable::Card : public QFrame {
public:
    // Builds the empty card once. Nothing here depends on a site; show() fills the labels and can
    // do so again for another site when the card is reused.
    Card(const SiteTable *table, QWidget *parent)
        : QFrame(parent)
        , m_table(table)
    {
        setObjectName(u"siteCard"_s);
        setCardStyle(this);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 8, 12);
        layout->setSpacing(4);
        auto *top = new QHBoxLayout;
        m_name = plainLabel({}, this);
        m_name->setObjectName(u"siteCardName"_s);
        m_name->setWordWrap(true);
        AppTheme::light().applyTextStyle(m_name, TextStyle::TitleMedium);
        // Room for two lines: a line spacing of 20 gives 42. The style has to be applied first, as
        // the height is measured with the label's font.
        m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 2);
        m_badge = new StateBadge(this);
        m_menu = new RowMenuButton(u"Tesis işlemleri"_s, this);
        // Filled at opening, so a reused card offers the entries of the site it shows now. m_site
        // is read without a test, so show() must have run before the menu can open.
        connect(m_menu, &RowMenuButton::aboutToShowMenu, this,
            [this] { fillSiteMenu(m_menu, *m_site, m_table->m_actions); });
        top->addWidget(m_name, 1);
        top->addWidget(m_badge, 0, Qt::AlignTop);
        top->addWidget(m_menu, 0, Qt::AlignTop);
        layout->addLayout(top);
        m_codeType = plainLabel({}, this);
        m_codeType->setObjectName(u"siteCardCodeType"_s);
        AppTheme::light().applyTextStyle(m_codeType, TextStyle::BodySmall);
        m_customer = plainLabel({}, this);
        m_customer->setObjectName(u"siteCardCustomer"_s);
        AppTheme::light().applyTextStyle(m_customer, TextStyle::BodyMedium);
        layout->addWidget(m_codeType);
        layout->addWidget(m_customer);
        auto *details = new QWidget(this);
        auto *flow = new FlowLayout(details, 16, 4);
        flow->setContentsMargins(0, 2, 0, 0);
        m_location = new CardDetail(u"location_on"_s, details);
        m_location->setObjectName(u"siteCardLocation"_s);
        m_contact = new CardDetail(u"person"_s, details);
        m_phone = new CardDetail(u"phone"_s, details);
        flow->addWidget(m_location);
        flow->addWidget(m_contact);
        flow->addWidget(m_phone);
        layout->addWidget(details);
    }

    // Hides QWidget::show() under the same name; this one fills the card and does not change its
    // visibility. The site is copied, so the card does not depend on the list it came from.
    void show(const CustomerSite &site)
    {
        m_site = site;
        setScreenText(m_name, site.name());
        setAccessibleName(site.name());
        showSiteState(m_badge, site);
        setScreenText(m_codeType, site.siteCode() + u" · "_s + siteTypeLabel(site.siteType()));
        setScreenText(m_customer, customerNameOf(m_table->m_controller, site));
        const QString location = siteLocation(site);
        m_location->setText(location.isEmpty() ? u"Konum belirtilmedi"_s : location);
        m_contact->setText(
            site.contactPerson().isEmpty() ? u"Yetkili belirtilmedi"_s : site.contactPerson());
        m_phone->setText(site.phone().isEmpty() ? u"Telefon yok"_s : site.phone());
    }

protected:
    // A left release anywhere the card itself receives it opens the details; before the first
    // show() there is no site and nothing happens. The base class still gets the event.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_site && m_table->m_actions.details)
            m_table->m_actions.details(*m_site);
        QFrame::mouseReleaseEvent(event);
    }

private:
    // The owning table, whose m_actions and m_controller are read at the time of use, not copied
    // into the card.
    const SiteTable *m_table;
    std::optional<CustomerSite> m_site;
    QLabel *m_name = nullptr;
    StateBadge *m_badge = nullptr;
    RowMenuButton *m_menu = nullptr;
    QLabel *m_codeType = nullptr;
    QLabel *m_customer = nullptr;
    CardDetail *m_location = nullptr;
    CardDetail *m_contact = nullptr;
    CardDetail *m_phone = nullptr;
};

// Sets up model, header and signal connections once; rows come later through setRows(). The base
// is built first from the look, which is why tableView() and paginationBar() can be used in the
// body.
SiteTable::SiteTable(
    SiteController *controller, SiteRowActions actions, Options options, QWidget *parent)
    : RecordListView(siteListLook(options.showPagination), parent)
    , m_controller(controller)
    , m_actions(std::move(actions))
    , m_options(options)
{
    setObjectName(u"siteTable"_s);
    // The model's callback keeps its own weak pointer, so a controller destroyed earlier yields no
    // name instead of a dangling call.
    const QPointer<SiteController> names = controller;
    m_model = new SiteTableModel(
        [names](const QString &customerId) -> std::optional<QString> {
            const auto customer = names ? names->customerFor(customerId) : std::nullopt;
            return customer ? std::optional<QString>(customer->name()) : std::nullopt;
        },
        this);
    m_view = tableView();
    m_view->setModel(m_model);
    setUpRecordTableView(m_view, kRowHeight);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    QHeaderView *header = m_view->horizontalHeader();
    header->setFixedHeight(kHeaderHeight);
    header->setSectionsClickable(m_options.sortable);
    header->setSortIndicatorShown(m_options.sortable);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(80);
    header->setStretchLastSection(false);
    // Interactive sections accept widths set from code; Stretch or ResizeToContents would override
    // them.
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Titles stand where their cells' text starts.
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starting widths, 944 in all; fitView() fits the columns again with every setRows() and on a
    // change of the table's width.
    header->resizeSection(SiteTableModel::Code, 104);
    header->resizeSection(SiteTableModel::Name, kMinNameWidth);
    header->resizeSection(SiteTableModel::Customer, 116);
    header->resizeSection(SiteTableModel::Type, 100);
    header->resizeSection(SiteTableModel::Location, 100);
    header->resizeSection(SiteTableModel::Contact, 112);
    header->resizeSection(SiteTableModel::Phone, 100);
    header->resizeSection(SiteTableModel::State, 92);
    header->resizeSection(SiteTableModel::Actions, 96);
    if (m_options.sortable) {
        driveSortHeader(
            header, this, m_controller, SiteTableModel::State, [this] { showSortIndicator(); });
    }
    // A click opens the details only in the name column; the row is looked up again because the
    // model may have no site for it.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const CustomerSite *site = m_model->rowAt(index.row());
        if (site && index.column() == SiteTableModel::Name && m_actions.details)
            m_actions.details(*site);
    });

    // A list made with showPagination off may have no bar, so it is tested here and in
    // refreshPagination().
    if (paginationBar())
        drivePaging(paginationBar(), this, m_controller);
    // No rows have been given yet, so the list starts with its empty text.
    showRows(false);
}

// The pool holds plain pointers; the cards are children of cardsPane() and Qt deletes them with
// it.
SiteTable::~SiteTable() = default;

void SiteTable::setRows(const QList<CustomerSite> &rows)
{
    // Stored first, since the refreshes below read m_rows and not the argument.
    m_rows = rows;
    refreshTable();
    refreshCards();
    refreshPagination();
    showRows(!m_rows.isEmpty());
}

void SiteTable::refreshTable()
{
    // The model must hold the new rows before the loop asks it for indexes and the cells get their
    // badges and menus.
    m_model->setRows(m_rows);
    for (int row = 0; row < m_rows.size(); ++row) {
        if (StateBadge *badge = badgeCell(m_model->index(row, SiteTableModel::State)))
            showSiteState(badge, m_rows[row]);

        // The callback keeps the row number, not the site: opened later, the menu acts on whatever
        // site that row then holds, and is emptied when the row no longer exists.
        ensureRowMenu(m_view, m_model->index(row, SiteTableModel::Actions), u"Tesis işlemleri"_s,
            this, [this, row](RowMenuButton *menu) {
                if (const CustomerSite *site = m_model->rowAt(row))
                    fillSiteMenu(menu, *site, m_actions);
                else
                    menu->clear();
            });
    }
    // Comes after the cells are filled, so the widths are fitted to the new content.
    fitView();
}

void SiteTable::fitView()
{
    // Codes, types, phones, badges and the menu are never cut; customers, places and contacts
    // are as wide as their cells while there is room; the name takes what is left, but never so
    // little that it cannot be read: below that the table scrolls sideways.
    using Fit = ColumnFit;
    // One rule per column in the order of SiteTableModel::Column, from Code to Actions. A column
    // added or moved there needs the same change here, or the rules shift to the wrong columns.
    const QList<ColumnRule> rules
        = { { Fit::Whole }, { Fit::Slack, kMinNameWidth }, { Fit::Text }, { Fit::Whole },
              { Fit::Text }, { Fit::Text }, { Fit::Whole }, { Fit::Whole }, { Fit::Whole } };
    // -1 stands for no sorted column.
    const int sorted = m_options.sortable ? m_view->horizontalHeader()->sortIndicatorSection() : -1;
    const int total = fitColumnsToContent(m_view, rules, sorted);
    // The last argument says whether the columns overflow: 900 of columns in 860 of contents is
    // true, 850 is false.
    holdTableHeight(m_view, kHeaderHeight, kRowHeight, m_model->rowCount(),
        total > m_view->contentsRect().width());
}

void SiteTable::refreshCards()
{
    // The factory makes a card for this table; cards already in m_cardPool can be filled again
    // through show().
    showPooledCards(
        m_cardPool, cardsLayout(), m_rows, [this] { return new Card(this, cardsPane()); });
}

void SiteTable::refreshPagination()
{
    // Before the early return, so that a list without a pagination bar still updates its sort
    // arrow.
    showSortIndicator();
    if (!paginationBar() || !m_controller)
        return;
    showPaging(paginationBar(), *m_controller, u"tesis"_s);
}

void SiteTable::showSortIndicator()
{
    if (!m_options.sortable || !m_controller)
        return;
    // The sort field goes over as its plain integer value with no mapping in between, so
    // renumbering that enum changes which column is asked for.
    showSortArrow(int(m_controller->sortField()),
        m_controller->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace tavrino
