/*
 * Stores the folded search text of many rows, each with the same number of fields, in two shared
 * buffers: one byte per character for rows within Latin-1, 16 bits for the others. A row keeps its
 * start and its buffer, m_ends keeps the absolute end of each field, and searches and comparisons
 * work on spans derived from these. Replacing a row appends its new text and leaves the old as
 * dead space, counted in m_unused, until a compaction rewrites both buffers. Positions are 32-bit,
 * which bounds the size of each buffer.
 */
#include "core/utils/folded_keys.h"

#include "core/utils/turkish_text.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tavrino {

namespace {

// Stands between two fields of a row. It is a single unit in either buffer, so fieldSpan can step
// over it by adding one.
constexpr char16_t kSeparator = u'\u0001';

// normalizeSearchText for the characters that Turkish texts are made of, written straight into
// the narrow buffer. False for a character it does not know (the general folding then runs).
bool foldLatin1(QStringView text, std::vector<char> &out)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            out.push_back(char(c >= u'A' && c <= u'Z' ? c + 0x20 : c));
            continue;
        }
        switch (c) {
        case u'\u0130': // İ: lower case is i + U+0307, and the dot goes
        case u'\u0131': // ı
            out.push_back('i');
            continue;
        case u'\u015E': // Ş
        case u'\u015F':
            out.push_back('s');
            continue;
        case u'\u011E': // Ğ
        case u'\u011F':
            out.push_back('g');
            continue;
        case u'\u00DC': // Ü
        case u'\u00FC':
            out.push_back('u');
            continue;
        case u'\u00D6': // Ö
        case u'\u00F6':
            out.push_back('o');
            continue;
        case u'\u00C7': // Ç
        case u'\u00E7':
            out.push_back('c');
            continue;
        // Dropping the combining dot makes "I" followed by U+0307 fold to "i", just as the single
        // character İ does.
        case u'\u0307':
            continue;
        default:
            break;
        }
        // É (0xC9) becomes é (0xE9). The same step would turn × (0xD7) into ÷ (0xF7). Ü, Ö and Ç
        // were handled above and lose their marks instead.
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) { // Latin-1 capitals, × excepted
            out.push_back(char(c + 0x20));
            continue;
        }
        if (c <= 0xFF) { // already lower case or no letter
            out.push_back(char(c));
            continue;
        }
        // The characters pushed so far stay in `out`; store() cuts them off before it folds again.
        return false;
    }
    return true;
}

bool isLatin1(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

} // namespace

// At least one field, because rowSpan takes a row's end from its last field.
FoldedKeys::FoldedKeys(int fieldCount)
    : m_fieldCount(std::max(fieldCount, 1))
{
}

void FoldedKeys::clear()
{
    // Clearing keeps the vectors' capacity for the next filling; squeeze() is what asks for it to
    // be given back.
    m_rows.clear();
    m_ends.clear();
    m_narrow.clear();
    m_wide.clear();
    m_unused = 0;
}

void FoldedKeys::reserve(qsizetype rows, qsizetype charactersPerRow)
{
    m_rows.reserve(size_t(rows));
    m_ends.reserve(size_t(rows) * size_t(m_fieldCount));
    // Room is made in the narrow buffer only. `charactersPerRow` should include the separators,
    // one fewer than the fields.
    m_narrow.reserve(size_t(rows) * size_t(charactersPerRow));
}

void FoldedKeys::squeeze()
{
    const auto trim = [](auto &buffer) {
        // Shrinking may copy the whole buffer, so slack up to an eighth is left: with 800 elements
        // a capacity of 900 stays, one of 1000 is trimmed.
        if (buffer.capacity() - buffer.size() > buffer.size() / 8)
            buffer.shrink_to_fit();
    };
    trim(m_rows);
    trim(m_ends);
    trim(m_narrow);
    trim(m_wide);
}

