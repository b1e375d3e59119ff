/*
 * Signs in once, during construction, by running the login call to its end on an event loop, and
 * keeps the access token. The request functions handed out later copy that token but hold only a
 * plain pointer to the transport, so they must not be called once this object is gone.
 */
#include "support/signed_in.h"

#include "support/coro_test.h"

using namespace Qt::StringLiterals;

namespace testing {

SignedIn::SignedIn(TestServer &server, const QString &email)
    : m_transport(std::make_unique<tavrino::HttpsTransport>(server.settings()))
{
    const tavrino::JsonAnswer answer = runTask(m_transport->call(u"POST"_s, u"login"_s,
        { .body = QJsonObject { { u"email"_s, email }, { u"password"_s, kDemoPassword } } }));
    // No answer, an answer that is no object and a missing token all come out as an empty string,
    // so one check covers them.
    m_accessToken = answer.value_or(QJsonValue()).toObject().value(u"accessToken"_s).toString();
    if (m_accessToken.isEmpty())
        qFatal("SignedIn: the test server refused the demo account");
}

tavrino::ApiRequest SignedIn::request()
{
    tavrino::HttpsTransport *transport = m_transport.get();
    const QString token = m_accessToken;
    return tavrino::ApiRequest(
        [transport, token](QString method, QString path,
            std::optional<QJsonObject> body) -> QCoro::Task<tavrino::JsonAnswer> {
            return transport->call(std::move(method), std::move(path),
                { .authPath = false, .body = std::move(body), .token = token });
        });
}

tavrino::BinaryRequest SignedIn::binaryRequest()
{
    tavrino::HttpsTransport *transport = m_transport.get();
    const QString token = m_accessToken;
    return tavrino::BinaryRequest(
        [transport, token](QString path, QString accept) -> QCoro::Task<QByteArray> {
            return transport->callBytes(std::move(path), std::move(accept), token);
        });
}

} // namespace testing
