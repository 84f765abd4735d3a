#include "MeasuredPicture.h"

#include "VideoCameraDS.h"

namespace cameraview {

// Placeholder body while the measured picture is being written; it keeps the callers building.
bool MeasuredPicture::SaveDrawImage() { return false; }

} // namespace cameraview
