/*
 * Works out how narrow a header section may get and divides the available width among a table's
 * columns. fitColumns starts the fixed columns at their preferred widths, cuts them when the room
 * is short, gives the flexible columns the remainder and resizes the sections at the end.
 */
#include "core/widgets/table_columns.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace tavrino {

namespace {

// The header sections' style: 11 of padding before the title (where the cells' text starts) and
// 8 after it, a semi-bold title and the arrow's box.
constexpr int kSectionPadding = 19;
constexpr int kSortArrowRoom = 24;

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
            // At least 1, since a deficit smaller than the number of giving columns would divide
            // to 0 and the loop would not end.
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
        // With 100 left for three flexible columns the first gets 33 + 1, and the remaining 66
        // give 33 to each of the others.
        const int share = left / flexible + (left % flexible);
        widths[i] = std::max(columns[i].minimum, share);
        left -= share;
        flexible = 0;
        for (qsizetype j = i + 1; j < columns.size(); ++j)
            flexible += columns[j].flexible ? 1 : 0;
    }
    int total = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        header->resizeSection(int(i), widths[i]);
        total += widths[i];
    }
    return total;
}

} // namespace tavrino
