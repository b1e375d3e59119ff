#pragma once

#include "core/widgets/record_list_view.h"
#include "features/sites/presentation/widgets/site_row_actions.h"

#include <QPointer>

#include <vector>

namespace tavrino {

class SiteController;
class SiteTableModel;

// A list of sites: a table from 850 wide, one card per site below that, the empty texts when
// there is none, and optionally the pagination bar of the controller under them. Shows the rows
// it is given in their order; with `sortable` its headers show and change the controller's sort.
// Holds no state of its own: the screen redraws it on every change of the controller.
//
// Object names: "siteTableView", "siteCards", "siteCard", "siteEmptyState", "paginationBar"
// (with its own parts), "rowMenuButton" on each row and card.
class SiteTable : public RecordListView {
    Q_OBJECT

public:
    struct Options {
        bool showPagination = true;
        bool sortable = true;
    };
    SiteTable(SiteController *controller, SiteRowActions actions, Options options,
        QWidget *parent = nullptr);
    ~SiteTable() override;

    void setRows(const QList<CustomerSite> &rows);

protected:
    void tableWidthChanged() override { fitView(); }

private:
    class Card;
    void refreshTable();
    void refreshCards();
    void refreshPagination();
    void showSortIndicator();
    void fitView();

    QPointer<SiteController> m_controller;
    SiteRowActions m_actions;
    Options m_options;
    QList<CustomerSite> m_rows;
    SiteTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    std::vector<Card *> m_cardPool;
};

} // namespace tavrino
