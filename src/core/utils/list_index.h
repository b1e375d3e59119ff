#pragma once

#include "core/utils/background.h"
#include "core/utils/folded_keys.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/remembered_searches.h"
#include "core/utils/sort_orders.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace tavrino {

// What a list query asks beyond the area's own filters.
struct ListQuery {
    QString foldedText; // trimmed, then folded; empty for no search
    int sortColumn = 0;
    bool ascending = true;
};

// A list with what searching, filtering and sorting need, computed once per record: the folded
// search texts, what the filters read of each record (its "row"), and the ascending order of
// every sort column, kept up to date as single records change or are added. A query then costs
// one pass over the list and no sort. Built off the user-interface thread after a load (it touches
// nothing shared), then moved in.
//
// An area describes its list by a `Columns` type:
//     using Record = …;  using Row = …;
//     static constexpr int kSearchFields = …, kSortColumns = …;
//     static std::array<QString, kSearchFields> searchTexts(const Record &);
//     Row rowOf(const Record &);                              what the filters read
//     compare(const ListIndex<Columns> &, int column, int a, int b) const;
//         the column's order of records a and b: three-way (int) or "less" (bool)
//     SortKey sortKey(const ListIndex<Columns> &, int column, int row) const;   optional, see
//         SortKey; spares most comparisons when a whole order is built
//     static quint32 idHash(const Record &);                  optional: idHashes() keeps one
//         per record (core/utils/id_hash.h), for lists that others look records up in by id
// A Columns object may keep tables of its own (ranks of texts, links into another list); the
// index owns it and hands it out through columns().
template <typename Columns> class ListIndex {
public:
    using Record = typename Columns::Record;
    using Row = typename Columns::Row;
    // Threads that build one index side by side: as many as the device table has sort columns.
    // The scratch memory each of them frees stays in a heap of its own until the load that built
    // the index gives the freed heap back (core/utils/heap_release.h).
    static constexpr int kMostThreads = 7;
    static constexpr bool kHashesIds = requires(const Record &record) { Columns::idHash(record); };

    ListIndex()
        : m_keys(Columns::kSearchFields)
        , m_orders(Columns::kSortColumns)
    {
    }
    explicit ListIndex(QList<Record> records, Columns columns = {})
        : ListIndex()
    {
        m_columns = std::move(columns);
        reset(std::move(records));
    }

    // The whole list becomes `records`; every order is built again on first use.
    void reset(QList<Record> records)
    {
        startOver(std::move(records));
        m_keys.reserve(m_records.size(), foldedCharactersPerRecord());
        m_rows.reserve(size_t(m_records.size()));
        for (const Record &record : std::as_const(m_records)) {
            foldTexts(record, -1);
            m_rows.push_back(m_columns.rowOf(record));
        }
        if constexpr (kHashesIds) {
            m_idHashes.reserve(size_t(m_records.size()));
            for (const Record &record : std::as_const(m_records))
                m_idHashes.push_back(Columns::idHash(record));
        }
        m_keys.squeeze();
    }
    // The same for a long list, built off the user-interface thread: the texts are folded in
    // parts side by side on the thread pool while the calling
    // thread makes the rows in list order (rowOf may keep tables of its own), and the parts are
    // then joined in order.
    void resetInParallel(QList<Record> records)
    {
        constexpr qsizetype kRecordsPerPart = 8192;
        constexpr int kMostParts = kMostThreads - 1;
        const qsizetype count = records.size();
        const int parts
            = int(std::min<qsizetype>(kMostParts, (count + kRecordsPerPart - 1) / kRecordsPerPart));
        if (parts < 2) {
            reset(std::move(records));
            return;
        }
        startOver(std::move(records));
        const qsizetype perRecord = foldedCharactersPerRecord();
        auto folded = std::vector<FoldedKeys>(size_t(parts), FoldedKeys(Columns::kSearchFields));
        m_rows.reserve(size_t(count));
        if constexpr (kHashesIds)
            m_idHashes.resize(size_t(count));
        // Part 0 makes the rows, part p > 0 folds the p-th share of the records.
        const auto work = [&](int part) {
            if (part == 0) {
                for (const Record &record : std::as_const(m_records))
                    m_rows.push_back(m_columns.rowOf(record));
                return;
            }
            const qsizetype begin = count * (part - 1) / parts;
            const qsizetype end = count * part / parts;
            FoldedKeys &keys = folded[size_t(part - 1)];
            keys.reserve(end - begin, perRecord);
            for (qsizetype i = begin; i < end; ++i)
                foldInto(keys, m_records.at(i), -1);
            if constexpr (kHashesIds) {
                for (qsizetype i = begin; i < end; ++i)
                    m_idHashes[size_t(i)] = Columns::idHash(m_records.at(i));
            }
        };
        runInParallel(parts + 1, work, parts + 1);
        m_keys.reserve(count, perRecord);
        for (FoldedKeys &part : folded) {
            m_keys.appendRows(part);
            part.clear();
        }
        m_keys.squeeze();
    }

    // Sorts every column now, so that no later click or keystroke has to.
    void buildAllOrders() { m_orders.buildAll(int(m_records.size()), comparison(), keys()); }
    // The same with the columns sorted side by side on the thread pool (see
    // SortOrders::buildAllInParallel for what the columns must allow).
    void buildAllOrdersInParallel()
    {
        m_orders.buildAllInParallel(int(m_records.size()), comparison(), keys(),
            [](int count, const auto &work) { runInParallel(count, work, kMostThreads); });
    }

    void append(const Record &record)
    {
        m_records.append(record);
        m_searches.forget();
        foldTexts(record, -1);
        m_rows.push_back(m_columns.rowOf(record));
        if constexpr (kHashesIds)
            m_idHashes.push_back(Columns::idHash(record));
        m_orders.rowAppended(int(m_records.size() - 1), comparison());
    }
    void replace(qsizetype position, const Record &record)
    {
        m_records[position] = record;
        m_searches.forget();
        foldTexts(record, position);
        m_rows[size_t(position)] = m_columns.rowOf(record);
        if constexpr (kHashesIds)
            m_idHashes[size_t(position)] = Columns::idHash(record);
        m_orders.rowChanged(int(position), comparison());
    }
    // The position of the first record with this id, or −1.
    qsizetype positionOf(const QString &id) const
    {
        return indexed_rows::positionOfId(m_records, id);
    }

    // What a column sorts by changed for many records at once (a linked list changed).
    void resetOrder(int column) { m_orders.reset(column); }
    // The rows are made again from the records (what rowOf reads beside them changed).
    void remakeRows()
    {
        // at(), not operator[]: a list shared with other holders stays shared.
        for (qsizetype i = 0; i < m_records.size(); ++i)
            m_rows[size_t(i)] = m_columns.rowOf(m_records.at(i));
    }

    const QList<Record> &records() const { return m_records; }
    qsizetype size() const { return m_records.size(); }
    const Row &row(qsizetype position) const { return m_rows[size_t(position)]; }
    const std::vector<Row> &rows() const { return m_rows; }
    // The folded search texts, kSearchFields per record in the order of searchTexts.
    const FoldedKeys &foldedTexts() const { return m_keys; }
    // The hash of each record's id in list order, for lists whose Columns give
    //     static quint32 idHash(const Record &);   (core/utils/id_hash.h)
    // and empty for the others.
    const std::vector<quint32> &idHashes() const { return m_idHashes; }
    const Columns &columns() const { return m_columns; }
    Columns &columns() { return m_columns; }

    // Positions of the records that pass, in display order. `passes(row, position)` is the area's
    // filters; with a search text, a record passes when one of its search texts holds it or when
    // `alsoMatches(row, position)` says so (a linked record's name, say). Records are tested in
    // list order, which walks the folded texts front to back, and only then taken in display
    // order. The rows that hold a search text are remembered for the last few texts (see
    // RememberedSearches), so a query is asked on the thread that owns the index.
    template <typename Passes, typename AlsoMatches>
    std::vector<int> filter(const ListQuery &query, Passes passes, AlsoMatches alsoMatches) const
    {
        const std::vector<int> &order
            = m_orders.order(query.sortColumn, int(m_records.size()), comparison(), keys());
        const bool searching = !query.foldedText.isEmpty();
        const RememberedSearches::Rows *holding
            = searching ? &m_searches.matching(m_keys, query.foldedText) : nullptr;
        std::vector<char> passing(order.size());
        for (size_t i = 0; i < passing.size(); ++i) {
            const Row &row = m_rows[i];
            const int position = int(i);
            passing[i] = passes(row, position)
                && (!searching || RememberedSearches::holds(*holding, qsizetype(i))
                    || alsoMatches(row, position));
        }
        return indexed_rows::passingInOrder(order, passing, query.ascending);
    }
    template <typename Passes> std::vector<int> filter(const ListQuery &query, Passes passes) const
    {
        return filter(query, passes, [](const Row &, int) { return false; });
    }

private:
    void startOver(QList<Record> records)
    {
        m_records = std::move(records);
        m_keys.clear();
        m_rows.clear();
        m_orders.clear();
        m_idHashes.clear();
        m_searches.forget();
    }
    // Folding never lengthens a text: the lengths of a sample of records and the separators, with
    // an eighth more for longer records later on, size the buffer (it grows if that is not enough,
    // and is trimmed at the end).
    qsizetype foldedCharactersPerRecord() const
    {
        const qsizetype sample = std::min<qsizetype>(m_records.size(), 256);
        qsizetype characters = 0;
        for (qsizetype i = 0; i < sample; ++i) {
            for (const QString &text : Columns::searchTexts(m_records.at(i)))
                characters += text.size();
            characters += Columns::kSearchFields - 1;
        }
        return sample > 0 ? (characters * 9 / 8 + sample - 1) / sample : 0;
    }
    static void foldInto(FoldedKeys &keys, const Record &record, qsizetype position)
    {
        const std::array<QString, Columns::kSearchFields> texts = Columns::searchTexts(record);
        std::array<QStringView, Columns::kSearchFields> views;
        std::copy(texts.begin(), texts.end(), views.begin());
        if (position < 0)
            keys.append(std::span<const QStringView>(views));
        else
            keys.replace(position, std::span<const QStringView>(views));
    }
    void foldTexts(const Record &record, qsizetype position) { foldInto(m_keys, record, position); }
    auto comparison() const
    {
        return [this](int column, int a, int b) { return m_columns.compare(*this, column, a, b); };
    }
    auto keys() const
    {
        return [this](int column, int row) {
            if constexpr (requires { m_columns.sortKey(*this, column, row); }) {
                return m_columns.sortKey(*this, column, row);
            } else {
                // Columns without sort keys: `this` stays captured for the branch above, which
                // clang counts as unused here.
                static_cast<void>(m_columns);
                return SortKey {};
            }
        };
    }

    QList<Record> m_records;
    FoldedKeys m_keys;
    std::vector<Row> m_rows;
    std::vector<quint32> m_idHashes; // when kHashesIds
    Columns m_columns;
    mutable SortOrders m_orders;
    mutable RememberedSearches m_searches;
};

} // namespace tavrino
