#pragma once

#include "core/utils/paged_list.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLabel;
class QToolButton;

namespace tavrino {

// The bar under a paged table: the range text ("1–10 / 42 müşteri") on the left and, on the
// right, "Sayfa başına" with the page sizes 10, 20 and 50, the previous-page button, the page
// text ("1 / 5") and the next-page button. Narrower than 390 it stacks the range above the
// controls. It holds no paging state: the owner sets every text and flag from its controller.
//
// Object names: "rangeLabel", "pageSizeCombo", "previousPageButton", "pageLabel", "nextPageButton".
class PaginationBar : public QWidget {
    Q_OBJECT

public:
    explicit PaginationBar(QWidget *parent = nullptr);

    static const QList<int> &pageSizes();

    // Shows a size without emitting pageSizeChosen; sizes other than 10, 20 and 50 are ignored.
    void setPageSize(int size);
    int pageSize() const;
    void setRangeText(const QString &text);
    QString rangeText() const;
    void setPageText(const QString &text);
    QString pageText() const;
    void setCanGoBack(bool enabled);
    void setCanGoForward(bool enabled);

Q_SIGNALS:
    // Only a choice of the user in the drop-down, never setPageSize.
    void pageSizeChosen(int size);
    void previousClicked();
    void nextClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_layout = nullptr;
    QLabel *m_range = nullptr;
    QComboBox *m_sizes = nullptr;
    QToolButton *m_previous = nullptr;
    QLabel *m_page = nullptr;
    QToolButton *m_next = nullptr;
};

// Hands the bar's choices to a paged list's controller (setPageSize, setPage) for as long as
// both the controller and `context` live.
template <typename Paged>
void drivePaging(PaginationBar *bar, QObject *context, QPointer<Paged> paged)
{
    QObject::connect(bar, &PaginationBar::pageSizeChosen, context, [paged](int size) {
        if (paged)
            paged->setPageSize(size);
    });
    QObject::connect(bar, &PaginationBar::previousClicked, context, [paged] {
        if (paged)
            paged->setPage(paged->page() - 1);
    });
    QObject::connect(bar, &PaginationBar::nextClicked, context, [paged] {
        if (paged)
            paged->setPage(paged->page() + 1);
    });
}

// Shows where a paged list stands (filteredCount, page, pageCount, pageSize), its records
// called `noun` in the range text.
template <typename Paged>
void showPaging(PaginationBar *bar, const Paged &paged, const QString &noun)
{
    const qsizetype count = paged.filteredCount();
    const int page = paged.page();
    const int pages = paged.pageCount();
    bar->setRangeText(paging::rangeText(count, page, paged.pageSize(), noun));
    bar->setPageText(paging::pageText(page, pages));
    bar->setPageSize(paged.pageSize());
    bar->setCanGoBack(page >= 1);
    bar->setCanGoForward(page + 1 < pages);
}

} // namespace tavrino
