/*
 * Parses an HTTP answer step by step, keeping all progress in members so that the input may be cut
 * at any byte. feed passes bytes to readHead until the blank line, where parseHead fills the
 * status and headers and startBody picks the framing; the remaining bytes then go to the body
 * branch for that framing. The parsing steps shorten the `data` view they are given, so whatever
 * is left belongs to the next step. Complete and Failed are end states: later bytes are not
 * parsed, and a new answer needs a new reader.
 */
#include "core/network/http_answer_reader.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// These bound what a peer can make the reader hold before a line or a section ends. The head and
// trailer limits cover all their lines together, the chunk limit a single size line.
constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qsizetype kMaxChunkLine = 4 * 1024;
constexpr qsizetype kMaxTrailer = 64 * 1024;
// What a Content-Length may reserve up front; a longer body grows as it arrives.
constexpr qint64 kMaxReserve = 16 * 1024 * 1024;

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    // An empty name is refused here, since the loop below would accept it.
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// A list header's members, trimmed and lower-cased ("Connection: keep-alive, Close").
QList<QByteArray> listMembers(const QByteArray &value)
{
    QList<QByteArray> members;
    for (const QByteArray &member : value.split(',')) {
        const QByteArray trimmed = member.trimmed().toLower();
        if (!trimmed.isEmpty())
            members.append(trimmed);
    }
    return members;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whole mebibytes are shown as MB, anything else in bytes: 2097152 gives "2 MB", 1536 gives "1536
// bayt".
QString sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return QString::number(bytes / mebibyte) + u" MB"_s;
    return QString::number(bytes) + u" bayt"_s;
}

} // namespace

void HttpAnswerReader::fail(const QString &why)
{
    m_state = State::Failed;
    m_failure = u"Geçersiz HTTP yanıtı: "_s + why;
    m_pending.clear();
    m_body.clear();
}

void HttpAnswerReader::failTooLarge()
{
    m_state = State::Failed;
    m_tooLarge = true;
    m_failure = u"Sunucunun yanıtı çok büyük (en çok %1)."_s.arg(sizeText(m_bodyLimit));
    m_pending.clear();
    m_body = {}; // the memory goes too, not only the contents
}

void HttpAnswerReader::appendBody(QByteArrayView data)
{
    // A body of exactly the limit passes: with a limit of 10 and 8 bytes held, 2 more are taken
    // and 3 fail. A negative limit means none.
    if (m_bodyLimit >= 0 && m_body.size() + data.size() > m_bodyLimit) {
        failTooLarge();
        return;
    }
    m_body.append(data);
}

// Moves one line out of `data`, without its line break, joining it to what earlier calls left in
// m_pending. "HTTP/1.1 2" followed by "00 OK\r\n" yields "HTTP/1.1 200 OK". False means either
// that more bytes are needed or that the line was too long, so callers have to look at m_state to
// tell the two apart.
bool HttpAnswerReader::takeLine(QByteArrayView &data, QByteArray &line, qsizetype limit)
{
    const qsizetype end = data.indexOf('\n');
    if (end < 0) {
        m_pending.append(data);
        data = {};
        // Checked without waiting for the line break, or a line that never ends would grow the
        // buffer without bound.
        if (m_pending.size() > limit)
            fail(u"satır çok uzun."_s);
        return false;
    }
    line = m_pending;
    line.append(data.first(end));
    m_pending.clear();
    data = data.sliced(end + 1);
    // The CR is removed after joining, so a CR and LF that arrive in separate reads still count as
    // one line break. A bare LF ends a line too.
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > limit) {
        fail(u"satır çok uzun."_s);
        return false;
    }
    return true;
}

