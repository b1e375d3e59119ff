#include "core/utils/packed_texts.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>

#include <cstring>

namespace tavrino {

namespace {

// Each text is a length word, then its bytes. The word holds the byte count shifted left by one,
// its low bit set for UTF-16, in seven-bit groups with the high bit marking that another follows.
void putWord(char *&out, quint64 value)
{
    while (value >= 0x80) {
        *out++ = char(quint8(value) | 0x80);
        value >>= 7;
    }
    *out++ = char(value);
}

int wordLength(quint64 value)
{
    int length = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++length;
    }
    return length;
}

quint64 takeWord(const char *&in)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 byte = quint8(*in++);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
}

// The bytes of the text at `index` and whether they are UTF-16.
struct Stored {
    const char *data = nullptr;
    qsizetype size = 0;
    bool wide = false;
};

Stored stored(const QByteArray &bytes, int index)
{
    const char *in = bytes.constData();
    const char *const end = in + bytes.size();
    for (int i = 0; in < end; ++i) {
        const quint64 word = takeWord(in);
        const qsizetype size = qsizetype(word >> 1);
        if (i == index)
            return { in, size, bool(word & 1) };
        in += size;
    }
    return {};
}

// The text as UTF-16 code units, in `buffer` unless it is stored so.
QStringView unitsOf(const Stored &text, QVarLengthArray<char16_t, 128> &buffer)
{
    if (text.wide)
        return QStringView(reinterpret_cast<const char16_t *>(text.data), text.size / 2);
    buffer.resize(text.size); // UTF-8 never takes fewer bytes than UTF-16 takes code units
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar *const begin = reinterpret_cast<QChar *>(buffer.data());
    const QChar *end = decoder.appendToBuffer(begin, QByteArrayView(text.data, text.size));
    return QStringView(begin, end - begin);
}

// The UTF-8 length of a well-formed text, or −1 when it holds a lone surrogate.
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            size += 1;
        } else if (unit < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(unit)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return -1;
            size += 4;
            ++i;
        } else if (QChar::isLowSurrogate(unit)) {
            return -1;
        } else {
            size += 3;
        }
    }
    return size;
}

char *putUtf8(char *out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t point = text[i].unicode();
        if (point < 0x80) {
            *out++ = char(point);
        } else if (point < 0x800) {
            *out++ = char(0xc0 | (point >> 6));
            *out++ = char(0x80 | (point & 0x3f));
        } else if (QChar::isHighSurrogate(point)) {
            point = QChar::surrogateToUcs4(char16_t(point), text[++i].unicode());
            *out++ = char(0xf0 | (point >> 18));
            *out++ = char(0x80 | ((point >> 12) & 0x3f));
            *out++ = char(0x80 | ((point >> 6) & 0x3f));
            *out++ = char(0x80 | (point & 0x3f));
        } else {
            *out++ = char(0xe0 | (point >> 12));
            *out++ = char(0x80 | ((point >> 6) & 0x3f));
            *out++ = char(0x80 | (point & 0x3f));
        }
    }
    return out;
}

// One text of a buffer being built: a new text to encode, or one kept as it was stored.
struct Piece {
    QStringView text;
    Stored kept;
    bool isKept = false;
    qsizetype size = 0; // in bytes
    bool wide = false;
    quint64 word() const { return (quint64(size) << 1) | (wide ? 1 : 0); }
};

Piece newPiece(QStringView text)
{
    Piece piece;
    piece.text = text;
    piece.size = utf8Size(text);
    if (piece.size < 0) {
        piece.wide = true;
        piece.size = text.size() * 2;
    }
    return piece;
}

// Exactly as long as it needs to be: a long list holds many of these.
QByteArray packed(const QVarLengthArray<Piece, 16> &pieces)
{
    qsizetype total = 0;
    for (const Piece &piece : pieces)
        total += piece.size + wordLength(piece.word());
    QByteArray bytes(total, Qt::Uninitialized);
    char *out = bytes.data();
    for (const Piece &piece : pieces) {
        putWord(out, piece.word());
        if (piece.isKept) {
            if (piece.size > 0)
                std::memcpy(out, piece.kept.data, size_t(piece.size));
            out += piece.size;
        } else if (piece.wide) {
            std::memcpy(out, piece.text.data(), size_t(piece.size));
            out += piece.size;
        } else {
            out = putUtf8(out, piece.text);
        }
    }
    return bytes;
}

} // namespace