// Appends the row's text to a buffer and writes the field ends to `ends`, which needs room for
// m_fieldCount values. With 10 bytes in the narrow buffer, "Ada" and "İzmir" are stored as "ada",
// separator, "izmir": the start is 10 and the ends are 13 and 19. The caller files the returned
// Row.
FoldedKeys::Row FoldedKeys::store(std::span<const QStringView> fields, quint32 *ends)
{
    Q_ASSERT(qsizetype(fields.size()) == m_fieldCount);
    Row row { quint32(m_narrow.size()), false };
    int f = 0;
    bool folded = true;
    for (const QStringView text : fields) {
        if (f > 0)
            m_narrow.push_back(char(kSeparator));
        if (!foldLatin1(text, m_narrow)) {
            folded = false;
            break;
        }
        ends[f++] = quint32(m_narrow.size());
    }
    if (folded)
        return row;

    // Some character needs the general folding: fold each field as a whole.
    m_narrow.resize(row.start);
    std::vector<QString> texts;
    texts.reserve(fields.size());
    for (const QStringView text : fields)
        texts.push_back(normalizeSearchText(text.toString()));
    // A row has one width flag for all its fields, so a single field beyond Latin-1 sends the
    // whole row to the wide buffer.
    const bool narrow = std::all_of(texts.begin(), texts.end(), isLatin1);
    row.wide = !narrow;
    row.start = quint32(narrow ? m_narrow.size() : m_wide.size());
    // Starts over at the first field, overwriting any ends that the abandoned first pass left.
    f = 0;
    for (const QString &text : texts) {
        if (narrow) {
            if (f > 0)
                m_narrow.push_back(char(kSeparator));
            for (const QChar c : text)
                m_narrow.push_back(char(c.unicode()));
            ends[f++] = quint32(m_narrow.size());
        } else {
            if (f > 0)
                m_wide.push_back(kSeparator);
            m_wide.insert(m_wide.end(), reinterpret_cast<const char16_t *>(text.utf16()),
                reinterpret_cast<const char16_t *>(text.utf16()) + text.size());
            ends[f++] = quint32(m_wide.size());
        }
    }
    return row;
}

void FoldedKeys::append(std::initializer_list<QStringView> fields)
{
    append(std::span<const QStringView>(fields.begin(), fields.size()));
}

void FoldedKeys::replace(qsizetype row, std::initializer_list<QStringView> fields)
{
    replace(row, std::span<const QStringView>(fields.begin(), fields.size()));
}

void FoldedKeys::append(std::span<const QStringView> fields)
{
    const size_t at = m_ends.size();
    m_ends.resize(at + size_t(m_fieldCount));
    // store() grows the text buffers but not m_ends, so the pointer into m_ends stays valid during
    // the call.
    m_rows.push_back(store(fields, &m_ends[at]));
}

// Adds the rows of `part` after the existing ones, shifting their positions by the size that the
// matching buffer had before: a wide row starting at 5 starts at 105 when 100 wide characters were
// here. `part` must be another object, as its rows are read while these grow.
void FoldedKeys::appendRows(const FoldedKeys &part)
{
    Q_ASSERT(part.m_fieldCount == m_fieldCount);
    const auto narrowBase = quint32(m_narrow.size());
    const auto wideBase = quint32(m_wide.size());
    const size_t fields = size_t(m_fieldCount);
    m_rows.reserve(m_rows.size() + part.m_rows.size());
    m_ends.reserve(m_ends.size() + part.m_ends.size());
    for (size_t r = 0; r < part.m_rows.size(); ++r) {
        const Row row = part.m_rows[r];
        const quint32 base = row.wide ? wideBase : narrowBase;
        m_rows.push_back({ row.start + base, row.wide });
        for (size_t f = 0; f < fields; ++f)
            m_ends.push_back(part.m_ends[r * fields + f] + base);
    }
    m_narrow.insert(m_narrow.end(), part.m_narrow.begin(), part.m_narrow.end());
    m_wide.insert(m_wide.end(), part.m_wide.begin(), part.m_wide.end());
    // The buffers were copied with their dead space, so its count comes along.
    m_unused += part.m_unused;
}

void FoldedKeys::replace(qsizetype row, std::span<const QStringView> fields)
{
    // The old span must be read before store() overwrites the row's ends.
    const Span old = rowSpan(row);
    m_unused += old.end - old.begin;
    m_rows[size_t(row)] = store(fields, &m_ends[size_t(row) * size_t(m_fieldCount)]);
    compactIfWasteful();
}

void FoldedKeys::compactIfWasteful()
{
    const qsizetype total = qsizetype(m_narrow.size() + m_wide.size());
    // Compaction waits for at least 4096 dead characters that make up half of the total: of 10000,
    // 4999 are left alone and 5000 trigger it.
    if (m_unused < 4096 || m_unused * 2 < total)
        return;
    std::vector<char> narrow;
    std::vector<char16_t> wide;
    // m_unused counts both buffers together and can exceed the narrow one; the minimum keeps the
    // unsigned subtraction from wrapping. The result is an estimate, and the vector grows if it is
    // too low.
    narrow.reserve(m_narrow.size() - size_t(std::min<qsizetype>(m_unused, m_narrow.size())));
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        const Span span = rowSpan(qsizetype(r));
        const quint32 start = quint32(row.wide ? wide.size() : narrow.size());
        if (row.wide)
            wide.insert(wide.end(), m_wide.begin() + span.begin, m_wide.begin() + span.end);
        else
            narrow.insert(narrow.end(), m_narrow.begin() + span.begin, m_narrow.begin() + span.end);
        // A row can move either way, and unsigned arithmetic covers both: from start 100 to 40 the
        // difference wraps, yet an end of 112 becomes 52. The old row.start is needed here, so it
        // is updated afterwards.
        for (int f = 0; f < m_fieldCount; ++f)
            m_ends[r * size_t(m_fieldCount) + size_t(f)] += start - row.start;
        row.start = start;
    }
    m_narrow = std::move(narrow);
    m_wide = std::move(wide);
    m_unused = 0;
}

