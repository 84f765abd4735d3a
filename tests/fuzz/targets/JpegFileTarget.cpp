// JPEG pictures from other programs, through the error manager that throws instead of
// ending the program; the library's thumbnails and the frame extractor decode the same
// bytes their own ways.
#include "tests/fuzz/FuzzTarget.h"

#include "app/FileLibrary.h"
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"

KVALA_FUZZ_TARGET(jpeg_file)
{
    const QString path = fuzz::writeScratchFile(data, size);
    const QSize cell(ThumbnailWidth, ThumbnailHeight);
    QImage thumbnail;
    try {
        thumbnail = ui::jpeg::loadScaled(path, cell);
        FUZZ_CHECK(thumbnail.format() == QImage::Format_BGR888);
    } catch (const ui::Exception&) {
        // The scaled decode refuses warnings too, so it may fail where the full one does not.
    }

    TJPEGImage jpeg;
    try {
        jpeg.LoadFromFile(path);
    } catch (const ui::Exception&) {
        // A damaged file changes nothing.
        FUZZ_CHECK(jpeg.Empty() && jpeg.data().isEmpty());
        return;
    }
    FUZZ_CHECK(!jpeg.Empty());
    FUZZ_CHECK(jpeg.image().format() == QImage::Format_BGR888);
    FUZZ_CHECK(jpeg.Width() == jpeg.image().width() && jpeg.Height() == jpeg.image().height());
    FUZZ_CHECK(qint64(jpeg.Width()) * jpeg.Height() <= 100'000'000);
    FUZZ_CHECK(jpeg.data() == QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!thumbnail.isNull())
        FUZZ_CHECK(thumbnail.size() == ui::jpeg::scaledSize(jpeg.image().size(), cell));

    // The frame extractor's rows run bottom-up in a buffer of its own: the same picture.
    QImage rows(jpeg.image().size(), QImage::Format_BGR888);
    ui::jpeg::decodeInto(data, qsizetype(size), rows.size(), rows.scanLine(rows.height() - 1), -rows.bytesPerLine(),
                         QStringLiteral("a video frame"));
    FUZZ_CHECK(rows.mirrored() == jpeg.image());
}
