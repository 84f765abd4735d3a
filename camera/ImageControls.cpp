#include "ImageControls.h"

#include "VideoCameraDS.h"

#include "platform/ui/TrackBarHandle.h"

namespace cameraview {

// Filled next: the range records, the modes and the flags.
bool ImageControls::VideoProcAmp_Com(TrackBarHandle*, long, int) { return false; }
bool ImageControls::CameraControl_Com(TrackBarHandle*, long, int, int) { return false; }

} // namespace cameraview
