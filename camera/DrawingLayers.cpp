#include "DrawingLayers.h"

#include "DrawState.h"
#include "VideoCameraDS.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"

namespace cameraview {

QSize freshLayerSize(QSize view, int videoWidth, int videoHeight)
{
    if (view.width() < videoWidth)
        return view;
    return {videoWidth, videoHeight};
}

int DrawingLayers::GetFilterGraphState() const
{
    if (!view_.FilterGraph)
        return 0;
    const int state = view_.FilterGraph->State();
    return state >= TFilterGraph::gsStopped && state <= TFilterGraph::gsPlaying ? state : 0;
}

void DrawingLayers::SetPenStyle(TCanvas* canvas, int code)
{
    if (!canvas)
        return;
    switch (code) {
    case psCodeDash: canvas->Pen.Style = psDash; break;
    case psCodeDot: canvas->Pen.Style = psDot; break;
    case psCodeDashDot: canvas->Pen.Style = psDashDot; break;
    case psCodeDashDotDot: canvas->Pen.Style = psDashDotDot; break;
    default: canvas->Pen.Style = psSolid; break;
    }
}

void DrawingLayers::InitImage(TBitmap* bitmap, int width, int height)
{
    if (!bitmap)
        return;
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
}

void DrawingLayers::CopyImage(TBitmap* source, TBitmap* destination)
{
    if (!source || !destination || source == destination)
        return;
    destination->Canvas()->Draw(0, 0, *source);
}

void DrawingLayers::ResetImage(TImage* layer, bool fromBase)
{
    if (!layer)
        return;
    // A layer is reset at every move of a stroke and every replay step: it takes the pixels
    // into the memory it holds rather than sharing another picture's, so that its drawing
    // needs no fresh memory.
    TPicture* picture = layer->Picture();
    const QSize size = freshLayerSize(view_.size(), VideoWidth, VideoHeight);
    TBitmap* held = picture->HasBitmap() ? picture->Bitmap() : nullptr;
    if (fromBase && view_.MeasureBase) {
        picture->Bitmap()->CopyFrom(*view_.MeasureBase);
    } else if (held && held->PixelFormat() == pf24bit && held->Width() == size.width() &&
               held->Height() == size.height()) {
        held->FillWhite();
    } else {
        // Dropping the old bitmap first: the fresh one is white all over, whatever it held.
        picture->Assign(nullptr);
        InitImage(picture->Bitmap(), size.width(), size.height());
    }
    layer->SetTransparent(true);
}

void DrawingLayers::ResetBitmap(TBitmap* bitmap) { InitImage(bitmap, view_.width(), view_.height()); }

} // namespace cameraview
