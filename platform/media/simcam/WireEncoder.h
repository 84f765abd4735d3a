#pragma once

#include "BgrFrame.h"
#include "CameraDescription.h"

#include <QSize>

#include <memory>

typedef struct _GstBuffer GstBuffer;
typedef struct _GstVideoFrame GstVideoFrame;

namespace media::sim {

// Turns the simulated camera's BGR pictures into what it sends over the wire: YUY2 or I420
// rows, or a JPEG picture, as a USB camera's own encoder would. One per running format;
// used from the streaming thread only.
class WireEncoder {
public:
    WireEncoder(CameraDescription::PixelFormat format, QSize size);
    ~WireEncoder();
    WireEncoder(const WireEncoder&) = delete;
    WireEncoder& operator=(const WireEncoder&) = delete;

    // Where the picture is drawn before it is encoded.
    BgrView picture() { return picture_.view(); }
    // Converts the picture into a mapped YUY2 or I420 frame of the same size.
    bool toRaw(GstVideoFrame* frame);
    // The picture as one JPEG (4:2:0, as most cameras compress), or null when it failed.
    GstBuffer* toJpeg();

private:
    struct Private;
    std::unique_ptr<Private> d;
    BgrImage picture_;
};

} // namespace media::sim
