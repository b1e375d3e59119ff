#pragma once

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

} // namespace tavrino
