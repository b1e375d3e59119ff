/*
 * Turns each HTTP request into a DevRequest, logs it and answers it from the first route that
 * matches, or as a script demands. Route modules register their handlers in the constructor, and
 * listenTls must succeed before requests can arrive. Scripts let a test replace, delay, hold, drop
 * or chop up an answer; held answers wait until releaseHeld. Responses are written to the socket
 * by hand, which is what makes wrong lengths and slow chunks possible.
 */
#include "dev_server.h"

#include "routes.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

const QString kApiPrefix = u"/api/v1/"_s;

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    // No route is registered under this name by ordinary means, so such a request ends as 405 on a
    // known path and 404 elsewhere.
    default:
        return "UNKNOWN";
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    // Codes not listed get a neutral phrase: dispatch's 405 goes out as "405 Status". Clients go
    // by the number.
    default:
        return "Status";
    }
}

} // namespace

// The length is passed in because the body may follow later in chunks, or deliberately not match
// it.
QByteArray responseHead(const DevResponse &response, qsizetype contentLength)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head;
}

DevServer::DevServer(DevServerOptions options, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_options(std::move(options))
{
    // dispatch takes the first route that fits, so this order decides between overlapping
    // patterns.
    installAuthRoutes(*this);
    installSettingsRoutes(*this);
    installCustomerRoutes(*this);
    installSiteRoutes(*this);
    installAssetRoutes(*this);
    installEmployeeRoutes(*this);
    installTeamRoutes(*this);
    installWorkOrderRoutes(*this);
}

DevServer::~DevServer() = default;

quint16 DevServer::listenTls(const QString &certificatePath, const QString &keyPath,
    const QHostAddress &address, quint16 port)
{
    QFile certFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return 0;
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    // Only RSA keys are read. Any other kind gives a null key and ends in the 0 below, like an
    // unreadable file.
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return 0;
    sslSetup(certificate, key);
    m_port = listen(address, port);
    return m_port;
}

QString DevServer::baseUrl() const
{
    return u"https://127.0.0.1:%1/api/v1"_s.arg(m_port);
}

void DevServer::route(const QByteArray &method, const QString &pattern, Handler handler)
{
    m_routes.append({ method, pattern, std::move(handler) });
}

void DevServer::script(Script script)
{
    m_scripts.append(std::move(script));
}

void DevServer::clearScripts()
{
    m_scripts.clear();
}

int DevServer::heldCount() const
{
    return int(m_held.size());
}

void DevServer::releaseHeld()
{
    // The list is emptied before answering, so requests held from now on wait for the next
    // release. A socket whose client has gone is null and is skipped.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &h : held) {
        if (h.socket)
            answer(h.socket, h.response, h.chunks);
    }
}

QList<DevRequest> DevServer::requests(const QByteArray &method, const QString &pathPattern) const
{
    QList<DevRequest> found;
    for (const DevRequest &request : m_log) {
        // An empty method matches every method. Results keep the order of arrival.
        if ((method.isEmpty() || request.method == method)
            && matchPattern(pathPattern, request.segments, nullptr))
            found.append(request);
    }
    return found;
}

DevResponse DevServer::dispatch(const DevRequest &request) const
{
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        RouteParams params;
        if (!matchPattern(route.pattern, request.segments, &params))
            continue;
        // Remembers that the path exists under another method, which turns the final 404 into 405.
        pathKnown = true;
        if (route.method == request.method)
            return route.handler(request, params);
    }
    return DevResponse::error(pathKnown ? 405 : 404, u"Bulunamadı"_s);
}

