#pragma once

#include "platform/media/GstPtr.h"

#include <QImage>

#include <mutex>

typedef struct _GstVideoConverter GstVideoConverter;

namespace media {

// Turns a raw video frame of any format into 24-bit BGR rows (Format_BGR888), byte for byte
// as `videoconvert` would, but only for the frames somebody takes. The converter is made
// once per input format and kept; safe to call from any thread.
class BgrConversion {
public:
    BgrConversion();
    ~BgrConversion();
    BgrConversion(const BgrConversion&) = delete;
    BgrConversion& operator=(const BgrConversion&) = delete;

    // Converts the sample's frame into `out`, written over where it lies when it already has
    // the frame's size and Format_BGR888. False, leaving `out` alone, for a sample that is
    // not a raw video frame.
    bool convert(GstSample* sample, QImage& out);

private:
    bool prepare(GstCaps* caps);

    std::mutex mutex_;
    GstPtr<GstCaps> input_; // what the converter was made for
    GstVideoConverter* converter_ = nullptr;
};

} // namespace media
