// Request paths built from record ids and query texts that come from the server or the user.
#include "fuzz_support.h"

#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Only unreserved characters, `extra` and upper-case escapes.
bool isEncoded(const QString &text, char extra)
{
    const QByteArray bytes = text.toLatin1();
    if (QString::fromLatin1(bytes) != text)
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '%') {
            if (i + 2 >= bytes.size())
                return false;
            if (!isUpperHex(bytes.at(i + 1)) || !isUpperHex(bytes.at(i + 2)))
                return false;
            i += 2;
        } else if (!isUnreserved(c) && c != extra) {
            return false;
        }
    }
    return true;
}

// What the server reads from one encoded segment or query component.
QString decoded(const QString &encoded, bool plusIsBlank)
{
    QByteArray bytes = encoded.toLatin1();
    if (plusIsBlank)
        bytes.replace('+', ' ');
    // A leading U+FEFF is a character of the id here, not a byte-order mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArray::fromPercentEncoding(bytes));
}

void checkSegment(const QString &value)
{
    const bool refused
        = value.isEmpty() || value == u"."_s || value == u".."_s || !value.isValidUtf16();
    QString segment;
    try {
        segment = ApiPath::segment(value);
    } catch (const StateFailure &) {
        fuzz::require(refused, "a usable id was refused");
        return;
    }
    fuzz::require(!refused, "an empty, dot or broken id was accepted");
    fuzz::require(isEncoded(segment, 0), "segment keeps a reserved character");
    fuzz::require(segment != u"."_s && segment != u".."_s, "segment is a dot segment");
    fuzz::require(decoded(segment, false) == value, "segment does not decode to the id");
}

void checkPath(const QString &companyId, const QString &recordId)
{
    QString path;
    try {
        path
            = ApiPath::company(companyId).add(u"customers").id(recordId).add(u"archive").toString();
    } catch (const StateFailure &) {
        return;
    }
    // The server splits the path at "/" and decodes each part: the ids come back unchanged.
    const QStringList parts = path.split(u'/');
    fuzz::require(parts.size() == 5, "an id changed the number of path segments");
    fuzz::require(parts.at(0) == u"companies"_s && parts.at(2) == u"customers"_s
            && parts.at(4) == u"archive"_s,
        "fixed segments moved");
    fuzz::require(
        decoded(parts.at(1), false) == companyId && decoded(parts.at(3), false) == recordId,
        "path does not decode to the ids");
}

void checkQuery(const QString &value)
{
    const QString encoded = encodeQueryComponent(value);
    fuzz::require(isEncoded(encoded, '+'), "query component keeps a reserved character");
    // A lone surrogate has no UTF-8 form; every other text comes back unchanged.
    fuzz::require(!value.isValidUtf16() || decoded(encoded, true) == value,
        "query component does not decode to the text");

    const QString page
        = cursorPagePath(u"companies/c/sites"_s, { u"includeArchived=true"_s }, value);
    fuzz::require(page == u"companies/c/sites?includeArchived=true&cursor="_s + encoded,
        "cursor is not the last parameter");
}

void checkAll(const QString &text)
{
    const qsizetype split = text.indexOf(u'\n');
    const QString first = split < 0 ? text : text.left(split);
    const QString second = split < 0 ? text : text.mid(split + 1);
    checkSegment(first);
    checkSegment(second);
    checkPath(first, second);
    checkQuery(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    // As UTF-8 (what the server sends) and as raw UTF-16, which also gives lone surrogates.
    checkAll(QString::fromUtf8(input));
    checkAll(QString(reinterpret_cast<const QChar *>(input.constData()), input.size() / 2));
    return 0;
}
