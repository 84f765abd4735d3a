#pragma once

#include "DirectShowTypes.h"
#include "platform/media/GstPtr.h"

#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>

namespace media {

// One format a camera delivers: a V4L2 pixel format (FOURCC), a size and its fastest rate.
struct CameraFormat {
    std::uint32_t fourcc = 0;
    QSize size;
    int fpsNumerator = 30;
    int fpsDenominator = 1;
    friend bool operator==(const CameraFormat&, const CameraFormat&) = default;
};

inline constexpr std::uint32_t kFourCCBgr24 = makeFourCC('B', 'G', 'R', '3');

// The formats of a V4L2 capture node that the camera filter can decode, in the driver's
// order; `current` gets the driver's present format when it is one of them. An unreadable
// node gives none.
QList<CameraFormat> v4l2Formats(const QString& node, CameraFormat* current = nullptr);

// The media type the stream configuration reports for a format.
AM_MEDIA_TYPE mediaTypeOf(const CameraFormat& format);
// The subtype of a V4L2 pixel format.
GUID subtypeOf(std::uint32_t fourcc);
// What the source element is asked to deliver; null for a format the filter cannot decode.
GstPtr<GstCaps> capsOf(const CameraFormat& format);
// Whether the format arrives compressed and needs a JPEG decoder.
bool isJpeg(std::uint32_t fourcc);

} // namespace media
