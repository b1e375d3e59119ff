#include "core/network/https_transport.h"

#include "core/network/json_body.h"
#include "core/utils/failures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <coroutine>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

#include "build_settings.inc"

enum class Expiry { None, Connect, Open, Head, Body };

// Watches one exchange through its phases and aborts it when a phase's wait runs out:
// connecting (connection time-out), opening (until the request is sent), the answer's head, and the
// body (as a whole for JSON, per chunk for bytes).
class ExchangeWatch : public QObject {
public:
    struct Limits {
        milliseconds connect, open, head, body;
        bool bodyPerChunk;
    };

    ExchangeWatch(QNetworkReply *reply, Limits limits)
        : QObject(reply)
        , m_reply(reply)
        , m_limits(limits)
    {
        arm(m_connectTimer, Expiry::Connect);
        arm(m_phaseTimer, Expiry::Open);
        m_phaseTimer.start(limits.open);
        // The connection's own limit runs only while a new connection is being made; a reused
        // keep-alive connection never starts it.
        connect(reply, &QNetworkReply::socketStartedConnecting, this,
            [this] { m_connectTimer.start(m_limits.connect); });
        connect(reply, &QNetworkReply::encrypted, this, [this] { m_connectTimer.stop(); });
        connect(reply, &QNetworkReply::requestSent, this, [this] {
            m_connectTimer.stop();
            if (m_phase == Expiry::Open)
                enter(Expiry::Head, m_limits.head);
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            m_connectTimer.stop();
            if (m_phase == Expiry::Open || m_phase == Expiry::Head)
                enter(Expiry::Body, m_limits.body);
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            if (m_limits.bodyPerChunk && m_phase == Expiry::Body)
                m_phaseTimer.start(m_limits.body);
        });
        connect(reply, &QNetworkReply::finished, this, [this] {
            m_connectTimer.stop();
            m_phaseTimer.stop();
        });
    }

    Expiry expired() const { return m_expired; }

private:
    void arm(QTimer &timer, Expiry kind)
    {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [this, kind] {
            if (m_expired != Expiry::None)
                return;
            m_expired = kind == Expiry::Connect ? Expiry::Connect : m_phase;
            m_reply->abort();
        });
    }

    void enter(Expiry phase, milliseconds limit)
    {
        m_phase = phase;
        m_phaseTimer.start(limit);
    }

    QNetworkReply *m_reply;
    Limits m_limits;
    QTimer m_connectTimer;
    QTimer m_phaseTimer;
    Expiry m_phase = Expiry::Open;
    Expiry m_expired = Expiry::None;
};

// Waits for a reply's end and resumes at once, inside the signal. QCoro's own signal awaiting
// resumes through the event loop, which never comes for a reply aborted while the network manager
// is being destroyed; resuming directly lets every waiting call end with its failure first.
class ReplyFinished {
public:
    explicit ReplyFinished(QNetworkReply *reply)
        : m_reply(reply)
    {
    }
    bool await_ready() const { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_connection = QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply,
            [this, waiting] {
                QObject::disconnect(m_connection);
                waiting.resume();
            },
            Qt::DirectConnection);
    }
    void await_resume() const { }

private:
    QNetworkReply *m_reply;
    QMetaObject::Connection m_connection;
};

QString expiryText(Expiry expiry, milliseconds limit)
{
    const QString seconds = QString::number(double(limit.count()) / 1000.0, 'f', 3);
    switch (expiry) {
    case Expiry::Open:
        return u"Bağlantı açılamadı, süre doldu (%1 s)."_s.arg(seconds);
    case Expiry::Head:
        return u"Yanıt başlığı gelmedi, süre doldu (%1 s)."_s.arg(seconds);
    case Expiry::Body:
        return u"Yanıt gövdesi tamamlanmadı, süre doldu (%1 s)."_s.arg(seconds);
    default:
        return u"Süre doldu (%1 s)."_s.arg(seconds);
    }
}

