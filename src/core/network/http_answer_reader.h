#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace tavrino {

// Reads one HTTP/1.1 answer from the bytes of a connection as they arrive: the head, then a body
// framed by Content-Length, by chunks, or by the end of the connection. Anything malformed ends
// the reading with a failure text; nothing is guessed.
class HttpAnswerReader {
public:
    enum class State { Head, Body, Complete, Failed };

    // A body beyond `limit` bytes fails the reading (`isTooLarge`), whatever its framing: a
    // length that promises more fails at once, any other body as soon as it grows past it.
    void setBodyLimit(qint64 limit) { m_bodyLimit = limit; }

    // Feeds received bytes. Bytes after a complete answer mark the connection as unfit for reuse.
    void feed(QByteArrayView data);
    // The connection has closed: completes a body that runs to the end of the connection, and
    // fails every other answer that is not complete yet.
    void finishAtClose();

    State state() const { return m_state; }
    bool headComplete() const { return m_state == State::Body || m_state == State::Complete; }
    bool isComplete() const { return m_state == State::Complete; }
    bool isFailed() const { return m_state == State::Failed; }
    const QString &failure() const { return m_failure; }
    // The failure was a body beyond the limit: the server did answer.
    bool isTooLarge() const { return m_tooLarge; }

    int status() const { return m_status; }
    // The value of a header (case-insensitive name); several fields join with ", ".
    QByteArray header(QByteArrayView name) const;
    const QByteArray &body() const { return m_body; }
    QByteArray takeBody() { return std::exchange(m_body, {}); }
    // After a complete answer: the connection may carry the next exchange.
    bool keepsConnection() const { return m_state == State::Complete && m_keepAlive && !m_extra; }
    // How long the server says it keeps an idle connection ("Keep-Alive: timeout=N"), if it says.
    std::optional<std::chrono::seconds> keepAliveTimeout() const;

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    void fail(const QString &why);
    void failTooLarge();
    void appendBody(QByteArrayView data);
    bool takeLine(QByteArrayView &data, QByteArray &line, qsizetype limit);
    void readHead(QByteArrayView &data);
    bool parseHead(const QList<QByteArray> &lines);
    void startBody();
    void readChunked(QByteArrayView &data);
    void complete();

    State m_state = State::Head;
    QString m_failure;
    QByteArray m_pending; // an unfinished head or chunk line
    QList<QByteArray> m_headLines;
    qsizetype m_headBytes = 0;
    bool m_received = false;
    int m_status = 0;
    bool m_http11 = false;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    Framing m_framing = Framing::None;
    ChunkPart m_chunkPart = ChunkPart::Size;
    qint64 m_remaining = 0; // of the body (Length) or of the current chunk
    qsizetype m_trailerBytes = 0;
    QByteArray m_body;
    bool m_keepAlive = false;
    bool m_extra = false;
    qint64 m_bodyLimit = -1; // none
    bool m_tooLarge = false;
};

} // namespace tavrino
