#pragma once

#include "dev_auth.h"
#include "dev_http.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QPointer>

#include <memory>
#include <typeindex>
#include <unordered_map>

class QTcpSocket;

namespace devserver {

// One piece of a scripted body, written after `delayMs`.
struct Chunk {
    QByteArray bytes;
    int delayMs = 0;
    bool closeAfter = false; // cut the connection after this piece: a body that ends short
};

// A scripted answer for matching requests: tests use these for failures a real server rarely gives.
struct Script {
    QByteArray method; // empty: any method
    QString path; // a route pattern ("auth/login", "companies/:c/customers")
    std::optional<DevResponse> response; // answer this instead of the route's handler
    int delayMs = 0; // wait before anything is written
    bool hold = false; // keep the answer until releaseHeld()
    bool drop = false; // close the connection without answering
    // Write the head (with the whole Content-Length) and then the body in these pieces; a piece
    // that never comes can be left out, so the client stalls mid-body.
    std::optional<QList<Chunk>> chunks;
    int times = -1; // how many requests it applies to; -1 for all
};

struct DevServerOptions {
    QString demoPassword; // password of every demo account
    int pageSize = 50; // items per page of the cursor-paged lists
    int seedCustomers = 0; // extra synthetic customers for large-list checks
    int seedSites = 0; // extra synthetic sites (of the synthetic customers, if any)
    int seedAssets = 0; // extra synthetic devices of the first demo company
    int seedEmployees = 0; // extra synthetic staff of the first demo company
    int seedTeams = 0; // extra synthetic teams of those staff, five memberships each
    int seedWorkOrders = 0; // extra synthetic work orders of the first demo company
    bool demoData = true; // seed the demo companies' records
};

// The stand-in server: the server API in memory over HTTPS, with a log of every request and
// scripted answers. Each area installs its routes from its own file (see routes.h).
class DevServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit DevServer(DevServerOptions options = {}, QObject *parent = nullptr);
    ~DevServer() override;

    // Listens on loopback with the given certificate; answers the port (0 on failure).
    quint16 listenTls(const QString &certificatePath, const QString &keyPath,
        const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "https://127.0.0.1:<port>/api/v1"

    void route(const QByteArray &method, const QString &pattern, Handler handler);

    void script(Script script);
    void clearScripts();
    int heldCount() const;
    void releaseHeld();

    const QList<DevRequest> &log() const { return m_log; }
    QList<DevRequest> requests(const QByteArray &method, const QString &pathPattern) const;
    void clearLog() { m_log.clear(); }

    const DevServerOptions &options() const { return m_options; }
    DevAuth &auth() { return m_auth; }

    // Per-area in-memory stores, created on first use.
    template <typename T> T &store()
    {
        auto &slot = m_stores[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QByteArray method;
        QString pattern;
        Handler handler;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        DevResponse response;
        std::optional<QList<Chunk>> chunks;
    };

    DevResponse dispatch(const DevRequest &request) const;
    void answer(
        QTcpSocket *socket, const DevResponse &response, const std::optional<QList<Chunk>> &chunks);

    DevServerOptions m_options;
    DevAuth m_auth;
    QList<Route> m_routes;
    QList<Script> m_scripts;
    QList<Held> m_held;
    QList<DevRequest> m_log;
    quint16 m_port = 0;
    int m_connections = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_stores;
};

// Writes one HTTP/1.1 answer head.
QByteArray responseHead(const DevResponse &response, qsizetype contentLength);

} // namespace devserver
