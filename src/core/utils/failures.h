#pragma once

#include <QString>

#include <exception>

namespace tavrino {

// Every failure the client raises or passes on is one of these. `message()` is the failure's own
// text; `text()` is how a screen shows it after a prefix ("Bad state: …", "HttpException: …").
class Failure : public std::exception {
public:
    explicit Failure(QString message);
    const QString &message() const { return m_message; }
    virtual QString text() const = 0;
    const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_what;
};

// A rule of the client or the session refused the operation ("Şirket oturumu sona erdi." …).
class StateFailure : public Failure {
public:
    using Failure::Failure;
    // A guard's text for a lost connection or a time-out keeps whether the request may already
    // have reached the server.
    StateFailure(QString message, bool mayHaveReachedServer)
        : Failure(std::move(message))
        , m_mayHaveReachedServer(mayHaveReachedServer)
    {
    }
    bool mayHaveReachedServer() const { return m_mayHaveReachedServer; }
    QString text() const override;

private:
    bool m_mayHaveReachedServer = false;
};

// The server answered with a status outside 200–299; the message is "HTTP <code>".
class HttpFailure : public Failure {
public:
    explicit HttpFailure(int statusCode);
    int statusCode() const { return m_statusCode; }
    QString text() const override;

private:
    int m_statusCode;
};

// A wait of the transport ran out. `mayHaveReachedServer` is false only when the request was
// never handed to the connection.
class TimeoutFailure : public Failure {
public:
    explicit TimeoutFailure(QString message, bool mayHaveReachedServer = true)
        : Failure(std::move(message))
        , m_mayHaveReachedServer(mayHaveReachedServer)
    {
    }
    bool mayHaveReachedServer() const { return m_mayHaveReachedServer; }
    QString text() const override;

private:
    bool m_mayHaveReachedServer;
};

// No connection: refused, name not found, TLS failure, connection time-out, or a connection that
// closed before the whole answer came. `mayHaveReachedServer` tells the last case (the request
// had been written, so the server may have acted on it) from the ones known to come before it.
class ConnectionFailure : public Failure {
public:
    explicit ConnectionFailure(QString message, bool mayHaveReachedServer = false)
        : Failure(std::move(message))
        , m_mayHaveReachedServer(mayHaveReachedServer)
    {
    }
    bool mayHaveReachedServer() const { return m_mayHaveReachedServer; }
    QString text() const override;

private:
    bool m_mayHaveReachedServer;
};

// A URL that does not parse, a body that is not UTF-8, a JSON answer that is not JSON, or an answer
// member of the wrong type.
class FormatFailure : public Failure {
public:
    using Failure::Failure;
    QString text() const override;
};

// The text a screen shows for any failure. Failures of our own use their `text()`; anything else
// names its type, as an unexpected object would.
QString failureText(const std::exception &failure);
QString failureText(std::exception_ptr failure);

} // namespace tavrino
