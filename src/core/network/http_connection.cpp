#include "core/network/http_connection.h"

#include "core/utils/failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// An idle connection is given up before a server is likely to close it on its own, so that a
// request is seldom written into a connection that the server is just closing.
constexpr std::chrono::milliseconds kIdleLifetime { 30000 };

// What is left of the server's own idle limit, when it states one: half of it, so that a request
// on its way never meets the server's close.
std::chrono::milliseconds idleLifetimeFor(std::optional<std::chrono::seconds> serverLimit)
{
    if (!serverLimit)
        return kIdleLifetime;
    const std::chrono::milliseconds half
        = std::chrono::duration_cast<std::chrono::milliseconds>(*serverLimit) / 2;
    return std::min(kIdleLifetime, half);
}

QString expiryText(const char *what, std::chrono::milliseconds limit)
{
    const QString seconds = QString::number(double(limit.count()) / 1000.0, 'f', 3);
    return QString::fromUtf8(what).arg(seconds);
}

} // namespace

HttpConnection::HttpConnection(QString host, quint16 port, QSslConfiguration tls, QObject *parent)
    : HttpConnection(std::move(host), port, new TlsConnectionSocket(std::move(tls)), parent)
{
}

HttpConnection::HttpConnection(
    QString host, quint16 port, ConnectionSocket *socket, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_port(port)
    , m_socket(socket)
{
    m_socket->setParent(this);
    // Coarse timers may fire several per cent early; a limit must never cut a wait short.
    for (QTimer *timer : { &m_connectTimer, &m_phaseTimer, &m_idleTimer, &m_totalTimer }) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&m_connectTimer, &QTimer::timeout, this, &HttpConnection::connectExpired);
    connect(&m_phaseTimer, &QTimer::timeout, this, &HttpConnection::phaseExpired);
    connect(&m_totalTimer, &QTimer::timeout, this, &HttpConnection::totalExpired);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        m_gone = true;
        Q_EMIT lost();
    });

    connect(m_socket, &ConnectionSocket::encrypted, this, [this] {
        m_connectTimer.stop();
        if (m_running)
            writeRequest();
    });
    connect(m_socket, &ConnectionSocket::bytesWritten, this, &HttpConnection::checkWritten);
    connect(m_socket, &ConnectionSocket::readyRead, this, &HttpConnection::readAnswer);
    connect(m_socket, &ConnectionSocket::ended, this, &HttpConnection::socketEnded);
}

HttpConnection::~HttpConnection()
{
    m_socket->disconnect(this);
}

bool HttpConnection::isFit() const
{
    // The idle timer alone is not trusted: a busy event loop can hold it back past the limit.
    return !m_running && !m_gone && m_socket->isOpen() && m_socket->bytesAvailable() == 0
        && m_idleClock.isValid() && idleFor() < m_idleLifetime;
}

std::chrono::milliseconds HttpConnection::idleFor() const
{
    if (m_running || !m_idleClock.isValid())
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(m_idleClock.elapsed());
}

void HttpConnection::start(QByteArray request, Limits limits)
{
    m_request = std::move(request);
    m_limits = limits;
    m_running = true;
    m_requestWritten = false;
    m_reusable = false;
    m_outcome = {};
    m_reader = {};
    m_idleTimer.stop();
    m_idleClock.invalidate();
    m_reader.setBodyLimit(limits.maxBody);
    if (limits.total.count() > 0)
        m_totalTimer.start(limits.total);
    enter(Phase::Open, limits.open);
    if (m_socket->isUnconnected()) {
        // The connection's own limit runs only while a new connection is being made.
        m_connectTimer.start(limits.connect);
        m_socket->connectToHost(m_host, m_port);
    } else if (m_socket->isOpen()) {
        writeRequest();
    }
}

void HttpConnection::writeRequest()
{
    if (m_requestWritten)
        return;
    m_requestWritten = true;
    m_socket->write(m_request);
    m_request.clear();
    checkWritten();
}

void HttpConnection::checkWritten()
{
    if (m_running && m_phase == Phase::Open && m_requestWritten && m_socket->bytesPending() == 0)
        enter(Phase::Head, m_limits.head);
}

