// The on-image rulers. They arrive with the ruler tool bar; the preview graph already asks
// for a redraw when the capture size changed.

#include "VideoCameraDS.h"

void TVideoCameraDS::StartDrawScale(int) {}
