#pragma once

#include "core/network/connection_socket.h"
#include "core/network/http_answer_reader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>

namespace tavrino {

// One keep-alive TLS connection to one host, carrying one exchange at a time. It writes a request
// once and never again: a connection that closes before the whole answer ends the exchange with a
// connection failure.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds connect; // a new connection, up to the end of the TLS handshake
        std::chrono::milliseconds open; // from the start up to the request written
        std::chrono::milliseconds head; // then up to the answer's head
        std::chrono::milliseconds body; // then the whole body, or each piece of it
        bool bodyPerPiece = false;
        qint64 maxBody = -1; // the largest body taken, in bytes; -1 for no limit
        std::chrono::milliseconds total { 0 }; // the whole exchange; zero for no such limit
    };

    struct Outcome {
        int status = 0;
        QByteArray body;
        std::exception_ptr failure; // set when the exchange did not end with a whole answer
    };

    HttpConnection(QString host, quint16 port, QSslConfiguration tls, QObject *parent = nullptr);
    // Over a socket of the caller's; the connection takes it over.
    HttpConnection(QString host, quint16 port, ConnectionSocket *socket, QObject *parent = nullptr);
    ~HttpConnection() override;

    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }

    // Idle, connected, not seen closed and within its idle lifetime: fit to carry a request.
    bool isFit() const;
    // How long the connection has been idle since its last exchange.
    std::chrono::milliseconds idleFor() const;
    // How long an idle connection is kept: ours, or less when the server says it keeps one less.
    std::chrono::milliseconds idleLifetime() const { return m_idleLifetime; }
    // Starts one exchange: connects first if this connection is new, then writes `request`.
    void start(QByteArray request, Limits limits);
    // Ends a running exchange now with a connection failure and resumes its caller at once.
    void abortExchange();
    bool isRunning() const { return m_running; }
    // After an exchange: whether the connection may carry the next one.
    bool isReusable() const { return m_reusable; }
    Outcome takeOutcome() { return std::move(m_outcome); }

    // Awaits the end of the running exchange.
    class Finished {
    public:
        explicit Finished(HttpConnection *connection)
            : m_connection(connection)
        {
        }
        bool await_ready() const { return !m_connection->m_running; }
        void await_suspend(std::coroutine_handle<> waiting) { m_connection->m_waiter = waiting; }
        void await_resume() const { }

    private:
        HttpConnection *m_connection;
    };
    Finished finished() { return Finished(this); }

Q_SIGNALS:
    // An idle connection closed, timed out or received something unasked: drop it.
    void lost();

private:
    enum class Phase { Connect, Open, Head, Body };

    void writeRequest();
    void checkWritten();
    void readAnswer();
    void socketEnded();
    void phaseExpired();
    void connectExpired();
    void totalExpired();
    void enter(Phase phase, std::chrono::milliseconds limit);
    void succeed();
    std::exception_ptr lostConnection(const QString &text) const;
    void failWith(std::exception_ptr failure);
    void end();
    void resumeWaiter();

    QString m_host;
    quint16 m_port;
    ConnectionSocket *m_socket;
    QTimer m_connectTimer;
    QTimer m_phaseTimer;
    QTimer m_idleTimer;
    QTimer m_totalTimer;
    QElapsedTimer m_idleClock;
    std::chrono::milliseconds m_idleLifetime { 0 };
    Limits m_limits {};
    Phase m_phase = Phase::Open;
    QByteArray m_request;
    bool m_running = false;
    bool m_requestWritten = false;
    bool m_reusable = false;
    bool m_gone = false; // seen closed, failed or misbehaving
    HttpAnswerReader m_reader;
    Outcome m_outcome;
    std::coroutine_handle<> m_waiter;
};

} // namespace tavrino
