#pragma once

#include "core/widgets/list_state_stack.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QFrame;
class QLabel;
class QLayout;
class QVBoxLayout;

namespace tavrino {

// What a list page tells its frame: its names, its measures and its heading's texts.
struct ListPageLook {
    QString scrollName;
    // Empty: the column has no name.
    QString columnName;
    QString listCardName;
    int maxContentWidth = 1500;
    QMargins margins { 24, 24, 24, 24 };
    int spacing = 16;
    // The heading's texts and actions stand side by side from this width of the column's
    // content on, the actions under the texts below it.
    int headingSideBySideFrom = 490;
    // Between the texts and the actions; negative for the style's.
    int headingSpacing = -1;
    QString title;
    // Empty: the title has no name.
    QString titleName;
    QString subtitle;
    ListStateNames stateNames;
    ListErrorIcon errorIcon;
};

// The frame of a list destination: a scrolling column of at most `maxContentWidth` with the
// heading (title, subtitle and the page's actions), what the page puts above the list (notices,
// summary cards), and the list card (the filter bar over a rule, then a spinner while the list
// loads, the load failure with "Yeniden dene", or the list). A list page derives from it.
class ListPageFrame : public QWidget {
    Q_OBJECT

public:
    explicit ListPageFrame(const ListPageLook &look, QWidget *parent = nullptr);
    ~ListPageFrame() override;

Q_SIGNALS:
    // "Yeniden dene" of the load failure.
    void retryClicked();

protected:
    // The parent of what the page puts into its heading, above the list and into the list card.
    QWidget *heading() const { return m_heading; }
    QWidget *column() const { return m_column; }
    QFrame *listCard() const;
    QWidget *listParent() const { return m_listState; }

    void addHeadingAction(QWidget *action, Qt::Alignment alignment);
    void addHeadingActions(QLayout *actions);
    // Between the heading and the list card, in the order of the calls.
    void addAboveList(QWidget *widget);
    void setFilterBar(QWidget *filterBar);
    void setList(QWidget *list);

    // The spinner while loading, else the failure's text with "Yeniden dene", else the list,
    // redrawn first by `redrawList`.
    void showListState(bool loading, const std::optional<QString> &error,
        const std::function<void()> &redrawList = {});

    QVBoxLayout *columnLayout() const { return m_columnLayout; }
    QLabel *titleLabel() const { return m_title; }
    bool headingSideBySide() const;

    // Lays the heading out for the page's width (under the column's current side margins).
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_maxContentWidth;
    int m_headingSideBySideFrom;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QWidget *m_heading = nullptr;
    QBoxLayout *m_headingLayout = nullptr;
    QLabel *m_title = nullptr;
    QFrame *m_card = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    ListStateStack *m_listState = nullptr;
};

} // namespace tavrino
