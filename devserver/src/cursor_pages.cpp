/*
 * Cuts a record list into pages and links them with cursors. A cursor is Base64 text holding the
 * next offset and the list's key, so one issued for another list is refused.
 */
#include "cursor_pages.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Encoding and decoding both use this, so the two formats cannot drift apart.
QByteArray suffixOf(const QString &listKey)
{
    return "&liste=" + listKey.toUtf8() + "?>>";
}

} // namespace

QString encodeCursor(const QString &listKey, qsizetype offset)
{
    const QByteArray raw = "sayfa=" + QByteArray::number(offset) + suffixOf(listKey);
    return QString::fromLatin1(raw.toBase64());
}

std::optional<qsizetype> decodeCursor(const QString &listKey, const QString &cursor)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        cursor.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray suffix = suffixOf(listKey);
    const QByteArray &raw = *decoded;
    if (!raw.startsWith("sayfa=") || !raw.endsWith(suffix))
        return std::nullopt;
    bool ok = false;
    // 6 is the length of "sayfa=". From "sayfa=40&liste=x?>>" this leaves "40"; empty or
    // non-numeric text clears `ok`.
    const qsizetype offset = raw.mid(6, raw.size() - 6 - suffix.size()).toLongLong(&ok);
    if (!ok || offset < 0)
        return std::nullopt;
    return offset;
}

DevResponse cursorPage(const DevRequest &request, const QList<QJsonObject> &records,
    const QString &listKey, int pageSize)
{
    qsizetype offset = 0;
    if (request.hasQueryValue(u"cursor"_s)) {
        const auto decoded = decodeCursor(listKey, request.queryValue(u"cursor"_s));
        if (!decoded)
            return DevResponse::error(400, u"Geçersiz sayfa imleci"_s);
        offset = *decoded;
    }
    // At least one record per page, so following cursors always advances.
    const qsizetype size = std::max(1, pageSize);
    QJsonArray items;
    for (qsizetype i = offset; i < records.size() && i < offset + size; ++i)
        items.append(records[i]);
    QJsonObject page { { u"items"_s, items } };
    // With 45 records and pages of 20, offsets 0 and 20 get a cursor and 40 does not. An offset
    // past the end gives an empty last page.
    if (offset + size < records.size())
        page.insert(u"nextCursor"_s, encodeCursor(listKey, offset + size));
    return DevResponse::json(page);
}

} // namespace devserver
