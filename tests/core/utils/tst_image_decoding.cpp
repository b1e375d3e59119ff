/*
 * Runs decodeImage over a table of byte arrays and checks whether an image comes back and how
 * large it is. Well-formed pictures are written in memory by Qt itself, while PNGs with absurd
 * stated sizes are assembled chunk by chunk. Each row pairs the bytes with the expected size, and
 * an invalid size stands for a null image.
 */
#include "core/utils/image_decoding.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

using namespace tavrino;

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant
// is mixed in only when a 1 is shifted out.
quint32 crc32(QByteArrayView data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length field counts the data alone, while the checksum covers type and data but not the
// length. A 13-byte IHDR thus takes 4 + 4 + 13 + 4 = 25 bytes.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + crc;
}

// A PNG whose header states `width` × `height` but whose data holds next to nothing.
QByteArray pngStating(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    // qCompress puts a four-byte length before the zlib stream; IDAT must hold the bare stream,
    // hence sliced(4).
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", qCompress(QByteArray(64, '\0')).sliced(4)) + pngChunk("IEND", {});
}

} // namespace

class TestImageDecoding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size"); // invalid: no image

        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QTest::newRow("PNG") << encoded(picture, "png") << QSize(7, 5);
        QTest::newRow("JPEG") << encoded(picture, "jpeg") << QSize(7, 5);
        QTest::newRow("empty") << QByteArray() << QSize();
        QTest::newRow("not a picture") << QByteArray("{\"logo\":null}") << QSize();
        // Signature (8) and IHDR (25) end at byte 33, so 40 bytes keep the whole header but no
        // pixel data.
        QTest::newRow("PNG cut short") << encoded(picture, "png").first(40) << QSize();
        // Formats no logo or photo comes in are not handed to their readers at all.
        QTest::newRow("pixmap text") << QByteArray("P1\n2 2\n0 1\n1 0\n") << QSize();
        QTest::newRow("BMP") << encoded(picture, "bmp") << QSize();
        QTest::newRow("vector drawing")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>")
            << QSize();
        QTest::newRow("header beyond every bound") << pngStating(100000, 100000) << QSize();
        // One pixel high, so the stated area stays small and only the width passes the limit.
        QTest::newRow("one side too long") << pngStating(kMaxImageSide + 1, 1) << QSize();
    }
    void decodesByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QElapsedTimer clock;
        clock.start();
        const QImage image = decodeImage(bytes);
        QCOMPARE(image.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(image.size(), size);
        // A stated size is refused before anything is allocated or decoded for it.
        QVERIFY(clock.elapsed() < 2000);
    }
};

QTEST_GUILESS_MAIN(TestImageDecoding)
#include "tst_image_decoding.moc"
