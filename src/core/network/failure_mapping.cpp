/*
 * Turns transport failures into StateFailure with texts for the user. guardedRequest wraps a
 * request function; its calls run through mappedCall and guarded, which catches what is thrown and
 * hands it to rethrow.
 */
#include "core/network/failure_mapping.h"

#include "core/utils/failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

FailureMapping FailureMapping::common()
{
    return FailureMapping { .connectionText
        = u"Sunucuya bağlanılamadı. Bağlantınızı kontrol edin."_s,
        .timeoutText = u"Sunucu yanıt vermedi. Bağlantınızı kontrol edin."_s,
        .statusTexts = { { 401, u"Oturum süresi doldu. Tekrar giriş yapın."_s },
            { 403, u"Bu işlem için yetkiniz bulunmuyor."_s } } };
}

FailureMapping FailureMapping::commonWith(const QHash<int, QString> &more)
{
    FailureMapping mapping = common();
    // insert replaces an existing key: with 403 and 409 in `more`, the result holds 401, the new
    // 403 and 409.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        mapping.statusTexts.insert(it.key(), it.value());
    return mapping;
}

void FailureMapping::rethrow(std::exception_ptr failure) const
{
    try {
        // Throwing it again lets the catch clauses choose by type; a type that none of them names
        // leaves the function unchanged. The pointer must not be null.
        std::rethrow_exception(failure);
    } catch (const ConnectionFailure &lost) {
        throw StateFailure(connectionText, lost.mayHaveReachedServer());
    } catch (const TimeoutFailure &) {
        throw StateFailure(timeoutText, true);
    } catch (const HttpFailure &http) {
        const auto text = statusTexts.constFind(http.statusCode());
        if (text == statusTexts.cend())
            throw;
        throw StateFailure(*text);
    }
}

namespace {

// A free coroutine with parameters by value: its frame owns copies of the request and the mapping,
// so a call can outlive the ApiRequest it was started from.
QCoro::Task<JsonAnswer> mappedCall(ApiRequest request, FailureMapping mapping, QString method,
    QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> call = request(std::move(method), std::move(path), std::move(body));
    QCoro::Task<JsonAnswer> mapped = guarded(std::move(mapping), std::move(call));
    co_return co_await std::move(mapped);
}

} // namespace

ApiRequest guardedRequest(ApiRequest request, FailureMapping mapping)
{
    return ApiRequest([request = std::move(request), mapping = std::move(mapping)](
                          QString method, QString path, std::optional<QJsonObject> body) {
        return mappedCall(request, mapping, std::move(method), std::move(path), std::move(body));
    });
}

} // namespace tavrino
