#include "core/network/http_connection.h"

#include "core/utils/failures.h"

#include <QSslSocket>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// An idle connection is given up before a server is likely to close it on its own, so that a
// request is seldom written into a connection that the server is just closing.
constexpr std::chrono::milliseconds kIdleLifetime { 30000 };

QString expiryText(const char *what, std::chrono::milliseconds limit)
{
    const QString seconds = QString::number(double(limit.count()) / 1000.0, 'f', 3);
    return QString::fromUtf8(what).arg(seconds);
}

} // namespace

HttpConnection::HttpConnection(QString host, quint16 port, QSslConfiguration tls, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_port(port)
    , m_socket(new QSslSocket(this))
{
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setAllowedNextProtocols({ QByteArrayLiteral("http/1.1") });
    m_socket->setSslConfiguration(tls);

    for (QTimer *timer : { &m_connectTimer, &m_phaseTimer, &m_idleTimer })
        timer->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &HttpConnection::connectExpired);
    connect(&m_phaseTimer, &QTimer::timeout, this, &HttpConnection::phaseExpired);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        m_gone = true;
        Q_EMIT lost();
    });

    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_connectTimer.stop();
        if (m_running)
            writeRequest();
    });
    connect(m_socket, &QSslSocket::bytesWritten, this, &HttpConnection::checkWritten);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &HttpConnection::checkWritten);
    connect(m_socket, &QSslSocket::readyRead, this, &HttpConnection::readAnswer);
    // Certificate errors are never ignored: they only name the reason of the failed handshake.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        m_tlsFailure = texts.join(u"; "_s);
    });
    connect(m_socket, &QSslSocket::errorOccurred, this, &HttpConnection::socketEnded);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpConnection::socketEnded);
}

HttpConnection::~HttpConnection()
{
    m_socket->disconnect(this);
}

bool HttpConnection::isFit() const
{
    return !m_running && !m_gone && m_socket->state() == QAbstractSocket::ConnectedState
        && m_socket->isEncrypted() && m_socket->bytesAvailable() == 0;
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
    enter(Phase::Open, limits.open);
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        // The connection's own limit runs only while a new connection is being made.
        m_connectTimer.start(limits.connect);
        m_socket->connectToHostEncrypted(m_host, m_port);
    } else if (m_socket->isEncrypted()) {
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
    if (m_running && m_phase == Phase::Open && m_requestWritten && m_socket->bytesToWrite() == 0
        && m_socket->encryptedBytesToWrite() == 0)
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
    const QAbstractSocket::SocketError error = m_socket->error();
    const bool closedByPeer = error == QAbstractSocket::RemoteHostClosedError
        || error == QAbstractSocket::UnknownSocketError;
    if (closedByPeer && m_tlsFailure.isEmpty()) {
        m_reader.finishAtClose();
        if (m_reader.isComplete())
            succeed();
        else
            failWith(lostConnection(m_reader.failure()));
        return;
    }
    const QString text = m_tlsFailure.isEmpty() ? m_socket->errorString() : m_tlsFailure;
    failWith(lostConnection(text));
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
    switch (m_phase) {
    case Phase::Connect:
    case Phase::Open:
        text = expiryText("Bağlantı açılamadı, süre doldu (%1 s).", m_limits.open);
        break;
    case Phase::Head:
        text = expiryText("Yanıt başlığı gelmedi, süre doldu (%1 s).", m_limits.head);
        break;
    case Phase::Body:
        text = expiryText("Yanıt gövdesi tamamlanmadı, süre doldu (%1 s).", m_limits.body);
        break;
    }
    failWith(std::make_exception_ptr(TimeoutFailure(text)));
    // A late answer is not waited for: the connection goes, and its answer with it.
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
    const bool requestDone = m_requestWritten && m_socket->bytesToWrite() == 0
        && m_socket->encryptedBytesToWrite() == 0;
    m_reusable = m_reader.keepsConnection() && requestDone && !m_gone
        && m_socket->state() == QAbstractSocket::ConnectedState;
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
    m_running = false;
    m_request.clear();
    m_reader = {};
    if (m_reusable)
        m_idleTimer.start(kIdleLifetime);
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
