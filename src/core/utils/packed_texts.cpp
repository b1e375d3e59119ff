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

struct Piece {
    QByteArray utf8;
    QStringView utf16; // set when the text is kept as UTF-16
    qsizetype size() const { return utf16.isNull() ? utf8.size() : utf16.size() * 2; }
    quint64 word() const { return (quint64(size()) << 1) | (utf16.isNull() ? 0 : 1); }
};

} // namespace

PackedTexts::PackedTexts(std::initializer_list<QStringView> texts)
{
    QVarLengthArray<Piece, 16> pieces;
    qsizetype total = 0;
    for (QStringView text : texts) {
        Piece piece;
        if (text.isValidUtf16())
            piece.utf8 = text.toUtf8();
        else
            piece.utf16 = text;
        total += piece.size() + wordLength(piece.word());
        pieces.append(std::move(piece));
    }
    // Exactly as long as it needs to be: a long list holds many of these.
    m_bytes = QByteArray(total, Qt::Uninitialized);
    char *out = m_bytes.data();
    for (const Piece &piece : pieces) {
        const bool wide = !piece.utf16.isNull();
        putWord(out, piece.word());
        const void *from = wide ? static_cast<const void *>(piece.utf16.data())
                                : static_cast<const void *>(piece.utf8.constData());
        if (piece.size() > 0)
            std::memcpy(out, from, size_t(piece.size()));
        out += piece.size();
    }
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