void HttpAnswerReader::feed(QByteArrayView data)
{
    if (data.isEmpty())
        return;
    m_received = true;
    if (m_state == State::Complete)
        m_extra = true;
    if (m_state == State::Head)
        readHead(data);
    while (m_state == State::Body && !data.isEmpty()) {
        switch (m_framing) {
        case Framing::Length: {
            // Takes no more than the promised length. Bytes beyond it stay in `data` and set
            // m_extra below.
            const qsizetype taken = qsizetype(qMin<qint64>(m_remaining, data.size()));
            m_body.append(data.first(taken));
            data = data.sliced(taken);
            m_remaining -= taken;
            if (m_remaining == 0)
                complete();
            break; // the length was held to the limit when the head was read
        }
        case Framing::Chunked:
            readChunked(data);
            break;
        case Framing::UntilClose:
            appendBody(data);
            data = {};
            break;
        case Framing::None:
            complete();
            break;
        }
    }
    // Nothing was asked for after this answer: a server that sends more is not talked to again.
    if (m_state == State::Complete && !data.isEmpty())
        m_extra = true;
}

void HttpAnswerReader::readHead(QByteArrayView &data)
{
    QByteArray line;
    // The allowance shrinks with each line, so many short lines meet the same limit as one long
    // line. The 2 added below stands for the line break.
    while (m_state == State::Head && takeLine(data, line, kMaxHead - m_headBytes)) {
        m_headBytes += line.size() + 2;
        if (!line.isEmpty()) {
            m_headLines.append(line);
            continue;
        }
        // Line collection and byte count start afresh, because another head follows an interim
        // answer.
        const QList<QByteArray> lines = std::exchange(m_headLines, {});
        m_headBytes = 0;
        if (!parseHead(lines))
            return;
        // An interim answer (100 Continue, 103 Early Hints) is followed by the real one.
        if (m_status >= 100 && m_status < 200 && m_status != 101) {
            // Fields of the interim answer must not show up among those of the real one.
            m_headers.clear();
            continue;
        }
        startBody();
    }
}

bool HttpAnswerReader::parseHead(const QList<QByteArray> &lines)
{
    if (lines.isEmpty()) {
        fail(u"boş başlık."_s);
        return false;
    }
    const QByteArray &statusLine = lines.first();
    if (!statusLine.startsWith("HTTP/1.1 ") && !statusLine.startsWith("HTTP/1.0 ")) {
        fail(u"durum satırı tanınmadı."_s);
        return false;
    }
    m_http11 = statusLine.startsWith("HTTP/1.1");
    // The version and its blank fill 9 characters, so in "HTTP/1.1 404 Not Found" the code is at 9
    // to 11 and a blank at 12. The qMin keeps a short line within bounds, and a line that ends
    // right after the code is accepted.
    const QByteArrayView code
        = QByteArrayView(statusLine).sliced(9).first(qMin<qsizetype>(3, statusLine.size() - 9));
    if (code.size() != 3 || (statusLine.size() > 12 && statusLine.at(12) != ' ')) {
        fail(u"durum kodu tanınmadı."_s);
        return false;
    }
    m_status = 0;
    for (const char c : code) {
        if (c < '0' || c > '9') {
            fail(u"durum kodu tanınmadı."_s);
            return false;
        }
        m_status = m_status * 10 + (c - '0');
    }
    // 101 would hand the connection over to another protocol, which this reader cannot follow.
    if (m_status < 100 || m_status == 101) {
        fail(u"beklenmeyen durum kodu."_s);
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &field = lines[i];
        // takeLine removed one CR at the end, so any CR still here stands inside the field.
        if (field.contains('\r') || field.contains('\0')) {
            fail(u"başlık satırı tanınmadı."_s);
            return false;
        }
        // An obsolete fold continues the field above it; the line break and the blanks around
        // it become one blank. A fold with no field above it continues nothing.
        if (field.startsWith(' ') || field.startsWith('\t')) {
            if (m_headers.isEmpty()) {
                fail(u"başlık satırı tanınmadı."_s);
                return false;
            }
            QByteArray &value = m_headers.last().second;
            const QByteArray more = field.trimmed();
            if (!more.isEmpty())
                value = value.isEmpty() ? more : value + ' ' + more;
            continue;
        }
        const qsizetype colon = field.indexOf(':');
        // Blanks before the colon and control characters are refused: each is a way to make two
        // readers of one answer disagree.
        if (colon <= 0 || !isToken(QByteArrayView(field).first(colon))) {
            fail(u"başlık satırı tanınmadı."_s);
            return false;
        }
        // Names are stored in lower case, which lets header and startBody compare them directly.
        m_headers.append({ field.first(colon).toLower(), field.sliced(colon + 1).trimmed() });
    }
    return true;
}

