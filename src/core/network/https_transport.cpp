#include "core/network/https_transport.h"

#include "core/network/json_body.h"
#include "core/network/network_log.h"
#include "core/utils/failures.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <coroutine>
#include <future>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

#include "build_settings.inc"

constexpr int kMaxRunning = 6;

// A server may close an idle connection at the moment a request is on its way; a read that meets
// that close fails, but a write would be left with an unknown outcome. Writes therefore take a
// connection of their own unless one has been idle for far less than any server keeps one.
constexpr std::chrono::milliseconds kWriteReuseIdle { 250 };

bool isWrite(QByteArrayView method)
{
    return method != "GET" && method != "HEAD";
}

// Tells whether the text can stand as one word of the request line. A space or line break in the
// method would change how the line is read. A character outside Latin-1 has already become '?' in
// call(), which is not in the list, so it is refused here too.
bool isToken(QByteArrayView text)
{
    // The loop below would let an empty text through, and the request line would then start with a
    // space.
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alnum
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// A value that could end its header line early would let it write headers of its own.
bool isSafeHeaderValue(QByteArrayView value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

QByteArray requestTarget(const QUrl &url)
{
    QByteArray target
        = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    return target;
}

// The port is named only when it differs from 443: port 8443 gives "host:8443", while an absent
// port or an explicit 443 gives plain "host". An IPv6 address is put in brackets so that its
// colons cannot be taken for the port separator.
QByteArray hostHeader(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port(443) != 443)
        host += ':' + QByteArray::number(url.port());
    return host;
}

// Redirects count as failures: a 302 or 304 ends as an HttpFailure with that status.
bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

// One request as the transport writes it.
struct HttpsTransport::Exchange {
    QByteArray method;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Empty optional and empty array differ: without a value no Content-Length is written, with an
    // empty array the request says "Content-Length: 0".
    std::optional<QByteArray> body;
    HttpConnection::Limits limits;
};

// Waits for one of the exchanges that may run at once. A slot freed by a finished exchange is
// handed straight to the longest waiting call; closing wakes every waiting call, which then fails.
class HttpsTransport::Slot {
public:
    explicit Slot(HttpsTransport *transport)
        : m_transport(transport)
    {
    }
    // Takes a free slot without suspending. A closed transport also answers true, but without
    // counting a slot, so the caller must look at m_closed after the wait.
    bool await_ready() const
    {
        if (m_transport->m_closed || m_transport->m_running >= kMaxRunning)
            return m_transport->m_closed;
        ++m_transport->m_running;
        return true;
    }
    // The handle stays in the queue until releaseSlot() or close() takes it out and resumes it.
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
        // The count falls only when nobody waits. With six running and one waiting, the waiting
        // call takes over the finished one's place and the count stays at six.
        --m_running;
        return;
    }
    const std::coroutine_handle<> next = m_waiting.front();
    // Taken out before it is resumed: the call runs on at once inside resume() and may itself lead
    // to changes in the queue.
    m_waiting.pop_front();
    next.resume();
}

namespace {

// The system's authorities, read once on a helper thread: the store does not change while the
// program runs, and reading it takes a few hundred milliseconds that neither the first window nor
// the first connection should wait for. Whoever asks first starts the read.
const std::shared_future<QList<QSslCertificate>> &systemAuthorities()
{
    static const std::shared_future<QList<QSslCertificate>> read = std::async(std::launch::async,
        [] { return QSslConfiguration::systemCaCertificates(); }).share();
    return read;
}

} // namespace

TransportSettings TransportSettings::fromBuild()
{
    TransportSettings settings;
    settings.base = QString::fromUtf8(kBuildServerBase);
    const QByteArray pem(kBuildExtraCaCert);
    // A blank certificate leaves `tls` empty, so the TLS library is not loaded while the settings
    // are made.
    if (!pem.trimmed().isEmpty())
        settings.trustPem(pem);
    return settings;
}

void TransportSettings::readSystemAuthoritiesAhead() const
{
    if (!extraAuthoritiesPem.isEmpty())
        systemAuthorities();
}

