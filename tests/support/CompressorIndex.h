#pragma once

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"

#include <QString>

namespace testenv {

// The catalogue's number of an encoder, as the compressor dialog hands it over; 0 when absent.
inline int compressorIndexOf(const QString& factory)
{
    const QList<media::VideoDevice> compressors = devicesOfCategory(CLSID_VideoCompressorCategory);
    for (int i = 0; i < compressors.size(); ++i)
        if (compressors[i].node == factory)
            return i + 1;
    return 0;
}

} // namespace testenv