PackedTexts::PackedTexts(std::initializer_list<QStringView> texts)
{
    QVarLengthArray<Piece, 16> pieces;
    for (QStringView text : texts)
        pieces.append(newPiece(text));
    m_bytes = packed(pieces);
}

PackedTexts PackedTexts::replaced(std::span<const std::pair<int, QStringView>> texts) const
{
    QVarLengthArray<Piece, 16> pieces;
    const char *in = m_bytes.constData();
    const char *const end = in + m_bytes.size();
    for (int i = 0; in < end; ++i) {
        const quint64 word = takeWord(in);
        Piece piece;
        piece.isKept = true;
        piece.size = qsizetype(word >> 1);
        piece.wide = word & 1;
        piece.kept = { in, piece.size, piece.wide };
        in += piece.size;
        pieces.append(piece);
    }
    for (const auto &[index, text] : texts) {
        while (pieces.size() <= index)
            pieces.append(newPiece(QStringView()));
        pieces[index] = newPiece(text);
    }
    PackedTexts result;
    result.m_bytes = packed(pieces);
    return result;
}

PackedTexts PackedTexts::edited(std::initializer_list<Edit> edits) const
{
    QVarLengthArray<std::pair<int, QStringView>, 16> changes;
    for (const Edit &edit : edits) {
        if (edit.text)
            changes.append({ edit.index, QStringView(*edit.text) });
    }
    return replaced(changes);
}

QString PackedTexts::text(int index) const
{
    const Stored text = stored(m_bytes, index);
    if (text.size == 0)
        return {};
    if (text.wide)
        return QString(reinterpret_cast<const QChar *>(text.data), text.size / 2);
    return QString::fromUtf8(text.data, text.size);
}

int PackedTexts::compare(const PackedTexts &a, const PackedTexts &b, int index)
{
    const Stored x = stored(a.m_bytes, index);
    const Stored y = stored(b.m_bytes, index);
    if (!x.wide && !y.wide) {
        // Plain ASCII orders the same in both forms, and so does everything else when the texts
        // part at a byte below 0x80 on either side.
        const qsizetype common = std::min(x.size, y.size);
        qsizetype i = 0;
        while (i < common && x.data[i] == y.data[i])
            ++i;
        if (i == common)
            return x.size == y.size ? 0 : (x.size < y.size ? -1 : 1);
        if (quint8(x.data[i]) < 0x80 || quint8(y.data[i]) < 0x80)
            return quint8(x.data[i]) < quint8(y.data[i]) ? -1 : 1;
    }
    QVarLengthArray<char16_t, 128> xBuffer;
    QVarLengthArray<char16_t, 128> yBuffer;
    return unitsOf(x, xBuffer).compare(unitsOf(y, yBuffer));
}

std::optional<QByteArrayView> PackedTexts::utf8(int index) const
{
    const Stored text = stored(m_bytes, index);
    if (text.wide)
        return std::nullopt;
    return QByteArrayView(text.data, text.size);
}

bool PackedTexts::equals(int index, QStringView text) const
{
    const Stored x = stored(m_bytes, index);
    if (x.wide)
        return QStringView(reinterpret_cast<const char16_t *>(x.data), x.size / 2) == text;
    // UTF-8 takes at least one byte a code unit, and exactly one for ASCII.
    if (x.size < text.size())
        return false;
    qsizetype i = 0;
    while (i < text.size() && i < x.size && quint8(x.data[i]) < 0x80) {
        if (text[i].unicode() != char16_t(x.data[i]))
            return false;
        ++i;
    }
    if (i == x.size || i == text.size())
        return i == x.size && i == text.size();
    QVarLengthArray<char16_t, 128> buffer;
    return unitsOf(x, buffer) == text;
}

} // namespace tavrino