// Gives an empty value both for a missing field and for one without content; where the difference
// matters, startBody searches m_headers itself.
QByteArray HttpAnswerReader::header(QByteArrayView name) const
{
    const QByteArray key = name.toByteArray().toLower();
    QByteArray joined;
    bool found = false;
    for (const auto &[fieldName, value] : m_headers) {
        if (fieldName != key)
            continue;
        if (found)
            joined += ", ";
        joined += value;
        found = true;
    }
    return joined;
}

std::optional<std::chrono::seconds> HttpAnswerReader::keepAliveTimeout() const
{
    for (const QByteArray &member : listMembers(header("Keep-Alive"))) {
        const qsizetype equals = member.indexOf('=');
        if (equals < 0 || member.first(equals).trimmed() != "timeout")
            continue;
        const QByteArray digits = member.sliced(equals + 1).trimmed();
        // "timeout=5, max=100" gives 5 seconds. Nine digits at most keep the conversion in range;
        // a malformed value is passed over and the search goes on.
        bool ok = !digits.isEmpty() && digits.size() <= 9;
        for (const char c : digits)
            ok = ok && c >= '0' && c <= '9';
        if (ok)
            return std::chrono::seconds(digits.toLongLong());
    }
    return std::nullopt;
}

// The order of the tests matters: a status without a body outranks every header, a transfer coding
// outranks a length, and with neither the body runs until the connection closes.
void HttpAnswerReader::startBody()
{
    m_state = State::Body;
    m_keepAlive = m_http11 && !listMembers(header("Connection")).contains("close");
    bool hasLength = false;
    for (const auto &[name, value] : std::as_const(m_headers))
        hasLength = hasLength || name == "content-length";

    if (m_status == 204 || m_status == 304) {
        m_framing = Framing::None;
        complete();
        return;
    }
    const QList<QByteArray> codings = listMembers(header("Transfer-Encoding"));
    if (!codings.isEmpty()) {
        // A length beside a transfer coding is ignored, and the connection is not trusted again.
        if (hasLength)
            m_keepAlive = false;
        // Only a final chunked coding marks where the body ends; after any other, the close of the
        // connection has to.
        if (codings.last() == "chunked") {
            m_framing = Framing::Chunked;
            m_chunkPart = ChunkPart::Size;
        } else {
            m_framing = Framing::UntilClose;
            m_keepAlive = false;
        }
        return;
    }
    if (hasLength) {
        qint64 length = -1;
        // Repeated lengths must agree: "42, 42" is read as 42, "42, 43" fails. Eighteen digits
        // always fit in qint64, and an empty field fails as well.
        for (const QByteArray &member : header("Content-Length").split(',')) {
            const QByteArray digits = member.trimmed();
            bool ok = !digits.isEmpty() && digits.size() <= 18;
            for (const char c : digits)
                ok = ok && c >= '0' && c <= '9';
            const qint64 value = ok ? digits.toLongLong() : -1;
            if (!ok || (length >= 0 && value != length)) {
                fail(u"Content-Length geçersiz."_s);
                return;
            }
            length = value;
        }
        // Tested before the reserve below, so a refused length takes no memory.
        if (m_bodyLimit >= 0 && length > m_bodyLimit) {
            failTooLarge();
            return;
        }
        m_framing = Framing::Length;
        m_remaining = length;
        m_body.reserve(qsizetype(qMin(length, kMaxReserve)));
        // Has to complete here: the loop in feed runs only while bytes are left, and none may
        // follow an empty body.
        if (length == 0)
            complete();
        return;
    }
    m_framing = Framing::UntilClose;
    m_keepAlive = false;
}

