/*
 * Draws the controller's current page of devices either as table rows or as pooled cards,
 * whichever form the base class reports as shown. Header clicks go to the controller rather than
 * to the view, and a later refresh() reads page, names and sort order back from it. One set of row
 * actions, held by the table, serves the name cells, the row menus and the cards. refresh() stops
 * when the controller is gone; the helpers it calls rely on that check and dereference the
 * controller directly.
 */
#include "features/assets/presentation/widgets/asset_table.h"

#include "core/theme/app_theme.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/plain_tool_tip.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kRowHeight = 52;
constexpr int kMinNameWidth = 200;

RecordListLook assetListLook()
{
    RecordListLook look;
    look.tableFrom = AssetTable::kTableFrom;
    look.viewName = u"assetTableView"_s;
    look.viewAccessibleName = u"Cihaz listesi"_s;
    look.cardsName = u"assetCards"_s;
    look.emptyName = u"assetEmptyState"_s;
    look.emptyTitle = u"Eşleşen cihaz bulunamadı"_s;
    look.emptyHint = u"Arama veya filtrelerinizi değiştirebilirsiniz."_s;
    return look;
}

// QLabel guesses the text format by default, so a device name containing HTML tags would be
// rendered as markup. With PlainText the characters appear as typed.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

} // namespace

// One device in the narrow layout; reused from a pool so that an open menu survives a redraw.
// Tapping the card does nothing: its menu opens the details.
class AssetTable::Card : public QFrame {
public:
    // Keeps a pointer to the table's own actions, not a copy, so it must not be used after the
    // table's members are gone.
    Card(const AssetRowActions *actions, QWidget *parent)
        : QFrame(parent)
        , m_actions(actions)
    {
        setObjectName(u"assetCard"_s);
        setCardStyle(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 8, 12);
        layout->setSpacing(6);
        auto *top = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        m_name = plainLabel({}, this);
        m_name->setObjectName(u"assetCardName"_s);
        AppTheme::light().applyTextStyle(m_name, TextStyle::TitleMedium);
        // Ignored takes the text's width out of the layout's calculation. Otherwise a long name
        // would widen the card, and the elided text set by elideName() would in turn change the
        // width it was measured from.
        m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_codeCategory = plainLabel({}, this);
        m_codeCategory->setObjectName(u"assetCardCode"_s);
        AppTheme::light().applyTextStyle(m_codeCategory, TextStyle::BodySmall);
        texts->addWidget(m_name);
        texts->addWidget(m_codeCategory);
        m_menu = new RowMenuButton(u"Cihaz işlemleri"_s, this);
        // The menu is filled when it is about to open, from the device shown last, so a card
        // reused for another device needs no menu update in show(). Before the first show() there
        // is no device and the menu is left as it is.
        connect(m_menu, &RowMenuButton::aboutToShowMenu, this, [this] {
            if (m_asset)
                fillAssetMenu(m_menu, *m_asset, *m_actions);
        });
        top->addLayout(texts, 1);
        top->addWidget(m_menu, 0, Qt::AlignTop);
        layout->addLayout(top);

        auto *items = new QWidget(this);
        m_items = new FlowLayout(items, 14, 6);
        m_items->setContentsMargins(0, 0, 0, 0);
        // show() reaches these labels by position: 0 customer, 1 site, 2 location, 3 IP address. A
        // change of order here must be repeated there.
        for (const char *name :
            { "assetCardCustomer", "assetCardSite", "assetCardLocation", "assetCardIp" }) {
            auto *label = plainLabel({}, items);
            label->setObjectName(QString::fromLatin1(name));
            AppTheme::light().applyTextStyle(label, TextStyle::BodySmall);
            m_items->addWidget(label);
            m_itemLabels.append(label);
        }
        m_badge = new StateBadge(items);
        m_items->addWidget(m_badge);
        layout->addWidget(items);
    }

    // Puts another device on the card, overwriting what the previous one left, visibility
    // included. This overload hides QWidget::show() by name within Card, so a call without
    // arguments through a Card pointer does not compile.
    void show(const AssetRow &row)
    {
        // The card keeps its own copy, because the row list built by refresh() is gone by the time
        // the menu opens.
        m_asset = row.asset;
        const Asset &asset = row.asset;
        m_fullName = screenText(asset.name());
        setAccessibleName(asset.name());
        elideName();
        setScreenText(m_codeCategory, asset.assetCode() + u" · "_s + asset.category().label);
        setScreenText(m_itemLabels[0], orDash(row.customerName));
        setScreenText(m_itemLabels[1], orDash(row.siteName));
        setScreenText(m_itemLabels[2], asset.physicalLocation());
        // Customer and site fall back to a dash, while an empty location or IP address hides its
        // label and leaves no gap in the flow.
        m_itemLabels[2]->setVisible(!asset.physicalLocation().isEmpty());
        setScreenText(m_itemLabels[3], asset.ipAddress());
        m_itemLabels[3]->setVisible(!asset.ipAddress().isEmpty());
        showAssetState(m_badge, asset);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        elideName();
    }

private:
    // The name stays on one line, cut with an ellipsis.
    void elideName()
    {
        // The label can be very narrow before the first layout, so at least 40 pixels are assumed.
        // The cut starts from m_fullName, not from the label's text; otherwise a name once
        // shortened would never grow back when the card widens.
        const int width = std::max(40, m_name->width());
        const QString shown = m_name->fontMetrics().elidedText(m_fullName, Qt::ElideRight, width);
        m_name->setText(shown);
        // The tooltip exists only while the name is cut, and is removed once the full name fits.
        m_name->setToolTip(shown == m_fullName ? QString() : plainToolTip(m_fullName));
    }

