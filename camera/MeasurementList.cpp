#include "MeasurementList.h"

#include "DrawState.h"
#include "ItemRedraw.h"
#include "UndoRedoNode.h"
#include "VideoCameraDS.h"

#include "platform/ui/TImage.h"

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
    // The undo list starts over with the cleared item as its initial node.
    view_.DeleteAllLink();
    view_.RecordUndoRedoData();
}

void MeasurementList::ChangeWindows()
{
    const RescaleFactors factors = resizeFactors(QSize(ViewWidth, ViewHeight), view_.size());
    RescaleOnRedraw = true;
    if (OverlapMode) {
        view_.DrawUndoRedo();
        rescaleRedoTail(factors);
    } else {
        view_.StartDrawScale(0);
        view_.ReDrawBitmap(view_.DrawingLayer->Picture()->Bitmap());
    }
    RescaleOnRedraw = false;
    ViewWidth = view_.width();
    ViewHeight = view_.height();
}

// The undone items are not drawn, but a redo must find them in the new space too.
void MeasurementList::rescaleRedoTail(RescaleFactors factors)
{
    if (!factors.changes() || !view_.UndoCursor)
        return;
    const KeptDrawingSettings kept;
    for (dsRedoUndoList* node = view_.UndoCursor->Next; node; node = node->Next) {
        view_.DrawDataSet(node);
        rescalePoints(DrawState.WorkingItem, factors);
        view_.DrawDataRead(node);
    }
}

void MeasurementList::DataSaveToTemp()
{
    MeasureInfoTemp = MeasureInfoSettings;
    DrawStateTemp = DrawState;
}

} // namespace cameraview
