#pragma once

#include "VideoDevice.h"

#include <QList>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace media {

// An installed video encoder that could feed the AVI multiplexer.
struct EncoderCandidate {
    QString factoryName;
    QString longName;
    unsigned rank = 0;
};

// The video compressors a recording can use: the installed encoders whose output the AVI
// multiplexer takes and that really start on a small test stream. Probing starts every
// encoder once, which takes a noticeable moment, so it runs at the first use and its result
// is kept for the whole run: the compressor dialog and the recorder then number the same
// entries. A compressor's identity is "encoder:<factory>", its node the factory name.
class CompressorCatalogue {
public:
    using Lister = std::function<QList<EncoderCandidate>()>;
    using Probe = std::function<bool(const QString& factoryName)>;

    CompressorCatalogue(Lister lister, Probe probe);

    // Probed at the first call, the same list afterwards.
    QList<VideoDevice> devices();

    // The candidates that pass the probe, by rank (highest first), then factory name.
    static QList<VideoDevice> select(QList<EncoderCandidate> candidates, const Probe& probe);

private:
    Lister lister_;
    Probe probe_;
    std::once_flag probed_;
    QList<VideoDevice> devices_;
};

// Whether the device is one of the catalogue's compressors (its node is then the encoder's factory).
bool isCompressor(const VideoDevice& device);

// The installed encoders with a source pad the AVI multiplexer's video pads accept.
QList<EncoderCandidate> aviVideoEncoders();
// True when the encoder takes 3 converted 640 x 480 test frames into an AVI to the end within 3 s.
bool encoderRecordsAvi(const QString& factoryName);

// The program's catalogue, made from the installed encoders.
QList<VideoDevice> installedVideoCompressors();
// Replaces the installed compressors (tests); std::nullopt goes back to the real catalogue.
void setVideoCompressorsForTesting(std::optional<QList<VideoDevice>> devices);

} // namespace media
