// Logo and photo bytes as the server sends them, through the one decoding step every picture
// takes. Whatever the bytes state, the result is null or an image within the fixed bounds.
#include "fuzz_support.h"

#include "core/utils/image_decoding.h"

using namespace tavrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QImage image = decodeImage(bytes);
    if (image.isNull())
        return 0;
    fuzz::require(image.width() > 0 && image.height() > 0, "an empty image that is not null");
    fuzz::require(image.width() <= kMaxImageSide && image.height() <= kMaxImageSide,
        "an image beyond the side limit");
    fuzz::require(qint64(image.width()) * image.height() <= kMaxImagePixels,
        "an image beyond the pixel limit");
    // The same bytes decode the same way again: no pixel shows memory the decoder left as it was.
    fuzz::require(decodeImage(bytes) == image, "a second decoding differs");
    return 0;
}
