// JPEG pictures from other programs, through the error manager that throws instead of
// ending the program.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"

KVALA_FUZZ_TARGET(jpeg_file)
{
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromFile(fuzz::writeScratchFile(data, size));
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
}
