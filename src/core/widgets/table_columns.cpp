#include "core/widgets/table_columns.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace tavrino {

namespace {

// The header sections' style: 11 of padding before the title (where the cells' text starts) and
// 8 after it, a semi-bold title and the arrow's box.
constexpr int kSectionPadding = 19;
constexpr int kSortArrowRoom = 24;
// Rounding in the text layout: a cell exactly as wide as its text may still be cut by one pixel.
constexpr int kCellSlack = 2;

} // namespace

int headerSectionMinimum(const QHeaderView *header, int section, bool sortable)
{
    // Measured in the weight the titles are drawn with; a lighter header font would give too small
    // a width.
    QFont font = header->font();
    font.setWeight(QFont::DemiBold);
    const QString title = header->model()
        ? header->model()->headerData(section, header->orientation()).toString()
        : QString();
    const int text = QFontMetrics(font).horizontalAdvance(title);
    return text + kSectionPadding + (sortable ? kSortArrowRoom : 0) + 2;
}

int fitColumns(QHeaderView *header, const QList<ColumnWidth> &columns, int available)
{
    QList<int> widths;
    int preferred = 0;
    int minimum = 0;
    int flexibleMinimum = 0;
    for (const ColumnWidth &column : columns) {
        const int least = std::max(column.minimum, 0);
        const int wanted = std::max(column.preferred, least);
        widths.append(column.flexible ? least : wanted);
        if (column.flexible) {
            flexibleMinimum += least;
        } else {
            preferred += wanted;
            minimum += least;
        }
    }
    const int room = available - flexibleMinimum;
    if (room < preferred) {
        // Each fixed column gives up the same share of what it could spare, the rest by one.
        int deficit = std::min(preferred - room, preferred - minimum);
        while (deficit > 0) {
            int giving = 0;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (!columns[i].flexible && widths[i] > columns[i].minimum)
                    ++giving;
            }
            if (giving == 0)
                break;
            const int share = std::max(1, deficit / giving);
            for (qsizetype i = 0; i < columns.size() && deficit > 0; ++i) {
                if (columns[i].flexible)
                    continue;
                const int cut = std::min({ share, widths[i] - columns[i].minimum, deficit });
                widths[i] -= cut;
                deficit -= cut;
            }
        }
    }
    int used = 0;
    int flexible = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].flexible)
            ++flexible;
        else
            used += widths[i];
    }
    // Flexible columns share what is left; the first takes the odd pixels.
    int left = available - used;
    for (qsizetype i = 0; i < columns.size() && flexible > 0; ++i) {
        if (!columns[i].flexible)
            continue;
        const int share = left / flexible + (left % flexible);
        widths[i] = std::max(columns[i].minimum, share);
        left -= share;
        flexible = 0;
        for (qsizetype j = i + 1; j < columns.size(); ++j)
            flexible += columns[j].flexible ? 1 : 0;
    }
    int total = 0;
    for (qsizetype i = 0; i < columns.size(); ++i)
        total += widths[i];
    // A table view hears of each resized section through the header's signal, and of a changed
    // row count from its model, and lays itself out on a zero timer each time, then repaints
    // itself whole: a second full repaint after the one new rows already asked for. With the
    // signal held, the view is laid out here, once, for both.
    auto *view = qobject_cast<QAbstractItemView *>(header->parentWidget());
    {
        const QSignalBlocker quiet(view ? header : nullptr);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (header->sectionSize(int(i)) != widths[i])
                header->resizeSection(int(i), widths[i]);
        }
    }
    if (view)
        view->doItemsLayout();
    return total;
}

int CellTextWidths::find(int column, const QString &fontKey, const QString &text) const
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].fontKey != fontKey)
        return -1;
    return m_columns[column].widths.value(text, -1);
}

void CellTextWidths::remember(int column, const QString &fontKey, const QString &text, int width)
{
    if (column < 0)
        return;
    if (column >= m_columns.size())
        m_columns.resize(column + 1);
    Column &entry = m_columns[column];
    // A column whose cells change font (or that outgrew the limit) starts again.
    if (entry.fontKey != fontKey || entry.widths.size() >= m_limit) {
        entry.widths.clear();
        entry.fontKey = fontKey;
    }
    entry.widths.insert(text, width);
}

int columnContentWidth(const QTableView *view, int column, CellTextWidths *known)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return 0;
    // Fonts and paddings come from the style sheet, which applies at polish.
    const_cast<QTableView *>(view)->ensurePolished();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.textElideMode = view->textElideMode();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    int widest = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        const QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
        if (QWidget *cell = view->indexWidget(index)) {
            // A cell widget (badge, menu) stands inside the cell's padding, as an editor does;
            // the delegate's size of the cell without text is that padding.
            cell->ensurePolished();
            const int padding = delegate ? delegate->sizeHint(option, index).width() : 0;
            widest = std::max(widest, cell->sizeHint().width() + padding);
            continue;
        }
        if (!delegate)
            continue;
        const QString text = model->data(index, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // The text's layout decides a plain cell's width: its font, wrapping and the padding.
        const bool plain = known && !model->data(index, Qt::DecorationRole).isValid()
            && !model->data(index, Qt::CheckStateRole).isValid()
            && !model->data(index, Qt::SizeHintRole).isValid();
        QString fontKey;
        if (plain) {
            const QVariant font = model->data(index, Qt::FontRole);
            fontKey = (font.isValid() ? font.value<QFont>() : option.font).key()
                + (view->wordWrap() ? u'w' : u'-');
            const int width = known->find(column, fontKey, text);
            if (width >= 0) {
                widest = std::max(widest, width);
                continue;
            }
        }
        const int width = delegate->sizeHint(option, index).width() + kCellSlack;
        if (plain)
            known->remember(column, fontKey, text, width);
        widest = std::max(widest, width);
    }
    return widest;
}

int fitColumnsToContent(
    QTableView *view, const QList<ColumnRule> &rules, int sorted, CellTextWidths *known)
{
    QHeaderView *header = view->horizontalHeader();
    QList<ColumnWidth> columns;
    columns.reserve(rules.size());
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const int section = int(i);
        const ColumnRule &rule = rules[i];
        const int title = headerSectionMinimum(header, section, section == sorted);
        // The header never makes a section narrower than its own minimum.
        const int least = std::max({ title, rule.least, header->minimumSectionSize() });
        switch (rule.fit) {
        case ColumnFit::Whole: {
            const int whole = std::max(least, columnContentWidth(view, section, known));
            columns.append(ColumnWidth { whole, whole, false });
            break;
        }
        case ColumnFit::Text: {
            const int wanted = columnContentWidth(view, section, known);
            columns.append(ColumnWidth { std::max(least, wanted), least, false });
            break;
        }
        case ColumnFit::Slack:
            columns.append(ColumnWidth { 0, least, true });
            break;
        }
    }
    // The view's own width: its viewport follows only after the view's resize event.
    return fitColumns(header, columns, view->contentsRect().width());
}

} // namespace tavrino
