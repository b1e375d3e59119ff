#pragma once

#include "features/assets/presentation/widgets/asset_row_actions.h"
#include "features/assets/presentation/widgets/asset_table_model.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace tavrino {

class AssetController;
class PaginationBar;

// The shown page of devices: a table from 1040 wide (scrolling sideways when it must), one card
// per device below that, the empty texts when nothing matches, and the pagination bar under them.
// Redraws in place from the controller; sorting and paging go through it.
//
// Object names: "assetTableView", "assetCards", "assetCard", "assetEmptyState", "paginationBar"
// (with its own parts), "rowMenuButton" on each row and card.
class AssetTable : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTableFrom = 1040;

    AssetTable(AssetController *controller, AssetRowActions actions, QWidget *parent = nullptr);
    ~AssetTable() override;

    void refresh();
    QTableView *tableView() const { return m_view; }
    bool showsCards() const { return m_cardsMode; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Card;
    QList<AssetRow> currentRows() const;
    void refreshTable(const QList<AssetRow> &rows);
    void refreshCards(const QList<AssetRow> &rows);
    void refreshPagination();
    void showSortIndicator();
    void fitView();
    void setCardsMode(bool cards);

    QPointer<AssetController> m_controller;
    AssetRowActions m_actions;
    AssetTableModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_view = nullptr;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    std::vector<Card *> m_cardPool;
    QWidget *m_empty = nullptr;
    PaginationBar *m_pagination = nullptr;
    bool m_cardsMode = false;
};

} // namespace tavrino