// Steps through size line, data, line break and again size, until a size of 0 leads to the
// trailer. "4\r\nabcd\r\n0\r\n\r\n" gives the body "abcd". When a line is still unfinished,
// takeLine has used up `data`, and m_chunkPart holds the place for the next call.
void HttpAnswerReader::readChunked(QByteArrayView &data)
{
    QByteArray line;
    while (m_state == State::Body && !data.isEmpty()) {
        switch (m_chunkPart) {
        case ChunkPart::Size: {
            if (!takeLine(data, line, kMaxChunkLine))
                return;
            const qsizetype extension = line.indexOf(';');
            // Anything after a semicolon is dropped: "1A;x=1" leaves "1A", which is 1 * 16 + 10 =
            // 26. Fifteen hex digits are 60 bits, so the sum below cannot overflow.
            const QByteArray digits = (extension >= 0 ? line.first(extension) : line).trimmed();
            if (digits.isEmpty() || digits.size() > 15) {
                fail(u"parça boyu geçersiz."_s);
                return;
            }
            qint64 size = 0;
            for (const char c : digits) {
                const int digit = hexDigit(c);
                if (digit < 0) {
                    fail(u"parça boyu geçersiz."_s);
                    return;
                }
                size = size * 16 + digit;
            }
            m_remaining = size;
            m_chunkPart = size == 0 ? ChunkPart::Trailer : ChunkPart::Data;
            break;
        }
        case ChunkPart::Data: {
            const qsizetype taken = qsizetype(qMin<qint64>(m_remaining, data.size()));
            appendBody(data.first(taken));
            // appendBody may have hit the limit; going on would change the state of a reading that
            // has already failed.
            if (m_state == State::Failed)
                return;
            data = data.sliced(taken);
            m_remaining -= taken;
            if (m_remaining == 0)
                m_chunkPart = ChunkPart::DataEnd;
            break;
        }
        case ChunkPart::DataEnd:
            // Just a line break may stand here, so the limit of 2 is enough even when CR and LF
            // arrive apart. Other content means the chunk was longer than its stated size.
            if (!takeLine(data, line, 2))
                return;
            if (!line.isEmpty()) {
                fail(u"parça sonu eksik."_s);
                return;
            }
            m_chunkPart = ChunkPart::Size;
            break;
        case ChunkPart::Trailer:
            if (!takeLine(data, line, kMaxTrailer - m_trailerBytes))
                return;
            // Trailer fields are counted against their limit and then discarded; the blank line
            // ends the answer.
            m_trailerBytes += line.size() + 2;
            if (line.isEmpty())
                complete();
            break;
        }
    }
}

void HttpAnswerReader::complete()
{
    m_state = State::Complete;
}

void HttpAnswerReader::finishAtClose()
{
    // Here the close itself is the end mark, so the body counts as whole, even when it is empty.
    if (m_state == State::Body && m_framing == Framing::UntilClose) {
        complete();
        m_keepAlive = false;
        return;
    }
    if (m_state == State::Complete) {
        m_keepAlive = false;
        return;
    }
    if (m_state == State::Failed)
        return;
    // What remains is an answer cut off in its head, its counted length or its chunks. The text
    // tells whether any byte had come, and the partial body is dropped so that it cannot pass for
    // a full one.
    m_state = State::Failed;
    m_failure = m_received ? u"Bağlantı yanıt tamamlanmadan kapandı."_s
                           : u"Sunucu yanıt vermeden bağlantıyı kapattı."_s;
    m_body.clear();
}

} // namespace tavrino