// Covers all fields with the separators between them. With three fields, row 2 ends at m_ends[8].
FoldedKeys::Span FoldedKeys::rowSpan(qsizetype row) const
{
    return { qsizetype(m_rows[size_t(row)].start),
        qsizetype(m_ends[size_t(row + 1) * size_t(m_fieldCount) - 1]) };
}

// A later field begins one past the previous end, over the separator: after an end of 13 it begins
// at 14.
FoldedKeys::Span FoldedKeys::fieldSpan(qsizetype row, int field) const
{
    const size_t first = size_t(row) * size_t(m_fieldCount);
    const qsizetype begin = field == 0 ? qsizetype(m_rows[size_t(row)].start)
                                       : qsizetype(m_ends[first + field - 1]) + 1;
    return { begin, qsizetype(m_ends[first + size_t(field)]) };
}

// Returns a copy of the folded text, not the text as it was passed in.
QString FoldedKeys::field(qsizetype row, int field) const
{
    const Span span = fieldSpan(row, field);
    if (m_rows[size_t(row)].wide)
        return QString(
            reinterpret_cast<const QChar *>(m_wide.data() + span.begin), span.end - span.begin);
    return QString(QLatin1StringView(m_narrow.data() + span.begin, span.end - span.begin));
}

int FoldedKeys::compareField(qsizetype a, qsizetype b, int field) const
{
    const Span sa = fieldSpan(a, field);
    const Span sb = fieldSpan(b, field);
    const bool wideA = m_rows[size_t(a)].wide;
    const bool wideB = m_rows[size_t(b)].wide;
    const auto narrowView
        = [this](Span s) { return QLatin1StringView(m_narrow.data() + s.begin, s.end - s.begin); };
    const auto wideView
        = [this](Span s) { return QStringView(m_wide.data() + s.begin, s.end - s.begin); };
    if (!wideA && !wideB) {
        const qsizetype la = sa.end - sa.begin;
        const qsizetype lb = sb.end - sb.begin;
        // memcmp compares unsigned bytes: the order of Latin-1 code units.
        const int c = std::memcmp(
            m_narrow.data() + sa.begin, m_narrow.data() + sb.begin, size_t(std::min(la, lb)));
        // When the common part is equal the shorter text comes first: "ada" before "adana".
        return c != 0 ? c : (la < lb ? -1 : la > lb ? 1 : 0);
    }
    // The wide and mixed comparisons go by code unit as well, so rows of both widths share one
    // order.
    if (wideA && wideB)
        return wideView(sa).compare(wideView(sb));
    if (wideA)
        return wideView(sa).compare(narrowView(sb));
    // The wide text has to be on the left, so a and b are swapped and the sign is turned back.
    return -wideView(sb).compare(narrowView(sa));
}

SortKey FoldedKeys::sortKey(qsizetype row, int field) const
{
    const Span s = fieldSpan(row, field);
    if (m_rows[size_t(row)].wide)
        return SortKey::ofText(QStringView(m_wide.data() + s.begin, s.end - s.begin));
    return SortKey::ofText(QLatin1StringView(m_narrow.data() + s.begin, s.end - s.begin));
}

// `folded` must already be folded as the rows are; nothing is folded here.
FoldedKeys::Query::Query(const QString &folded)
    : m_text(folded)
    , m_isLatin1(isLatin1(folded))
    , m_spansFields(folded.contains(QChar(kSeparator)))
    , m_matcher(folded)
{
    if (m_isLatin1)
        m_latin1 = folded.toLatin1();
}

bool FoldedKeys::matches(qsizetype row, const Query &query) const
{
    if (query.m_text.isEmpty())
        return true;
    const bool wide = m_rows[size_t(row)].wide;
    // A narrow row holds nothing above U+00FF, so a query with such a character cannot occur in
    // it.
    if (!wide && !query.m_isLatin1)
        return false;
    const auto found = [&](Span s) {
        if (wide)
            return query.m_matcher.indexIn(QStringView(m_wide.data() + s.begin, s.end - s.begin))
                >= 0;
        const std::string_view haystack(m_narrow.data() + s.begin, size_t(s.end - s.begin));
        return haystack.find(
                   std::string_view(query.m_latin1.constData(), size_t(query.m_latin1.size())))
            != std::string_view::npos;
    };
    // Without the separator a match cannot reach across two fields: one search covers them all.
    if (!query.m_spansFields)
        return found(rowSpan(row));
    // A query containing the separator is tried on each field alone. On the whole row, "a",
    // separator, "i" would be found across the border of "ada" and "izmir".
    for (int f = 0; f < m_fieldCount; ++f) {
        if (found(fieldSpan(row, f)))
            return true;
    }
    return false;
}

} // namespace tavrino
