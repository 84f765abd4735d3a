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
    TPicture* picture = layer->Picture();
    if (fromBase && view_.MeasureBase) {
        picture->Bitmap()->Assign(*view_.MeasureBase);
    } else {
        // Dropping the old bitmap first: the fresh one is white all over, whatever it held.
        picture->Assign(nullptr);
        const QSize size = freshLayerSize(view_.size(), VideoWidth, VideoHeight);
        InitImage(picture->Bitmap(), size.width(), size.height());
    }
    layer->SetTransparent(true);
}

void DrawingLayers::ResetBitmap(TBitmap* bitmap) { InitImage(bitmap, view_.width(), view_.height()); }

} // namespace cameraview
