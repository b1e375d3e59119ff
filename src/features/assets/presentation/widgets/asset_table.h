#pragma once

#include "core/widgets/record_list_view.h"
#include "core/widgets/table_columns.h"
#include "features/assets/presentation/widgets/asset_row_actions.h"
#include "features/assets/presentation/widgets/asset_table_model.h"

#include <QPointer>

#include <vector>

namespace tavrino {

class AssetController;

// The shown page of devices: a table from 1040 wide (scrolling sideways when it must), one card
// per device below that, the empty texts when nothing matches, and the pagination bar under them.
// Redraws in place from the controller; sorting and paging go through it.
//
// Object names: "assetTableView", "assetCards", "assetCard", "assetEmptyState", "paginationBar"
// (with its own parts), "rowMenuButton" on each row and card.
class AssetTable : public RecordListView {
    Q_OBJECT

public:
    static constexpr int kTableFrom = 1040;

    AssetTable(AssetController *controller, AssetRowActions actions, QWidget *parent = nullptr);
    ~AssetTable() override;

    void refresh();

protected:
    void tableWidthChanged() override { fitView(); }
    void cardsModeChanged() override { refresh(); }

private:
    class Card;
    QList<AssetRow> currentRows() const;
    void refreshTable(const QList<AssetRow> &rows);
    void refreshCards(const QList<AssetRow> &rows);
    void refreshPagination();
    void showSortIndicator();
    void fitView();

    QPointer<AssetController> m_controller;
    AssetRowActions m_actions;
    AssetTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    CellTextWidths m_textWidths;
    std::vector<Card *> m_cardPool;
};

} // namespace tavrino
