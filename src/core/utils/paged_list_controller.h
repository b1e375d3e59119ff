#pragma once

#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/list_notifier.h"
#include "core/utils/memo.h"
#include "core/utils/paged_list.h"
#include "core/utils/turkish_text.h"
#include "core/utils/write_outcome.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

namespace tavrino {

// The view state that every list controller shares, and the rules it follows: the search text as
// typed, the area's filters, a sort column and direction, the page and its size (10, 20 or 50), a
// loading flag and the last load failure. Setting the search text, a filter or the page size
// returns to the first page; sorting keeps the page; a change of the records or of what the rows
// depend on holds the page within the page count. The filtered rows are computed once per change,
// the summary once per change of the records. When loads overlap only the newest one's answer is
// taken.
//
// An area derives its controller from it and gives its load and the two computations:
//     QCoro::Task<void> load();             reads the whole list (beginLoad … endLoad)
//     std::vector<int> queryRows() const;   positions of the records that pass, in display order
//     Summary computeSummary() const;       over the whole list
// states its typed filter setters through changeFilters, and sends its writes through sendWrite.
template <typename Filters, typename SortField, typename Summary>
class PagedListController : public ListNotifier {
public:
    const QString &searchQuery() const { return m_searchQuery; }
    SortField sortField() const { return m_sortField; }
    bool sortAscending() const { return m_sortAscending; }
    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    qsizetype filteredCount() const { return qsizetype(rows().size()); }
    int pageCount() const { return paging::pageCount(filteredCount(), m_pageSize); }
    Summary summary() const
    {
        checkDerived();
        return m_summary.get([this] { return computeSummary(); });
    }

    // Reads the whole list. A failure is kept in errorMessage, never raised.
    virtual QCoro::Task<void> load() = 0;

    // Returns to the first page.
    void setSearchQuery(const QString &text)
    {
        m_searchQuery = text;
        viewChangedToFirstPage();
    }
    // The same column again flips the direction; another one sorts ascending. The page stays.
    void sortBy(SortField field)
    {
        paging::toggleSort(m_sortField, m_sortAscending, field);
        m_rows.reset();
        notifyView();
    }
    // Held within 0 … pageCount − 1.
    void setPage(int page)
    {
        m_page = paging::clampPage(page, pageCount());
        notifyView();
    }
    // Only 10, 20 and 50; any other size is refused (false) and changes nothing.
    bool setPageSize(int size)
    {
        if (!paging::choosePageSize(size, m_pageSize, m_page))
            return false;
        notifyView();
        return true;
    }

protected:
    explicit PagedListController(SortField initialSort, QObject *parent = nullptr)
        : ListNotifier(parent)
        , m_sortField(initialSort)
    {
    }

    virtual std::vector<int> queryRows() const = 0;
    virtual Summary computeSummary() const = 0;
    // Asked before the rows or the summary are read: a controller whose rows depend on more than
    // its records (the day, a linked list) forgets them here when that changed.
    virtual void checkDerived() const { }

    const Filters &filters() const { return m_filters; }
    // `change(filters)` sets one filter (or more); then the first page.
    template <typename Change> void changeFilters(Change change)
    {
        change(m_filters);
        viewChangedToFirstPage();
    }
    // The search text, trimmed and folded: what the list index searches for.
    QString foldedSearchText() const { return normalizeSearchText(m_searchQuery.trimmed()); }

    // Positions of the filtered records in display order.
    const std::vector<int> &rows() const
    {
        checkDerived();
        return m_rows.get([this] { return queryRows(); });
    }
    template <typename T> QList<T> pickRows(const QList<T> &all) const
    {
        return indexed_rows::pick(all, rows());
    }
    template <typename T> QList<T> pickPage(const QList<T> &all) const
    {
        return indexed_rows::pickPage(all, rows(), m_page, m_pageSize);
    }

    // What the rows depend on changed, not the records: they are computed again on the next read.
    void forgetRows() const { m_rows.reset(); }
    void forgetSummary() const { m_summary.reset(); }
    void clampPage() { m_page = paging::clampPage(m_page, pageCount()); }

    enum class PageAfter { clamped, first };
    // The records changed: rows and summary are computed again, the page is held within the page
    // count (or back to the first), and listChanged() and changed() follow.
    void takeListChange(PageAfter page = PageAfter::clamped)
    {
        m_rows.reset();
        m_summary.reset();
        if (page == PageAfter::first)
            m_page = 0;
        else
            clampPage();
        notifyList();
    }

    // Sends one write. A failure that may have reached the server reads the list again and is
    // raised, once that load has ended, as WriteOutcomeUnknownFailure, so that the same write is
    // never offered again on the list it was made on; any other failure passes on as it is.
    template <typename T> QCoro::Task<T> sendWrite(QCoro::Task<T> call)
    {
        const Lifetime alive(this);
        std::exception_ptr failure;
        std::optional<T> answer;
        try {
            answer = co_await std::move(call);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            T value = std::move(*answer);
            co_return value;
        }
        if (!mayHaveReachedServer(failure))
            std::rethrow_exception(failure);
        const QString cause = failureText(failure);
        if (alive) {
            QCoro::Task<void> reloading = load();
            co_await std::move(reloading);
        }
        throw WriteOutcomeUnknownFailure(cause);
    }

    // A load starts: the loading flag is set, the last failure cleared, and changed() follows.
    // Its ticket answers isNewestLoad while no later load has started.
    quint64 beginLoad()
    {
        const quint64 ticket = m_loads.begin();
        m_loading = true;
        m_errorMessage.reset();
        notifyView();
        return ticket;
    }
    bool isNewestLoad(quint64 ticket) const { return m_loads.isNewest(ticket); }
    // The newest load ended. `tookList`: its records were taken in (a list change); `failure`:
    // the text it keeps as errorMessage.
    void endLoad(bool tookList, std::optional<QString> failure)
    {
        m_loading = false;
        m_errorMessage = std::move(failure);
        if (tookList) {
            takeListChange();
        } else {
            notifyView();
        }
    }

private:
    void viewChangedToFirstPage()
    {
        m_page = 0;
        m_rows.reset();
        notifyView();
    }

    Filters m_filters {};
    QString m_searchQuery;
    SortField m_sortField;
    bool m_sortAscending = true;
    int m_page = 0;
    int m_pageSize = paging::kDefaultPageSize;
    bool m_loading = false;
    std::optional<QString> m_errorMessage;
    LoadTicket m_loads;
    mutable Memo<std::vector<int>> m_rows;
    mutable Memo<Summary> m_summary;
};

} // namespace tavrino
