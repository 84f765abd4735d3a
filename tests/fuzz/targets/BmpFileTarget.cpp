// Bitmap files from other programs: header sizes, depths, compressions, heights and sizes
// a damaged or hostile file may claim.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/ui/BmpFile.h"
#include "platform/ui/Exception.h"

KVALA_FUZZ_TARGET(bmp_file)
{
    QImage image;
    try {
        image = ui::bmp::read(fuzz::writeScratchFile(data, size));
    } catch (const ui::Exception&) {
        return;
    }
    FUZZ_CHECK(!image.isNull());
    FUZZ_CHECK(image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_BGR888
               || image.format() == QImage::Format_RGB32);
    // Every pixel came from the file: the rows it holds are at least as many bytes.
    const qint64 stride = (qint64(image.width()) * image.depth() + 31) / 32 * 4;
    FUZZ_CHECK(stride * image.height() <= qint64(size));
    if (image.format() == QImage::Format_Indexed8) {
        FUZZ_CHECK(image.colorCount() >= 1 && image.colorCount() <= 256);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                FUZZ_CHECK(image.pixelIndex(x, y) < image.colorCount());
    }

    // What was read, the writer writes and the reader reads back unchanged.
    const QByteArray encoded = ui::bmp::encode(image);
    const QImage back = ui::bmp::read(
        fuzz::writeScratchFile(reinterpret_cast<const std::uint8_t*>(encoded.constData()), encoded.size()));
    FUZZ_CHECK(back.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32));
}
