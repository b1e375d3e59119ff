#pragma once

#include "core/network/http_answer_reader.h"

#include <QObject>
#include <QSslConfiguration>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>

class QSslSocket;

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
    };

    struct Outcome {
        int status = 0;
        QByteArray body;
        std::exception_ptr failure; // set when the exchange did not end with a whole answer
    };

    HttpConnection(QString host, quint16 port, QSslConfiguration tls, QObject *parent = nullptr);
    ~HttpConnection() override;

    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }

    // Idle, connected and not seen closed: fit to carry a request.
    bool isFit() const;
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
    void enter(Phase phase, std::chrono::milliseconds limit);
    void succeed();
    std::exception_ptr lostConnection(const QString &text) const;
    void failWith(std::exception_ptr failure);
    void end();
    void resumeWaiter();

    QString m_host;
    quint16 m_port;
    QSslSocket *m_socket;
    QTimer m_connectTimer;
    QTimer m_phaseTimer;
    QTimer m_idleTimer;
    Limits m_limits {};
    Phase m_phase = Phase::Open;
    QByteArray m_request;
    bool m_running = false;
    bool m_requestWritten = false;
    bool m_reusable = false;
    bool m_gone = false; // seen closed, failed or misbehaving
    QString m_tlsFailure;
    HttpAnswerReader m_reader;
    Outcome m_outcome;
    std::coroutine_handle<> m_waiter;
};

} // namespace tavrino
