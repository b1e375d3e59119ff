#include "core/utils/image_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace tavrino {

namespace {

// The formats logos and photos come in. Others stay out: Qt's BMP reader, for one, leaves the
// rows of a cut-short file as whatever memory held before.
bool isAcceptedFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "jpg";
}

bool isWithinBounds(const QSize &size)
{
    return size.isValid() && size.width() <= kMaxImageSide && size.height() <= kMaxImageSide
        && qint64(size.width()) * size.height() <= kMaxImagePixels;
}

} // namespace

QImage decodeImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // The ceiling is the readers' own, one for the process; set once before the first read.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kImageAllocationLimitMb);
        return true;
    }();
    Q_UNUSED(limited);

    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!isAcceptedFormat(reader.format()))
        return {};
    // The size the header states is checked before anything is allocated for it.
    const QSize stated = reader.size();
    if (stated.isValid() && !isWithinBounds(stated))
        return {};
    QImage image;
    if (!reader.read(&image) || !isWithinBounds(image.size()))
        return {};
    return image;
}

} // namespace tavrino