// Throws the failure that matches how the exchange ended, or returns the status code of an
// answer. `limits` names the wait that ran out.
int endingOf(QNetworkReply *reply, const ExchangeWatch *watch, const ExchangeWatch::Limits &limits)
{
    switch (watch->expired()) {
    case Expiry::Connect:
        throw ConnectionFailure(u"Bağlantı zaman aşımına uğradı."_s);
    case Expiry::Open:
        throw TimeoutFailure(expiryText(Expiry::Open, limits.open));
    case Expiry::Head:
        throw TimeoutFailure(expiryText(Expiry::Head, limits.head));
    case Expiry::Body:
        throw TimeoutFailure(expiryText(Expiry::Body, limits.body));
    case Expiry::None:
        break;
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::OperationCanceledError)
        throw ConnectionFailure(u"Bağlantı kapatıldı."_s);
    // For 4xx/5xx Qt sets an error too: a status means the server answered. A transport error
    // after the head (the connection cut mid-body, a broken chunked body) is still a failure, so
    // that a partial body is never taken for the whole answer.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied
                                 && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError
            && error <= QNetworkReply::UnknownServerError);
    if (status.isValid() && (error == QNetworkReply::NoError || statusError))
        return status.toInt();
    throw ConnectionFailure(reply->errorString());
}

constexpr int kMaxRunning = 6;

} // namespace

// Waits for one of the exchanges Qt runs at once. A slot freed by a finished exchange is handed
// straight to the longest waiting call; closing wakes every waiting call, which then fails.
class HttpsTransport::Slot {
public:
    explicit Slot(HttpsTransport *transport)
        : m_transport(transport)
    {
    }
    bool await_ready() const
    {
        if (m_transport->m_closed || m_transport->m_running >= kMaxRunning)
            return m_transport->m_closed;
        ++m_transport->m_running;
        return true;
    }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_transport->m_waiting.push_back(waiting);
    }
    void await_resume() const { }

private:
    HttpsTransport *m_transport;
};

void HttpsTransport::releaseSlot()
{
    if (m_waiting.empty()) {
        --m_running;
        return;
    }
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    next.resume();
}

TransportSettings TransportSettings::fromBuild()
{
    TransportSettings settings;
    settings.base = QString::fromUtf8(kBuildServerBase);
    const QByteArray pem(kBuildExtraCaCert);
    if (!pem.trimmed().isEmpty())
        settings.trustPem(pem);
    return settings;
}

void TransportSettings::trustPem(const QByteArray &pem)
{
    // The default configuration loads the system's authorities on demand and lists none; adding
    // one to it would switch that loading off and leave the extra certificate trusted alone.
    QList<QSslCertificate> authorities = tls.caCertificates();
    if (authorities.isEmpty())
        authorities = QSslConfiguration::systemCaCertificates();
    const QList<QSslCertificate> extra = QSslCertificate::fromData(pem, QSsl::Pem);
    for (const QSslCertificate &certificate : extra) {
        if (!authorities.contains(certificate))
            authorities.append(certificate);
    }
    tls.setCaCertificates(authorities);
}

HttpsTransport::HttpsTransport(TransportSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setCookieJar(nullptr);
}

HttpsTransport::~HttpsTransport()
{
    close();
}

void HttpsTransport::close()
{
    m_closed = true;
    // Aborting finishes each reply at once, so every waiting call ends with a connection failure
    // before the network manager goes away.
    const QSet<QNetworkReply *> open = std::exchange(m_open, {});
    for (QNetworkReply *reply : open)
        reply->abort();
    const std::deque<std::coroutine_handle<>> waiting = std::exchange(m_waiting, {});
    for (const std::coroutine_handle<> call : waiting)
        call.resume();
}

QUrl HttpsTransport::buildUrl(const QString &relative) const
{
    const QString text = m_settings.base + u'/' + relative;
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw FormatFailure(u"Geçersiz adres: "_s + url.errorString());
    if (url.scheme() != u"https"_s)
        throw StateFailure(u"Üretim sürümünde yalnızca HTTPS bağlantısı desteklenir."_s);
    return url;
}

