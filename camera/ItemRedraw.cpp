#include "ItemRedraw.h"

#include "VideoCameraDS.h"

namespace cameraview {

// Placeholder body while the redraw is being written; it keeps the callers building.
void ItemRedraw::ReDrawBitmap(TBitmap*) {}

} // namespace cameraview
