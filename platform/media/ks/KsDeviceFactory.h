#pragma once

#include "platform/media/ks/KsDevice.h"
#include "platform/media/devices/VideoDevice.h"

#include <memory>

namespace media::ks {

// The device that answers kernel-streaming requests for a camera: the simulated driver
// over a simulated camera's controls, the extension-unit bridge for a V4L2 camera. None,
// with *error saying why, when the camera's node or descriptors cannot be opened.
std::unique_ptr<KsDevice> openKsDevice(const VideoDevice& device, DWORD* error);

} // namespace media::ks