QNetworkReply *HttpsTransport::send(const QByteArray &method, const QUrl &url,
    const QList<std::pair<QByteArray, QByteArray>> &headers, const QByteArray &body, bool hasBody)
{
    if (m_closed)
        throw ConnectionFailure(u"Bağlantı kapatıldı."_s);
    QNetworkRequest request(url);
    request.setSslConfiguration(m_settings.tls);
    request.setTransferTimeout(0);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = hasBody ? m_network->sendCustomRequest(request, method, body)
                                   : m_network->sendCustomRequest(request, method);
    m_open.insert(reply);
    return reply;
}

QCoro::Task<JsonAnswer> HttpsTransport::call(QString method, QString path, CallOptions options)
{
    const QUrl url = buildUrl(options.authPath ? u"auth/"_s + path : path);
    QList<std::pair<QByteArray, QByteArray>> headers { { "Content-Type",
        "application/json; charset=utf-8" } };
    if (options.token)
        headers.append({ "Authorization", "Bearer " + options.token->toUtf8() });
    QByteArray body;
    if (options.body)
        body = QJsonDocument(*options.body).toJson(QJsonDocument::Compact);

    const ExchangeWatch::Limits limits { m_settings.connectTimeout, m_settings.callOpenTimeout,
        m_settings.callHeadTimeout, m_settings.callBodyTimeout, false };
    QPointer<HttpsTransport> self(this);
    co_await Slot(this);
    if (!self)
        throw ConnectionFailure(u"Bağlantı kapatıldı."_s);
    QNetworkReply *reply = send(method.toLatin1(), url, headers, body, options.body.has_value());
    auto *watch = new ExchangeWatch(reply, limits);
    co_await ReplyFinished(reply);
    if (self) {
        self->m_open.remove(reply);
        if (!self->m_closed)
            self->releaseSlot();
    }
    reply->deleteLater();

    const int status = endingOf(reply, watch, limits);
    // The body is checked before the status is looked at: a non-UTF-8 error body is a format
    // failure too.
    const QByteArray answer = reply->readAll();
    if (status < 200 || status >= 300) {
        requireUtf8(answer);
        throw HttpFailure(status);
    }
    co_return decodeJsonBody(answer);
}

QCoro::Task<QByteArray> HttpsTransport::callBytes(
    QString path, QString accept, std::optional<QString> token)
{
    const QUrl url = buildUrl(path);
    QList<std::pair<QByteArray, QByteArray>> headers { { "Accept", accept.toUtf8() } };
    if (token)
        headers.append({ "Authorization", "Bearer " + token->toUtf8() });

    const ExchangeWatch::Limits limits { m_settings.connectTimeout, m_settings.bytesOpenTimeout,
        m_settings.bytesHeadTimeout, m_settings.bytesChunkTimeout, true };
    QPointer<HttpsTransport> self(this);
    co_await Slot(this);
    if (!self)
        throw ConnectionFailure(u"Bağlantı kapatıldı."_s);
    QNetworkReply *reply = send("GET", url, headers, {}, false);
    auto *watch = new ExchangeWatch(reply, limits);
    QByteArray collected;
    QObject::connect(reply, &QNetworkReply::readyRead, watch,
        [reply, &collected] { collected += reply->readAll(); });
    co_await ReplyFinished(reply);
    if (self) {
        self->m_open.remove(reply);
        if (!self->m_closed)
            self->releaseSlot();
    }
    QObject::disconnect(reply, &QNetworkReply::readyRead, watch, nullptr);
    reply->deleteLater();

    const int status = endingOf(reply, watch, limits);
    collected += reply->readAll();
    if (status < 200 || status >= 300)
        throw HttpFailure(status);
    co_return collected;
}

} // namespace tavrino