bool DevServer::handleRequest(const QHttpServerRequest &httpRequest, QTcpSocket *socket)
{
    const QUrl url = httpRequest.url();
    const QString fullPath = url.path(QUrl::FullyEncoded);
    DevRequest request;
    request.method = methodName(httpRequest.method());
    request.path = fullPath.startsWith(kApiPrefix) ? fullPath.mid(kApiPrefix.size()) : fullPath;
    // Splitting comes before decoding, so an encoded slash stays inside its segment: "a%2Fb" is
    // the one segment "a/b", not two.
    for (const QString &segment : request.path.split(u'/'))
        request.segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    request.query = url.query(QUrl::FullyEncoded);
    for (const auto &header : httpRequest.headers())
        request.headers.append({ header.first, header.second });
    request.body = httpRequest.body();
    // The number is kept on the socket, so requests that reuse a connection share it.
    QVariant connection = socket->property("devConnection");
    if (!connection.isValid()) {
        connection = ++m_connections;
        socket->setProperty("devConnection", connection);
    }
    request.connection = connection.toInt();
    // Logged before any script applies, so dropped and held requests can be found too.
    m_log.append(request);

    std::optional<Script> matched;
    for (qsizetype i = 0; i < m_scripts.size(); ++i) {
        Script &s = m_scripts[i];
        if ((!s.method.isEmpty() && s.method != request.method)
            || !matchPattern(s.path, request.segments, nullptr))
            continue;
        // The script is copied first because removing it would leave the reference dangling. With
        // times at 2, the first match leaves 1 and the second removes it; with 0 it never runs
        // out.
        matched = s;
        if (s.times > 0 && --s.times == 0)
            m_scripts.removeAt(i);
        break;
    }

    // A scripted response keeps the handler from running, so no record changes. A script that only
    // drops, holds or delays still runs the handler here, and its changes stay even if the client
    // never gets the answer.
    DevResponse response;
    if (!fullPath.startsWith(kApiPrefix))
        response = DevResponse::error(404, u"Bulunamadı"_s);
    else if (matched && matched->response)
        response = *matched->response;
    else
        response = dispatch(request);

    QPointer<QTcpSocket> guarded(socket);
    if (matched && matched->drop) {
        QTimer::singleShot(matched->delayMs, socket, [guarded] {
            if (guarded)
                guarded->abort();
        });
        return true;
    }
    const std::optional<QList<Chunk>> chunks = matched ? matched->chunks : std::nullopt;
    // Checked before the delay, so a held answer ignores delayMs.
    if (matched && matched->hold) {
        m_held.append({ guarded, response, chunks });
        return true;
    }
    if (matched && matched->delayMs > 0) {
        QTimer::singleShot(matched->delayMs, this, [this, guarded, response, chunks] {
            if (guarded)
                answer(guarded, response, chunks);
        });
        return true;
    }
    answer(socket, response, chunks);
    return true;
}

void DevServer::answer(
    QTcpSocket *socket, const DevResponse &response, const std::optional<QList<Chunk>> &chunks)
{
    if (!chunks) {
        socket->write(responseHead(response, response.body.size()) + response.body);
        return;
    }
    qsizetype total = 0;
    for (const Chunk &chunk : *chunks)
        total += chunk.bytes.size();
    // A non-empty body only sets the announced length and is not sent itself. A body of 100 bytes
    // with chunks of 40 in total leaves the client waiting for 60 more.
    socket->write(responseHead(response, response.body.isEmpty() ? total : response.body.size()));
    QPointer<QTcpSocket> guarded(socket);
    int at = 0;
    for (const Chunk &chunk : *chunks) {
        // Delays add up: chunks of 10, 20 and 30 ms are written 10, 30 and 60 ms after the head.
        at += chunk.delayMs;
        QTimer::singleShot(at, socket, [guarded, bytes = chunk.bytes, close = chunk.closeAfter] {
            if (!guarded)
                return;
            guarded->write(bytes);
            if (close) {
                guarded->flush();
                guarded->disconnectFromHost();
            }
        });
    }
}

void DevServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    answer(socket, DevResponse::error(404, u"Bulunamadı"_s), std::nullopt);
}

} // namespace devserver
