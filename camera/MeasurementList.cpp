// The measurement undo/redo list. The list itself arrives with the measurement tools; the
// preview graph already calls these where the picture changes.

#include "VideoCameraDS.h"

#include "DrawState.h"

void TVideoCameraDS::ClearData()
{
    // The drawing reset every caller relies on: no item half drawn at the new size.
    DrawState.WorkingItem.p1 = {};
    DrawState.WorkingItem.p2 = {};
    DrawState.WorkingItem.p3 = {};
    DrawState.WorkingItem.p4 = {};
    DrawStage = 0;
}

void TVideoCameraDS::ChangeWindows() {}
