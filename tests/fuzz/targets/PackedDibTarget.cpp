// Bitmaps held in memory without a file header, as the frame extractor hands them over:
// whatever header and length arrive, the decoder reads inside the buffer or refuses.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/ui/BmpFile.h"

#include <QImage>

KVALA_FUZZ_TARGET(packed_dib)
{
    const QSize claimed = ui::bmp::packedDibDimensions(data, size);
    const QImage image = ui::bmp::decodePackedDib(data, size);
    // The size check and the decoder agree on which buffers hold a picture.
    FUZZ_CHECK(image.isNull() == claimed.isEmpty());
    if (image.isNull())
        return;
    FUZZ_CHECK(image.size() == claimed);
    FUZZ_CHECK(image.format() == QImage::Format_BGR888);
    FUZZ_CHECK(ui::bmp::packedDibSize(image.width(), image.height()) <= std::int64_t(size));

    // Decoding again into the same picture reuses it and gives the same pixels.
    QImage reused = image.copy();
    const uchar* pixels = reused.constBits();
    FUZZ_CHECK(ui::bmp::decodePackedDibInto(data, size, reused));
    FUZZ_CHECK(reused.constBits() == pixels);
    FUZZ_CHECK(reused == image);

    // What the encoder writes decodes to the same picture, bottom-up rows and all.
    std::vector<std::uint8_t> encoded(static_cast<std::size_t>(ui::bmp::packedDibSize(image.width(), image.height())));
    ui::bmp::encodePackedDib(image, encoded.data());
    FUZZ_CHECK(ui::bmp::decodePackedDib(encoded.data(), encoded.size()) == image);
}
