// Simulated-camera descriptions, edited by hand.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/media/simcam/CameraDescription.h"

KVALA_FUZZ_TARGET(camera_description)
{
    const QString path = fuzz::writeScratchFile(data, size);
    QString error;
    const auto description = media::sim::readCameraDescription(path, &error);
    if (!description) {
        // The reason names the file (and the line), so the one line printed for it is enough.
        FUZZ_CHECK(error.startsWith(path + QLatin1Char(':')) && error.size() > path.size() + 2);
        return;
    }
    FUZZ_CHECK(!description->formats.isEmpty());
    for (qsizetype i = 0; i < description->formats.size(); ++i) {
        const QSize format = description->formats[i];
        FUZZ_CHECK(format.width() >= 16 && format.height() >= 16 && format.width() <= 4096 && format.height() <= 4096);
        FUZZ_CHECK(format.width() % 2 == 0 && format.height() % 2 == 0);
        FUZZ_CHECK(description->formats.indexOf(format) == i);
    }
}
