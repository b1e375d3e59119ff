#pragma once

#include <QHeaderView>
#include <QPointer>

#include <functional>

namespace tavrino {

// Sorting is the controller's (sortBy, sortField, sortAscending), never the view's: a click on
// one of the titles 0 … `lastSortable` sorts through the controller; a click on a later title
// calls `showIndicator`, since the header has moved its arrow there by itself.
template <typename Sorted>
void driveSortHeader(QHeaderView *header, QObject *context, QPointer<Sorted> sorted,
    int lastSortable, std::function<void()> showIndicator)
{
    QObject::connect(header, &QHeaderView::sectionClicked, context,
        [sorted, lastSortable, showIndicator = std::move(showIndicator)](int section) {
            if (!sorted)
                return;
            using Field = decltype(sorted->sortField());
            if (section >= 0 && section <= lastSortable)
                sorted->sortBy(Field(section));
            else
                showIndicator();
        });
}

} // namespace tavrino
