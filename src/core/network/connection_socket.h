#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

class QSslSocket;

namespace tavrino {

// What a connection asks of its socket: a TLS socket in the program, a script of events where
// the connection's own steps are put to the test.
class ConnectionSocket : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void connectToHost(const QString &host, quint16 port) = 0;
    virtual bool isUnconnected() const = 0;
    // Connected with the handshake done.
    virtual bool isOpen() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Bytes handed over and not yet on their way, before and after encryption.
    virtual qint64 bytesPending() const = 0;
    virtual void write(const QByteArray &bytes) = 0;
    virtual QByteArray readAll() = 0;
    // After `ended`: the peer closed the connection in order (no failed handshake, no error).
    virtual bool closedByPeer() const = 0;
    // After `ended`: why, in words.
    virtual QString failureText() const = 0;
    virtual void abort() = 0;

Q_SIGNALS:
    void encrypted();
    void bytesWritten();
    void readyRead();
    // The connection closed or failed.
    void ended();
};

// The program's socket: TLS with the peer verified, offering only HTTP/1.1. Certificate errors
// are never ignored; they only name the reason of a failed handshake.
class TlsConnectionSocket : public ConnectionSocket {
    Q_OBJECT
public:
    explicit TlsConnectionSocket(QSslConfiguration tls, QObject *parent = nullptr);

    void connectToHost(const QString &host, quint16 port) override;
    bool isUnconnected() const override;
    bool isOpen() const override;
    qint64 bytesAvailable() const override;
    qint64 bytesPending() const override;
    void write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    bool closedByPeer() const override;
    QString failureText() const override;
    void abort() override;

private:
    QSslSocket *m_socket;
    QString m_tlsFailure;
};

} // namespace tavrino