void HttpConnection::readAnswer()
{
    const QByteArray data = m_socket->readAll();
    if (!m_running) {
        // Nothing was asked: a server that talks now is not talked to again.
        if (!data.isEmpty() && !m_gone) {
            m_gone = true;
            Q_EMIT lost();
        }
        return;
    }
    const bool hadHead = m_reader.headComplete();
    const qsizetype before = m_reader.body().size();
    m_reader.feed(data);
    if (m_reader.isTooLarge()) {
        // The server answered; what it sends is refused, and the rest is not read.
        failWith(std::make_exception_ptr(FormatFailure(m_reader.failure())));
        m_socket->abort();
        return;
    }
    if (m_reader.isFailed()) {
        failWith(lostConnection(m_reader.failure()));
        return;
    }
    if (!hadHead && m_reader.headComplete()) {
        m_connectTimer.stop();
        enter(Phase::Body, m_limits.body);
    } else if (m_limits.bodyPerPiece && m_reader.body().size() > before) {
        m_phaseTimer.start(m_limits.body);
    }
    if (m_reader.isComplete())
        succeed();
}

void HttpConnection::socketEnded()
{
    if (!m_running) {
        if (!m_gone) {
            m_gone = true;
            Q_EMIT lost();
        }
        return;
    }
    // What arrived before the close still counts: a body that runs to the end of the connection
    // ends here, and any other answer cut short fails.
    readAnswer();
    if (!m_running)
        return;
    if (m_socket->closedByPeer()) {
        m_reader.finishAtClose();
        if (m_reader.isComplete())
            succeed();
        else
            failWith(lostConnection(m_reader.failure()));
        return;
    }
    failWith(lostConnection(m_socket->failureText()));
}

void HttpConnection::enter(Phase phase, std::chrono::milliseconds limit)
{
    m_phase = phase;
    m_phaseTimer.start(limit);
}

void HttpConnection::phaseExpired()
{
    if (!m_running)
        return;
    QString text;
    bool afterSending = true;
    switch (m_phase) {
    case Phase::Connect:
    case Phase::Open:
        text = expiryText("Bağlantı açılamadı, süre doldu (%1 s).", m_limits.open);
        afterSending = m_requestWritten;
        break;
    case Phase::Head:
        text = expiryText("Yanıt başlığı gelmedi, süre doldu (%1 s).", m_limits.head);
        break;
    case Phase::Body:
        text = expiryText("Yanıt gövdesi tamamlanmadı, süre doldu (%1 s).", m_limits.body);
        break;
    }
    failWith(std::make_exception_ptr(TimeoutFailure(text, afterSending)));
    // A late answer is not waited for: the connection goes, and its answer with it.
    m_socket->abort();
}

void HttpConnection::totalExpired()
{
    if (!m_running)
        return;
    const QString text
        = expiryText("Yanıt tamamlanmadı, toplam süre doldu (%1 s).", m_limits.total);
    failWith(std::make_exception_ptr(TimeoutFailure(text, m_requestWritten)));
    m_socket->abort();
}

void HttpConnection::connectExpired()
{
    if (!m_running)
        return;
    failWith(lostConnection(u"Bağlantı zaman aşımına uğradı."_s));
    m_socket->abort();
}

void HttpConnection::succeed()
{
    m_outcome.status = m_reader.status();
    m_outcome.body = m_reader.takeBody();
    // An answer that came before the whole request was written leaves the rest of the request
    // in the connection: the server would read it as the next request.
    const bool requestDone = m_requestWritten && m_socket->bytesPending() == 0;
    m_idleLifetime = idleLifetimeFor(m_reader.keepAliveTimeout());
    m_reusable = m_reader.keepsConnection() && requestDone && !m_gone && m_socket->isOpen()
        && m_idleLifetime.count() > 0;
    if (!m_reusable)
        m_gone = true;
    end();
}

std::exception_ptr HttpConnection::lostConnection(const QString &text) const
{
    // Once the request was handed to the socket the server may have read and acted on it.
    return std::make_exception_ptr(ConnectionFailure(text, m_requestWritten));
}

void HttpConnection::failWith(std::exception_ptr failure)
{
    m_outcome.failure = std::move(failure);
    m_outcome.body.clear();
    m_gone = true;
    m_reusable = false;
    end();
}

void HttpConnection::end()
{
    m_connectTimer.stop();
    m_phaseTimer.stop();
    m_totalTimer.stop();
    m_running = false;
    m_request.clear();
    m_reader = {};
    if (m_reusable) {
        m_idleClock.start();
        m_idleTimer.start(m_idleLifetime);
    }
    // The caller resumes from the event loop, never inside a socket's signal: it may hand this
    // connection to its next request or let the whole transport go.
    QMetaObject::invokeMethod(
        this, [this] { resumeWaiter(); }, Qt::QueuedConnection);
}

void HttpConnection::abortExchange()
{
    m_gone = true;
    m_socket->disconnect(this);
    m_socket->abort();
    if (m_running)
        failWith(lostConnection(u"Bağlantı kapatıldı."_s));
    resumeWaiter();
}

void HttpConnection::resumeWaiter()
{
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiter, nullptr))
        waiting.resume();
}

} // namespace tavrino
