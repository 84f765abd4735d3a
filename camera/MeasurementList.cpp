#include "MeasurementList.h"

#include "DrawState.h"
#include "VideoCameraDS.h"

namespace cameraview {

void MeasurementList::ClearData()
{
    DrawState.WorkingItem.p1 = {};
    DrawState.WorkingItem.p2 = {};
    DrawState.WorkingItem.p3 = {};
    DrawState.WorkingItem.p4 = {};
    DrawStage = 0;
    // A three-point circle abandoned in its second stroke would otherwise label the next
    // one's first chord from its old centre.
    ThreePointCircleReady = false;
    view_.VMRBitmap_Clear();
    view_.StartDrawScale(OverlapMode ? 1 : 0);
    view_.StartDrawScale(2);
    // The undo list restarts here with its initial node once it records items.
}

void MeasurementList::DataSaveToTemp()
{
    MeasureInfoTemp = MeasureInfoSettings;
    DrawStateTemp = DrawState;
}

} // namespace cameraview