QSslConfiguration TransportSettings::tlsConfiguration() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> extra;
    for (const QByteArray &pem : extraAuthoritiesPem)
        extra += QSslCertificate::fromData(pem, QSsl::Pem);
    if (extra.isEmpty())
        return tls;
    // The default configuration loads the system's authorities on demand and lists none; adding
    // one to it would switch that loading off and leave the extra certificate trusted alone.
    QList<QSslCertificate> authorities = tls.caCertificates();
    if (authorities.isEmpty())
        authorities = systemAuthorities().get();
    for (const QSslCertificate &certificate : std::as_const(extra)) {
        if (!authorities.contains(certificate))
            authorities.append(certificate);
    }
    tls.setCaCertificates(authorities);
    return tls;
}

HttpsTransport::HttpsTransport(TransportSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

HttpsTransport::~HttpsTransport()
{
    close();
}

void HttpsTransport::close()
{
    // Set before anything is resumed: an exchange that ends below sees it and leaves the pool and
    // the slots alone.
    m_closed = true;
    // Each running exchange ends at once with a connection failure, so that every waiting call
    // is done before the connections go away.
    const QSet<HttpConnection *> busy = std::exchange(m_busy, {});
    // Both lists are emptied before the aborts, so a `lost` signal finds nothing left to drop, and
    // a second close() has nothing to do.
    const QList<HttpConnection *> idle = std::exchange(m_idle, {});
    for (HttpConnection *connection : busy)
        connection->abortExchange();
    for (HttpConnection *connection : busy)
        connection->deleteLater();
    for (HttpConnection *connection : idle) {
        connection->abortExchange();
        connection->deleteLater();
    }
    // These calls never got a slot. Each wakes after its wait in exchange(), sees m_closed and
    // throws.
    const std::deque<std::coroutine_handle<>> waiting = std::exchange(m_waiting, {});
    for (const std::coroutine_handle<> call : waiting)
        call.resume();
}

// Joins the base and a path that must already be percent-encoded, since strict parsing refuses a
// malformed address. With authPath set, "login" becomes base + "/auth/login".
QUrl HttpsTransport::buildUrl(const QString &relative) const
{
    const QString text = m_settings.base + u'/' + relative;
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw FormatFailure(u"Geçersiz adres: "_s + url.errorString());
    if (url.scheme() != u"https"_s)
        throw StateFailure(u"Üretim sürümünde yalnızca HTTPS bağlantısı desteklenir."_s);
    if (url.host().isEmpty())
        throw FormatFailure(u"Geçersiz adres: sunucu adı yok."_s);
    return url;
}

HttpConnection *HttpsTransport::connectionFor(const QUrl &url, bool write)
{
    const QString host = url.host(QUrl::FullyEncoded);
    const quint16 port = quint16(url.port(443));
    // The most recently used idle connection first. One already seen closed is replaced by a
    // fresh one: nothing of this request has been written yet. One idle too long for a write
    // stays for the reads.
    for (qsizetype i = m_idle.size() - 1; i >= 0; --i) {
        HttpConnection *connection = m_idle[i];
        if (connection->host() != host || connection->port() != port)
            continue;
        if (!connection->isFit()) {
            m_idle.removeAt(i);
            drop(connection);
            continue;
        }
        if (write && connection->idleFor() >= std::min(kWriteReuseIdle, connection->idleLifetime()))
            continue;
        m_idle.removeAt(i);
        return connection;
    }
    if (!m_tls)
        m_tls = m_settings.tlsConfiguration();
    auto *connection = new HttpConnection(host, port, *m_tls, this);
    connect(connection, &HttpConnection::lost, this, [this, connection] {
        if (m_idle.removeOne(connection))
            drop(connection);
    });
    return connection;
}

void HttpsTransport::park(HttpConnection *connection)
{
    m_idle.append(connection);
    // Writes open connections of their own; the oldest idle ones go, so that they never pile up.
    while (m_idle.size() > kMaxRunning)
        drop(m_idle.takeFirst());
}

void HttpsTransport::drop(HttpConnection *connection)
{
    // Cuts the `lost` handler off first, so that it cannot run for a connection on its way out.
    // Deletion waits for the event loop because this may be running inside one of the connection's
    // own signals.
    connection->disconnect(this);
    connection->deleteLater();
}

QCoro::Task<HttpConnection::Outcome> HttpsTransport::exchange(Exchange exchange)
{
    if (!isToken(exchange.method))
        throw FormatFailure(u"Geçersiz HTTP yöntemi."_s);
    QByteArray request = exchange.method + ' ' + requestTarget(exchange.url) + " HTTP/1.1\r\n"
        + "Host: " + hostHeader(exchange.url) + "\r\n";
    for (const auto &[name, value] : std::as_const(exchange.headers)) {
        if (!isSafeHeaderValue(value))
            throw FormatFailure(u"Geçersiz başlık değeri."_s);
        request += name + ": " + value + "\r\n";
    }
    if (exchange.body)
        request += "Content-Length: " + QByteArray::number(exchange.body->size()) + "\r\n";
    request += "\r\n";
    if (exchange.body)
        request += *exchange.body;

    QPointer<HttpsTransport> self(this);
    co_await Slot(this);
    if (!self || self->m_closed)
        throw ConnectionFailure(u"Bağlantı kapatıldı."_s);
    HttpConnection *connection = connectionFor(exchange.url, isWrite(exchange.method));
    m_busy.insert(connection);
    connection->start(std::move(request), exchange.limits);
    co_await connection->finished();
    HttpConnection::Outcome outcome = connection->takeOutcome();
    if (self && !self->m_closed) {
        self->m_busy.remove(connection);
        if (connection->isReusable())
            self->park(connection);
        else
            self->drop(connection);
        self->releaseSlot();
    }
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return outcome;
}

QCoro::Task<JsonAnswer> HttpsTransport::call(QString method, QString path, CallOptions options)
{
    const QUrl url = buildUrl(options.authPath ? u"auth/"_s + path : path);
    Exchange exchange { method.toLatin1(), url,
        { { "Content-Type", "application/json; charset=utf-8" } }, std::nullopt,
        { m_settings.connectTimeout, m_settings.callOpenTimeout, m_settings.callHeadTimeout,
            m_settings.callBodyTimeout, false, m_settings.callMaxBodyBytes } };
    if (options.token)
        exchange.headers.append({ "Authorization", "Bearer " + options.token->toUtf8() });
    if (options.body)
        exchange.body = QJsonDocument(*options.body).toJson(QJsonDocument::Compact);
    else if (method == u"POST"_s || method == u"PUT"_s || method == u"PATCH"_s)
        exchange.body = QByteArray(); // an empty body still states its length

    const QByteArray logMethod = exchange.method;
    const QString logPath = url.path();
    QElapsedTimer clock;
    clock.start();
    HttpConnection::Outcome outcome;
    try {
        auto running = this->exchange(std::move(exchange));
        outcome = co_await std::move(running);
    } catch (const Failure &failure) {
        qCDebug(httpLog).noquote()
            << logMethod << logPath << "failed after" << clock.elapsed() << "ms:" << failure.text();
        throw;
    }
    qCDebug(httpLog).noquote() << logMethod << logPath << outcome.status << clock.elapsed() << "ms";
    // The body is checked before the status is looked at: a non-UTF-8 error body is a format
    // failure too.
    if (!isSuccess(outcome.status)) {
        requireUtf8(outcome.body);
        throw HttpFailure(outcome.status);
    }
    QCoro::Task<JsonAnswer> decoding = decodeJsonBodyOffThread(std::move(outcome.body));
    co_return co_await std::move(decoding);
}

QCoro::Task<QByteArray> HttpsTransport::callBytes(
    QString path, QString accept, std::optional<QString> token)
{
    const QUrl url = buildUrl(path);
    Exchange exchange { "GET", url, { { "Accept", accept.toUtf8() } }, std::nullopt,
        { m_settings.connectTimeout, m_settings.bytesOpenTimeout, m_settings.bytesHeadTimeout,
            m_settings.bytesChunkTimeout, true, m_settings.bytesMaxBodyBytes,
            m_settings.bytesTotalTimeout } };
    if (token)
        exchange.headers.append({ "Authorization", "Bearer " + token->toUtf8() });

    const QString logPath = url.path();
    QElapsedTimer clock;
    clock.start();
    HttpConnection::Outcome outcome;
    try {
        auto running = this->exchange(std::move(exchange));
        outcome = co_await std::move(running);
    } catch (const Failure &failure) {
        qCDebug(httpLog).noquote()
            << "GET" << logPath << "failed after" << clock.elapsed() << "ms:" << failure.text();
        throw;
    }
    qCDebug(httpLog).noquote() << "GET" << logPath << outcome.status << clock.elapsed() << "ms,"
                               << outcome.body.size() << "bytes";
    if (!isSuccess(outcome.status))
        throw HttpFailure(outcome.status);
    co_return std::move(outcome.body);
}

} // namespace tavrino
