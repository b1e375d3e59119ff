#include "core/network/json_body.h"

#include "core/utils/background.h"
#include "core/utils/failures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

using namespace Qt::StringLiterals;

namespace tavrino {

bool isStrictUtf8(QByteArrayView bytes) noexcept
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = at + bytes.size();
    while (at < end) {
        // Most answers are ASCII: step over eight bytes at a time while none has its top bit set.
        while (end - at >= 8) {
            quint64 word;
            std::memcpy(&word, at, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            at += 8;
        }
        if (at == end)
            break;
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The ranges of the second byte follow the table of well-formed sequences in the Unicode
        // standard; every later byte is 80..BF.
        int length;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF
        } else {
            return false;
        }
        if (end - at < length || at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

void requireUtf8(QByteArrayView body)
{
    if (!isStrictUtf8(body))
        throw FormatFailure(u"Yanıt geçerli UTF-8 değil."_s);
}

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

[[noreturn]] void invalidJson(const QJsonParseError &error)
{
    throw FormatFailure(u"Geçersiz JSON yanıtı: "_s + error.errorString());
}

} // namespace

JsonAnswer decodeJsonBody(const QByteArray &body)
{
    requireUtf8(body);
    QByteArrayView text(body);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (text.isEmpty())
        return std::nullopt;

    qsizetype first = 0;
    while (first < text.size() && isJsonSpace(text[first]))
        ++first;
    QJsonParseError error {};
    if (first < text.size() && (text[first] == '{' || text[first] == '[')) {
        // Lists and objects, the large answers, are parsed from the received bytes themselves;
        // the reader refuses anything after the value.
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError)
            invalidJson(error);
        if (document.isArray())
            return QJsonValue(document.array());
        return QJsonValue(document.object());
    }

    // The document reader takes only lists and objects at the top. A scalar is small: wrap it in a
    // list and require exactly one element, so that a blank body or "1 2" still fails.
    QByteArray wrapped;
    wrapped.reserve(text.size() + 2);
    wrapped.append('[').append(text).append(']');
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        invalidJson(error);
    const QJsonArray wrapper = document.array();
    if (wrapper.size() != 1)
        throw FormatFailure(u"Geçersiz JSON yanıtı: tek bir değer bekleniyordu."_s);
    return wrapper.first();
}

QCoro::Task<JsonAnswer> decodeJsonBodyOffThread(QByteArray body)
{
    // A page of a list and more. While the long lists load, their pages come in on several
    // streams at once: parsed here, they held up the requests of the other streams (the loads of
    // 100,000 customers and devices ended some 6 % sooner with the pages parsed off the
    // user-interface thread). A single record's answer is parsed on the spot.
    constexpr qsizetype kOffThreadBytes = 4 * 1024;
    if (body.size() < kOffThreadBytes)
        co_return decodeJsonBody(body);
    QCoro::Task<JsonAnswer> parsing
        = runInBackground([body = std::move(body)] { return decodeJsonBody(body); });
    co_return co_await std::move(parsing);
}

QJsonValue decodeJsonText(const QString &text)
{
    const JsonAnswer value = decodeJsonBody(text.toUtf8());
    if (!value)
        throw FormatFailure(u"Geçersiz JSON yanıtı: boş metin."_s);
    return *value;
}

} // namespace tavrino
