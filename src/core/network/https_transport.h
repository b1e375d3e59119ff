#pragma once

#include "core/network/api_request.h"
#include "core/network/http_connection.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>

#include <chrono>
#include <coroutine>
#include <deque>
#include <optional>

namespace tavrino {

using std::chrono::milliseconds;

// Everything the transport needs to know, given at construction. The program's own values come from
// the build (`fromBuild`); tests give a local base, their own certificate and short time-outs.
struct TransportSettings {
    QString base; // absolute https URL whose path ends in "/api/v1", without a trailing "/"
    // Authorities (PEM) trusted in addition to the system's. Without any, connections take the
    // toolkit's default configuration. The system's store is slow to read and neither the first
    // window nor the user-interface thread waits for it: it is read once on a helper thread,
    // started by `readSystemAuthoritiesAhead` or else by the first connection that needs it.
    QList<QByteArray> extraAuthoritiesPem;
    milliseconds connectTimeout { 8000 };
    milliseconds callOpenTimeout { 10000 };
    milliseconds callHeadTimeout { 10000 };
    milliseconds callBodyTimeout { 10000 };
    milliseconds bytesOpenTimeout { 12000 };
    milliseconds bytesHeadTimeout { 15000 };
    milliseconds bytesChunkTimeout { 15000 };
    // The whole of a byte download, however steadily its pieces come.
    milliseconds bytesTotalTimeout { 120000 };
    // The largest answer bodies taken, far above the largest real page, photo or form.
    qint64 callMaxBodyBytes = 32 * 1024 * 1024;
    qint64 bytesMaxBodyBytes = 64 * 1024 * 1024;

    // The server base and the optional extra trusted certificate fixed when the client was built.
    static TransportSettings fromBuild();
    // Adds PEM certificates to the trusted authorities (the system's stay trusted).
    void trustPem(const QByteArray &pem) { extraAuthoritiesPem.append(pem); }
    // Starts reading the system's store on its helper thread when these settings will need it
    // (they name extra authorities), so that the first connection finds it read. Returns at once.
    void readSystemAuthoritiesAhead() const;
    // What connections use: the toolkit's default configuration, with the extra authorities
    // beside the system's when there are any. Reads the system's store on its first use.
    QSslConfiguration tlsConfiguration() const;
};

struct CallOptions {
    bool authPath = true; // put "auth/" in front of the path
    std::optional<QJsonObject> body;
    std::optional<QString> token;
};

// The only road to the server: JSON calls and byte downloads over HTTPS, with the time-outs of
// `TransportSettings`. It speaks HTTP/1.1 itself over pooled keep-alive connections so that each
// call reaches the server at most once: nothing is ever resent. Certificate errors are never
// ignored; no cookies, no redirects followed.
class HttpsTransport : public QObject {
    Q_OBJECT
public:
    explicit HttpsTransport(TransportSettings settings, QObject *parent = nullptr);
    ~HttpsTransport() override;

    // Answers the decoded JSON value, or nothing for an empty body. Throws the failures of
    // core/utils/failures.h.
    QCoro::Task<JsonAnswer> call(QString method, QString path, CallOptions options = {});
    QCoro::Task<QByteArray> callBytes(
        QString path, QString accept, std::optional<QString> token = std::nullopt);

    // Aborts every open request; later calls fail at once with a connection failure.
    void close();
    bool isClosed() const { return m_closed; }

    const TransportSettings &settings() const { return m_settings; }

private:
    struct Exchange;
    QUrl buildUrl(const QString &relative) const;
    QCoro::Task<HttpConnection::Outcome> exchange(Exchange exchange);
    HttpConnection *connectionFor(const QUrl &url, bool write);
    void park(HttpConnection *connection);
    void drop(HttpConnection *connection);

    // At most six exchanges run at once, as a browser runs per host; further calls wait here, so
    // that each exchange's waits start only when it can run.
    class Slot;
    void releaseSlot();

    TransportSettings m_settings;
    std::optional<QSslConfiguration> m_tls; // made for the first connection
    QList<HttpConnection *> m_idle; // most recently used last
    QSet<HttpConnection *> m_busy;
    int m_running = 0;
    std::deque<std::coroutine_handle<>> m_waiting;
    bool m_closed = false;
};

} // namespace tavrino
