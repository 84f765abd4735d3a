#include "MeasurementDrawing.h"

#include "DrawState.h"

namespace cameraview {

void MeasurementDrawing::ClearData()
{
    DrawState.WorkingItem.p1 = {};
    DrawState.WorkingItem.p2 = {};
    DrawState.WorkingItem.p3 = {};
    DrawState.WorkingItem.p4 = {};
    DrawStage = 0;
}

} // namespace cameraview
