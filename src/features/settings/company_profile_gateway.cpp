/*
 * Turns each settings operation into one request under the company's path and hands back JSON
 * objects, raw bytes or nothing. Profile and logo calls use the request functions given at
 * construction. User-account calls need the optional users function: without it the listing
 * answers empty and the changing operations throw. Answers whose content is returned as JSON pass
 * one shared shape check. The members stay unchanged after construction, so calls may overlap and
 * need no order among themselves.
 */
#include "features/settings/company_profile_gateway.h"

#include "core/utils/api_path.h"
#include "core/utils/failures.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavrino {

// Every operation copies the request function and builds its path before its first suspension
// and touches no member after it: a company switch may drop the gateway while a call runs.
// Awaited tasks are named locals (core/utils/coroutines.h).

namespace {

// An empty answer and a JSON value of another kind, such as an array, both end in a FormatFailure
// whose text starts with `what`. It runs after the await, so it works on its arguments alone and
// needs no gateway.
QJsonObject answerObject(const JsonAnswer &answer, const QString &what)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(what + u" yanıtı bir nesne değil"_s);
    return answer->toObject();
}

} // namespace

CompanyProfileGateway::CompanyProfileGateway(QString companyId, ApiRequest request,
    BinaryRequest binaryRequest, std::optional<ApiRequest> usersRequest)
    : m_companyId(std::move(companyId))
    , m_request(std::move(request))
    , m_binaryRequest(std::move(binaryRequest))
    , m_usersRequest(std::move(usersRequest))
{
}

// Returns a copy, which the caller keeps in its own coroutine frame. The changing user operations
// call this before they send, so a StateFailure reaches whoever awaits the task and no request has
// gone out.
ApiRequest CompanyProfileGateway::usersRequest() const
{
    if (!m_usersRequest)
        throw StateFailure(u"Kullanıcı hesapları bu oturumda yönetilemez."_s);
    return *m_usersRequest;
}

QCoro::Task<QJsonObject> CompanyProfileGateway::getProfile() const
{
    const ApiRequest request = m_request;
    const QString path = ApiPath::company(m_companyId).add(u"profile").toString();
    QCoro::Task<JsonAnswer> call = request(u"GET"_s, path);
    const JsonAnswer answer = co_await std::move(call);
    co_return answerObject(answer, u"Firma profili"_s);
}

// `profile` is a by-value parameter and lives in the coroutine frame, so it can be moved into the
// request. The returned object is the server's answer, not the map that was sent.
QCoro::Task<QJsonObject> CompanyProfileGateway::updateProfile(QJsonObject profile) const
{
    const ApiRequest request = m_request;
    const QString path = ApiPath::company(m_companyId).add(u"profile").toString();
    QCoro::Task<JsonAnswer> call = request(u"PATCH"_s, path, std::move(profile));
    const JsonAnswer answer = co_await std::move(call);
    co_return answerObject(answer, u"Firma profili"_s);
}

// The bytes come back as received, with no check that they form an image; the code that draws them
// has to cope with anything else.
QCoro::Task<QByteArray> CompanyProfileGateway::getLogoBytes() const
{
    const BinaryRequest request = m_binaryRequest;
    const QString path = ApiPath::company(m_companyId).add(u"profile/logo").toString();
    QCoro::Task<QByteArray> call = request(path, u"image/*"_s);
    co_return co_await std::move(call);
}

QCoro::Task<QJsonObject> CompanyProfileGateway::uploadLogo(QString dataBase64) const
{
    const ApiRequest request = m_request;
    const QString path = ApiPath::company(m_companyId).add(u"profile/logo").toString();
    const QJsonObject body { { u"dataBase64"_s, dataBase64 } };
    QCoro::Task<JsonAnswer> call = request(u"POST"_s, path, body);
    const JsonAnswer answer = co_await std::move(call);
    co_return answerObject(answer, u"Logo"_s);
}

QCoro::Task<QList<QJsonObject>> CompanyProfileGateway::listUsers() const
{
    QList<QJsonObject> users;
    // Tests the member directly because usersRequest() would throw here. A session without user
    // accounts thus gets an ordinary empty result.
    if (!m_usersRequest)
        co_return users;
    const ApiRequest request = *m_usersRequest;
    const QString path = ApiPath::company(m_companyId).add(u"users").toString();

    QCoro::Task<JsonAnswer> call = request(u"GET"_s, path);
    const JsonAnswer answer = co_await std::move(call);
    const QJsonValue items = answerObject(answer, u"Kullanıcı listesi"_s).value(u"items"_s);
    // A missing or null `items` counts as an empty list, while a present value of another type,
    // such as a number, throws below.
    if (items.isUndefined() || items.isNull())
        co_return users;
    if (!items.isArray())
        throw FormatFailure(u"Kullanıcı listesinin items alanı bir liste değil"_s);
    const QJsonArray array = items.toArray();
    users.reserve(array.size());
    for (const QJsonValue &item : array) {
        // One element that is no object rejects the whole answer; the users gathered before it are
        // not returned.
        if (!item.isObject())
            throw FormatFailure(u"Kullanıcı listesinde nesne olmayan bir öğe var"_s);
        users.append(item.toObject());
    }
    co_return users;
}

QCoro::Task<QJsonObject> CompanyProfileGateway::createUser(
    QString email, QString password, QString role) const
{
    const ApiRequest request = usersRequest();
    const QString path = ApiPath::company(m_companyId).add(u"users").toString();
    const QJsonObject body { { u"email"_s, email.trimmed() }, { u"password"_s, password },
        { u"role"_s, role } };
    QCoro::Task<JsonAnswer> call = request(u"POST"_s, path, body);
    const JsonAnswer answer = co_await std::move(call);
    co_return answerObject(answer, u"Kullanıcı"_s);
}

QCoro::Task<void> CompanyProfileGateway::resetUserPassword(
    QString userId, QString newPassword) const
{
    const ApiRequest request = usersRequest();
    const QString path
        = ApiPath::company(m_companyId).add(u"users").id(userId).add(u"reset-password").toString();
    const QJsonObject body { { u"newPassword"_s, newPassword } };
    QCoro::Task<JsonAnswer> call = request(u"POST"_s, path, body);
    // The answer is dropped unread: the reset counts as done when the await returns without
    // throwing.
    co_await std::move(call);
}

QCoro::Task<void> CompanyProfileGateway::setUserActive(QString userId, bool isActive) const
{
    const ApiRequest request = usersRequest();
    const QString path
        = ApiPath::company(m_companyId).add(u"users").id(userId).add(u"status").toString();
    const QJsonObject body { { u"isActive"_s, isActive } };
    QCoro::Task<JsonAnswer> call = request(u"PATCH"_s, path, body);
    co_await std::move(call);
}

} // namespace tavrino
