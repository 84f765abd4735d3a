#include "MeasuredPicture.h"

#include "CameraViewHost.h"
#include "DrawState.h"
#include "Editorimage.h"
#include "RulerScale.h"
#include "UndoRedoNode.h"
#include "VideoCameraDS.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"

#include <cstdint>

namespace cameraview {

namespace {

FloatPoint wholePixels(FloatPoint p)
{
    return {static_cast<float>(ui::saturatingInt(p.x)), static_cast<float>(ui::saturatingInt(p.y))};
}

// What the item walk changes and puts back: the user's drawing and label settings, the undo
// list's cursor and flags, and whether the rulers are hidden.
class ItemWalkGuard {
public:
    explicit ItemWalkGuard(TVideoCameraDS& view)
        : view_(view), rulersHidden_(DrawStateTemp.WorkingItem.RulerHidden), cursor_(view.UndoCursor),
          canUndo_(CanUndoDrawing), canRedo_(CanRedoDrawing)
    {
    }
    ~ItemWalkGuard()
    {
        DrawStateTemp.WorkingItem.RulerHidden = rulersHidden_;
        view_.UndoCursor = cursor_;
        CanUndoDrawing = canUndo_;
        CanRedoDrawing = canRedo_;
    }
    ItemWalkGuard(const ItemWalkGuard&) = delete;
    ItemWalkGuard& operator=(const ItemWalkGuard&) = delete;

private:
    TVideoCameraDS& view_;
    const KeptDrawingSettings settings_;
    const std::uint8_t rulersHidden_;
    dsRedoUndoList* const cursor_;
    const bool canUndo_;
    const bool canRedo_;
};

} // namespace

bool MeasuredPicture::SaveDrawImage()
{
    DrawItemData& item = DrawState.WorkingItem;
    if (item.ImageSaved || !DrawSaveImage)
        return false;
    item.SavingImage = 1;
    const bool live = view_.GetFilterGraphState() == TFilterGraph::gsPlaying;
    if (!(live ? takeLiveFrame() : takeStill())) {
        DrawState.WorkingItem.SavingImage = 0;
        return false;
    }
    drawItems();
    deliver();
    DrawState.WorkingItem.SavingImage = 0;
    return true;
}

bool MeasuredPicture::takeLiveFrame()
{
    // During a recording the grabber is out of the graph; its last frame would be stale.
    if (view_.GrabberDetached || !view_.SnapshotGrabber || !view_.SnapshotGrabber->GetBitmap(DrawSaveImage))
        return false;
    // The grabber sees the frame as the camera sends it; the renderer turns it on screen only.
    switch (view_.ViewFlipMode) {
    case fmMirrored: ImageFlipHorizontal(DrawSaveImage); break;
    case fmRotated180:
        ImageFlipHorizontal(DrawSaveImage);
        ImageFlipVertical(DrawSaveImage);
        break;
    case fmUpsideDown: ImageFlipVertical(DrawSaveImage); break;
    default: break;
    }
    // The rulers of a live picture come with the items: the redraw draws them while the graph plays.
    return true;
}

bool MeasuredPicture::takeStill()
{
    TBitmap* still = view_.StillLayer ? view_.StillLayer->Picture()->Bitmap() : nullptr;
    if (!still || still->Empty() || still->Width() <= 0 || still->Height() <= 0)
        return false;
    view_.InitImage(DrawSaveImage, still->Width(), still->Height());
    view_.CopyImage(still, DrawSaveImage);
    DrawSaveImage->Canvas()->Brush.Style = bsClear;
    const RulerScaleControl& scale = ActiveRulerScale;
    view_.DrawScale(DrawSaveImage, scale.VerticalPos, scale.HorizontalPos, scale.VerticalOrigin,
                    scale.HorizontalOrigin, scale.FieldOfViewHeight, scale.FieldOfViewWidth);
    return true;
}

void MeasuredPicture::drawItems()
{
    if (!OverlapMode) {
        view_.ReDrawBitmap(DrawSaveImage);
        return;
    }
    {
        // Loading each node overwrites the working item and the label settings; the user's
        // pen, shape and label choices made since the last item must survive the save.
        const ItemWalkGuard guard(view_);
        drawListedItems();
    }
    // As the redraw leaves a saved item: whole pixels.
    DrawItemData& item = DrawState.WorkingItem;
    for (FloatPoint* p : {&item.p1, &item.p2, &item.p3, &item.p4})
        *p = wholePixels(*p);
}

void MeasuredPicture::drawListedItems()
{
    dsRedoUndoList* const remembered = view_.UndoCursor;
    if (!remembered || !view_.UndoHead)
        return;
    // While the graph plays the redraw draws the rulers with every item. Each drawing paints
    // the same pixels over what lies beneath, so drawing them once, just before the last
    // item, gives the same picture without 300 ruler drawings for 300 items.
    const std::uint8_t rulersHidden = DrawStateTemp.WorkingItem.RulerHidden;
    view_.UndoCursor = view_.UndoHead;
    for (;;) {
        dsRedoUndoList* node = view_.UndoCursor;
        view_.DrawDataSet(node);
        view_.DrawInfoDataSet(node);
        DrawStateTemp.WorkingItem.RulerHidden = node == remembered ? rulersHidden : 1;
        view_.ReDrawBitmap(DrawSaveImage);
        // The walk ends on the node it started from, so the cursor is where the user left it.
        if (node == remembered || view_.MoveToNext_Node() == node)
            break;
    }
}

void MeasuredPicture::deliver()
{
    if (DrawState.WorkingItem.CopyToClipboard) {
        ui::Clipboard::SetBitmap(DrawSaveImage->image());
        return;
    }
    CameraViewHost* host = view_.host();
    if (!host)
        return;
    // A cancelled or failed save counts as done: the next press asks anew only after the
    // ruler bar clears the flag.
    host->Save_ImageFile(DrawSaveImage);
    DrawState.WorkingItem.ImageSaved = 1;
}

} // namespace cameraview
