#pragma once

#include "core/utils/sort_orders.h"

#include <QByteArray>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <initializer_list>
#include <span>
#include <vector>

namespace tavrino {

// The folded search texts of a list, a fixed number of fields per row, stored compactly: every
// row's fields folded (normalizeSearchText) and laid end to end in one shared buffer, one byte a
// character when the folded row fits Latin-1 (almost every Turkish text does once folded), two
// bytes otherwise. Rows are appended page by page or replaced one at a time; a search runs over
// the buffer without touching the records.
class FoldedKeys {
public:
    explicit FoldedKeys(int fieldCount = 1);

    int fieldCount() const { return m_fieldCount; }
    qsizetype size() const { return qsizetype(m_rows.size()); }
    void clear();
    void reserve(qsizetype rows, qsizetype charactersPerRow);
    // Gives back what the buffers hold beyond their rows, after a whole list was added.
    void squeeze();

    // Folds the row's fields (exactly fieldCount of them) and adds or replaces that row.
    void append(std::initializer_list<QStringView> fields);
    void replace(qsizetype row, std::initializer_list<QStringView> fields);
    void append(std::span<const QStringView> fields);
    void replace(qsizetype row, std::span<const QStringView> fields);
    // Adds every row of `part` (the same field count), folded already: a list folded in parts on
    // several threads is joined this way.
    void appendRows(const FoldedKeys &part);

    // The folded text of one field.
    QString field(qsizetype row, int field) const;
    // Orders two rows by one folded field, by UTF-16 code units as compareTurkish does.
    int compareField(qsizetype a, qsizetype b, int field) const;
    // The field's SortKey, consistent with compareField.
    SortKey sortKey(qsizetype row, int field) const;

    // A folded query, prepared once for a whole pass over the rows.
    class Query {
    public:
        explicit Query(const QString &folded);
        bool isEmpty() const { return m_text.isEmpty(); }

    private:
        friend class FoldedKeys;
        QString m_text;
        QByteArray m_latin1; // the query as Latin-1, when it is Latin-1 at all
        bool m_isLatin1 = false;
        bool m_spansFields = false; // holds the field separator: fields are searched one by one
        QStringMatcher m_matcher;
    };
    // Whether one of the row's folded fields contains the query; the empty query matches.
    bool matches(qsizetype row, const Query &query) const;

private:
    struct Row {
        quint32 start = 0; // in the narrow or the wide buffer
        bool wide = false;
    };
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    Span fieldSpan(qsizetype row, int field) const;
    Span rowSpan(qsizetype row) const;
    // Writes the row at the end of a buffer and records where its fields end.
    Row store(std::span<const QStringView> fields, quint32 *ends);
    void compactIfWasteful();

    int m_fieldCount;
    std::vector<Row> m_rows;
    std::vector<quint32> m_ends; // fieldCount per row: the end of each field in its buffer
    std::vector<char> m_narrow;
    std::vector<char16_t> m_wide;
    qsizetype m_unused = 0; // characters of replaced rows still in the buffers
};

} // namespace tavrino
