#pragma once

#include "platform/com/HResult.h"

#include <QString>

#include <functional>
#include <memory>

namespace media {

namespace sim {
class CameraControls;
}

// One picture or camera control, whichever interface it is reached through.
enum class ImageControl {
    Brightness,
    Contrast,
    Hue,
    Saturation,
    Sharpness,
    Gamma,
    WhiteBalance,
    BacklightCompensation,
    Gain,
    Zoom,
    Exposure,
    Focus,
};

struct ImageControlRange {
    long min = 0;
    long max = 0;
    long step = 1;
    long defaultValue = 0;
    bool manual = true;     // the value can be set by hand
    bool automatic = false; // the camera can choose the value itself
};

// Where the controls really live: a V4L2 node or a simulated camera. Results are
// E_PROP_ID_UNSUPPORTED for a control the camera lacks, E_DEVICE_NOT_CONNECTED when the
// camera is gone, other failures as the device gave them.
class ImageControlBackend {
public:
    virtual ~ImageControlBackend() = default;
    virtual HRESULT range(ImageControl control, ImageControlRange* range) = 0;
    virtual HRESULT get(ImageControl control, long* value, bool* automatic) = 0;
    // The caller has checked the value and mode against the range. In automatic mode the
    // value is not applied: the camera chooses its own.
    virtual HRESULT set(ImageControl control, long value, bool automatic) = 0;
};

// The controls live in the process as long as it runs; `plugged` tells whether the camera
// is still there to be asked.
std::unique_ptr<ImageControlBackend> createSimulatedControlBackend(std::shared_ptr<sim::CameraControls> controls,
                                                                   std::function<bool()> plugged);
// Opens the node for each call, so it works beside the streaming pipeline's own handle and
// notices an unplugged camera at once.
std::unique_ptr<ImageControlBackend> createV4l2ControlBackend(const QString& node);

} // namespace media
