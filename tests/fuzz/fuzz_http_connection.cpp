// A connection's own steps, driven by a script of socket events the input spells out: the
// handshake ending, the request leaving, answer bytes arriving in pieces, the peer closing or
// failing, an abort, and a next exchange on a kept connection. Whatever the order, a request is
// written once and only into an open socket, every exchange ends exactly once with a whole answer
// or a failure that tells truly whether the request had been written, and a connection that is
// not fit is never offered for reuse.
#include "fuzz_support.h"

#include "core/network/connection_socket.h"
#include "core/network/http_connection.h"
#include "core/utils/failures.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// A socket whose every event comes from the script.
class ScriptedSocket : public ConnectionSocket {
public:
    void connectToHost(const QString &, quint16) override
    {
        fuzz::require(state == State::Unconnected, "connecting a used socket");
        state = State::Connecting;
    }
    bool isUnconnected() const override { return state == State::Unconnected; }
    bool isOpen() const override { return state == State::Open; }
    qint64 bytesAvailable() const override { return incoming.size(); }
    qint64 bytesPending() const override { return pending; }
    void write(const QByteArray &bytes) override
    {
        fuzz::require(state == State::Open, "a request written into a socket that is not open");
        written += bytes;
        pending += bytes.size();
        ++writes;
    }
    QByteArray readAll() override { return std::exchange(incoming, {}); }
    bool closedByPeer() const override { return orderly; }
    QString failureText() const override { return u"betik: bağlantı koptu"_s; }
    void abort() override
    {
        if (state == State::Closed)
            return;
        state = State::Closed;
        Q_EMIT ended();
    }

    // The script's events.
    void handshakeEnds()
    {
        if (state != State::Connecting)
            return;
        state = State::Open;
        Q_EMIT encrypted();
    }
    void sent()
    {
        if (pending == 0)
            return;
        pending = 0;
        Q_EMIT bytesWritten();
    }
    void arrive(QByteArray bytes)
    {
        if (state != State::Open || bytes.isEmpty())
            return;
        incoming += bytes;
        delivered += bytes.size();
        Q_EMIT readyRead();
    }
    void close(bool inOrder)
    {
        if (state == State::Closed || state == State::Unconnected)
            return;
        orderly = inOrder;
        state = State::Closed;
        Q_EMIT ended();
    }

    enum class State { Unconnected, Connecting, Open, Closed };
    State state = State::Unconnected;
    QByteArray incoming;
    QByteArray written;
    qint64 pending = 0;
    qint64 delivered = 0;
    int writes = 0;
    bool orderly = false;
};

const QByteArray kRequest = "POST /api/v1/x HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\n{}";

// Long enough never to run out: no timer fires while the script runs.
const HttpConnection::Limits kLimits { std::chrono::hours(1), std::chrono::hours(1),
    std::chrono::hours(1), std::chrono::hours(1), false, 4096 };

struct Run {
    ScriptedSocket *socket;
    HttpConnection *connection;
    int exchanges = 0;
    int outcomes = 0;
    int writesAtStart = 0;
    qint64 deliveredAtStart = 0;
};

void start(Run &run)
{
    run.writesAtStart = run.socket->writes;
    run.deliveredAtStart = run.socket->delivered;
    ++run.exchanges;
    run.connection->start(kRequest, kLimits);
}

// Looks at an exchange that has ended.
void settle(Run &run)
{
    if (run.connection->isRunning() || run.outcomes == run.exchanges)
        return;
    ++run.outcomes;
    const bool written = run.socket->writes > run.writesAtStart;
    fuzz::require(run.socket->writes - run.writesAtStart <= 1, "a request written twice");
    const HttpConnection::Outcome outcome = run.connection->takeOutcome();
    if (outcome.failure) {
        fuzz::require(!run.connection->isReusable(), "a failed connection kept");
        fuzz::require(outcome.body.isEmpty(), "a failure with a body");
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const ConnectionFailure &lost) {
            fuzz::require(lost.mayHaveReachedServer() == written, "a lost connection misjudged");
        } catch (const FormatFailure &) {
            fuzz::require(written, "an answer refused before anything was asked");
        } catch (const Failure &) {
        }
        return;
    }
    fuzz::require(written, "an answer to a request never written");
    fuzz::require(outcome.status >= 200 && outcome.status <= 999, "an answer with no status");
    fuzz::require(outcome.body.size() <= run.socket->delivered - run.deliveredAtStart,
        "a body longer than what arrived");
    fuzz::require(outcome.body.size() <= kLimits.maxBody, "a body beyond the limit");
    if (run.connection->isReusable())
        fuzz::require(run.socket->isOpen(), "a closed connection kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    auto *socket = new ScriptedSocket;
    HttpConnection connection(u"h"_s, 443, socket);
    Run run { socket, &connection };
    int lost = 0;
    QObject::connect(&connection, &HttpConnection::lost, [&lost] { ++lost; });
    start(run);

    qsizetype at = 0;
    while (at < input.size()) {
        const quint8 op = quint8(input.at(at++));
        switch (op % 8) {
        case 0:
            socket->handshakeEnds();
            break;
        case 1:
            socket->sent();
            break;
        case 2:
        case 3: {
            // The next bytes of the input, as many as the event's high bits say.
            const qsizetype length = qMin<qsizetype>(1 + (op >> 3) * 8, input.size() - at);
            socket->arrive(input.mid(at, length));
            at += length;
            break;
        }
        case 4:
            socket->close(op & 8);
            break;
        case 5:
            if (op & 8)
                connection.abortExchange();
            break;
        case 6:
            // The next exchange goes only on a connection said to be fit for one.
            if (!connection.isRunning() && connection.isFit())
                start(run);
            break;
        case 7:
            QCoreApplication::sendPostedEvents();
            break;
        }
        settle(run);
        if (!connection.isRunning() && connection.isFit())
            fuzz::require(socket->isOpen() && lost == 0, "a lost connection offered as fit");
    }
    connection.abortExchange();
    settle(run);
    fuzz::require(!connection.isFit(), "fit after an abort");
    fuzz::require(run.outcomes == run.exchanges, "an exchange that never ended");
    QCoreApplication::sendPostedEvents();
    return 0;
}
