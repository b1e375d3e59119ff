// The transport's decoding of an answer body: strict UTF-8, then exactly one JSON value.
#include "fuzz_support.h"

#include "core/network/json_body.h"
#include "core/utils/failures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

using namespace tavrino;

namespace {

// The plain reading the decoder must agree with: Qt's strict UTF-8 decoder (a leading byte-order
// mark dropped), nothing for an empty text, otherwise the text wrapped in a list of one element.
std::optional<JsonAnswer> plainReading(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    if (text.isEmpty())
        return JsonAnswer();
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson((u'[' + text + u']').toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return JsonAnswer(document.array().first());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = fuzz::bytesOf(data, size);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigned, not discarded: the decoder's result converts only when it is used.
    const QString text = decoder.decode(body);
    fuzz::require(isStrictUtf8(body) == !decoder.hasError(), "UTF-8 check disagrees with Qt's");

    std::optional<JsonAnswer> decoded;
    try {
        decoded = decodeJsonBody(body);
    } catch (const FormatFailure &) {
    }
    const std::optional<JsonAnswer> expected = plainReading(body);
    fuzz::require(decoded.has_value() == expected.has_value(),
        "accepts what the plain reading refuses or the reverse");
    if (decoded)
        fuzz::require(*decoded == *expected, "decodes another value than the plain reading");
    return 0;
}