    const AssetRowActions *m_actions;
    std::optional<Asset> m_asset;
    QString m_fullName;
    QLabel *m_name = nullptr;
    QLabel *m_codeCategory = nullptr;
    RowMenuButton *m_menu = nullptr;
    FlowLayout *m_items = nullptr;
    QList<QLabel *> m_itemLabels;
    StateBadge *m_badge = nullptr;
};

AssetTable::AssetTable(AssetController *controller, AssetRowActions actions, QWidget *parent)
    : RecordListView(assetListLook(), parent)
    , m_controller(controller)
    , m_actions(std::move(actions))
{
    setObjectName(u"assetTable"_s);
    m_model = new AssetTableModel(this);
    m_view = tableView();
    m_view->setModel(m_model);
    setUpRecordTableView(m_view, kRowHeight);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(70);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Titles stand where their cells' text starts.
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (!m_controller)
            return;
        // The field is -1 for columns without a sort, for example the IP address, and must be
        // tested before the cast to AssetSortField.
        const int field = AssetTableModel::sortFieldOf(section);
        if (field >= 0)
            m_controller->sortBy(AssetSortField(field));
        else
            showSortIndicator(); // the header moved its arrow to a column that sorts nothing
    });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const AssetRow *row = m_model->rowAt(index.row());
        // Of all the cells only the name opens the device, and only when an open action was
        // supplied.
        if (row && index.column() == AssetTableModel::Name && m_actions.open)
            m_actions.open(row->asset);
    });

    drivePaging(paginationBar(), this, m_controller);
    refresh();
}

AssetTable::~AssetTable() = default;

// Looks up site and customer for each device of the page. A failed lookup leaves the name empty,
// which both forms show as a dash. The caller must have checked the controller.
QList<AssetRow> AssetTable::currentRows() const
{
    QList<AssetRow> rows;
    const QList<Asset> assets = m_controller->currentPageAssets();
    rows.reserve(assets.size());
    for (const Asset &asset : assets) {
        // The row holds a copy of the device, so it stays usable after the controller's list
        // changes.
        AssetRow row { asset, {}, {} };
        if (const auto site = m_controller->siteFor(asset.siteId()))
            row.siteName = site->name();
        if (const auto customer = m_controller->customerForAsset(asset))
            row.customerName = customer->name();
        rows.append(std::move(row));
    }
    return rows;
}

void AssetTable::refresh()
{
    if (!m_controller)
        return;
    const QList<AssetRow> rows = currentRows();
    showRows(!rows.isEmpty());
    // Only the shown form is filled: the other one follows when the width switches.
    if (showsCards())
        refreshCards(rows);
    else
        refreshTable(rows);
    refreshPagination();
}

// The rows go into the model first, because the badge and menu steps need valid indexes for them.
void AssetTable::refreshTable(const QList<AssetRow> &rows)
{
    m_model->setRows(rows);
    for (int row = 0; row < rows.size(); ++row) {
        if (StateBadge *badge = badgeCell(m_model->index(row, AssetTableModel::Status)))
            showAssetState(badge, rows[row].asset);

        // The callback remembers the row number, not the device, and looks the device up when it
        // runs. After paging, row 3 therefore offers the actions of the device now in row 3; if
        // the page has become shorter, the menu is emptied.
        ensureRowMenu(m_view, m_model->index(row, AssetTableModel::Actions), u"Cihaz işlemleri"_s,
            this, [this, row](RowMenuButton *menu) {
                if (const AssetRow *shown = m_model->rowAt(row))
                    fillAssetMenu(menu, shown->asset, m_actions);
                else
                    menu->clear();
            });
    }
    fitView();
}

void AssetTable::fitView()
{
    // Codes, addresses, badges and the menu are never cut; the other texts are as wide as their
    // cells while there is room; the name takes what is left, but never so little that it cannot
    // be read: below that the table scrolls sideways.
    using Fit = ColumnFit;
    // One rule per column in the order of AssetTableModel::Column: code whole, name with the
    // slack, the five from category to location by text, then IP address, status and menu whole. A
    // new column needs its rule at the same position.
    const QList<ColumnRule> rules = { { Fit::Whole }, { Fit::Slack, kMinNameWidth }, { Fit::Text },
        { Fit::Text }, { Fit::Text }, { Fit::Text }, { Fit::Text }, { Fit::Whole }, { Fit::Whole },
        { Fit::Whole } };
    QHeaderView *header = m_view->horizontalHeader();
    const int total
        = fitColumnsToContent(m_view, rules, header->sortIndicatorSection(), &m_textWidths);
    // The last argument tells whether the columns overflow: a total of 1100 in a view 1040 wide
    // gives true, 1000 gives false.
    holdTableHeight(m_view, header->height(), kRowHeight, m_model->rowCount(),
        total > m_view->contentsRect().width());
}

void AssetTable::refreshCards(const QList<AssetRow> &rows)
{
    showPooledCards(
        m_cardPool, cardsLayout(), rows, [this] { return new Card(&m_actions, cardsPane()); });
}

void AssetTable::refreshPagination()
{
    showPaging(paginationBar(), *m_controller, u"cihaz"_s);
    showSortIndicator();
}

// Sets the header arrow from the controller's state, which also undoes the arrow the header moved
// by itself on a click. Callers must have checked the controller.
void AssetTable::showSortIndicator()
{
    showSortArrow(AssetTableModel::columnOf(int(m_controller->sortField())),
        m_controller->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace tavrino
