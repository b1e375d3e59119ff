#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tavrino {

// Bounds on every image the client decodes from bytes it did not make (logos, photos): a side
// and a pixel count far beyond a real photo, and a memory ceiling for Qt's own readers.
inline constexpr int kMaxImageSide = 16384;
inline constexpr qint64 kMaxImagePixels = 64LL * 1024 * 1024;
inline constexpr int kImageAllocationLimitMb = 256; // the pixel bound at four bytes a pixel

// Decodes the first image in `bytes` by its content (PNG or JPEG), never by a name.
// An image beyond the bounds, of another format, or that does not decode gives a null image;
// no size stated in the bytes is allocated before it has been checked.
QImage decodeImage(const QByteArray &bytes);

} // namespace tavrino
