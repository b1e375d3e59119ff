/*
 * Wraps one QSslSocket and reduces its signals and states to the few that HttpConnection works
 * with. After connectToHost the owner waits for encrypted or ended, then writes, watches
 * bytesPending and reads on readyRead. Certificate errors are kept as text in m_tlsFailure, which
 * later decides both closedByPeer and failureText.
 */
#include "core/network/connection_socket.h"

#include <QSslSocket>

using namespace Qt::StringLiterals;

namespace tavrino {

TlsConnectionSocket::TlsConnectionSocket(QSslConfiguration tls, QObject *parent)
    : ConnectionSocket(parent)
    , m_socket(new QSslSocket(this))
{
    // Set after the caller has filled the configuration, so one that is passed in cannot turn
    // verification off.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setAllowedNextProtocols({ QByteArrayLiteral("http/1.1") });
    m_socket->setSslConfiguration(tls);

    connect(m_socket, &QSslSocket::encrypted, this, &ConnectionSocket::encrypted);
    connect(m_socket, &QSslSocket::bytesWritten, this, &ConnectionSocket::bytesWritten);
    // Either buffer may be the last to empty, so both signals prompt a fresh look at bytesPending.
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &ConnectionSocket::bytesWritten);
    connect(m_socket, &QSslSocket::readyRead, this, &ConnectionSocket::readyRead);
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        m_tlsFailure = texts.join(u"; "_s);
    });
    connect(m_socket, &QSslSocket::errorOccurred, this, &ConnectionSocket::ended);
    // One ending can raise both signals, so a receiver of ended must cope with a second call.
    connect(m_socket, &QSslSocket::disconnected, this, &ConnectionSocket::ended);
}

void TlsConnectionSocket::connectToHost(const QString &host, quint16 port)
{
    m_socket->connectToHostEncrypted(host, port);
}

bool TlsConnectionSocket::isUnconnected() const
{
    return m_socket->state() == QAbstractSocket::UnconnectedState;
}

bool TlsConnectionSocket::isOpen() const
{
    // ConnectedState is already reached while the handshake still runs, hence the second test.
    return m_socket->state() == QAbstractSocket::ConnectedState && m_socket->isEncrypted();
}

qint64 TlsConnectionSocket::bytesAvailable() const
{
    return m_socket->bytesAvailable();
}

qint64 TlsConnectionSocket::bytesPending() const
{
    return m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite();
}

void TlsConnectionSocket::write(const QByteArray &bytes)
{
    m_socket->write(bytes);
}

QByteArray TlsConnectionSocket::readAll()
{
    return m_socket->readAll();
}

bool TlsConnectionSocket::closedByPeer() const
{
    const QAbstractSocket::SocketError error = m_socket->error();
    // A socket that has met no error reports UnknownSocketError, so a plain disconnect counts as
    // orderly too.
    const bool closed = error == QAbstractSocket::RemoteHostClosedError
        || error == QAbstractSocket::UnknownSocketError;
    return closed && m_tlsFailure.isEmpty();
}

QString TlsConnectionSocket::failureText() const
{
    return m_tlsFailure.isEmpty() ? m_socket->errorString() : m_tlsFailure;
}

void TlsConnectionSocket::abort()
{
    m_socket->abort();
}

} // namespace tavrino
