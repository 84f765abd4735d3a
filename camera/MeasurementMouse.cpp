// Drawing measurements with the mouse. The strokes arrive with the measurement tools; until
// then the handlers bound to the video window and the layers do nothing.

#include "VideoCameraDS.h"

void TVideoCameraDS::dsVideoWindowMouseDown(TMouseButton, TShiftState, int, int) {}
void TVideoCameraDS::dsVideoWindowMouseMove(TShiftState, int, int) {}
void TVideoCameraDS::dsVideoWindowMouseUp(TMouseButton, TShiftState, int, int) {}
