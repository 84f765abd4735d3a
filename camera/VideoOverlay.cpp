#include "VideoOverlay.h"

#include "VideoCameraDS.h"

#include "platform/media/graph/TVMRBitmap.h"
#include "platform/ui/TBitmap.h"

TColor CrossLineColor = clRed;
TColor KnockoutColor = clWhite;
int CompareSplitPosition = 0;
int CompareImageWidth = 0;
int CompareImageHeight = 0;

namespace cameraview {

void VideoOverlay::VMRBitmap_Init()
{
    TVMRBitmap* overlay = view_.OverlayBitmap;
    if (!overlay)
        return;
    QImage picture(view_.width(), view_.height(), QImage::Format_BGR888);
    picture.fill(toQColor(OverlayColorKey));
    overlay->Picture = picture;
    overlay->Options |= TVMRBitmap::vmrbSrcColorKey;
}

void VideoOverlay::VMRBitmap_Clear()
{
    VMRBitmap_Init();
    Show(OverlayColorKey, 1.0f);
}

void VideoOverlay::ShowLayer(const TBitmap& layer)
{
    if (!view_.OverlayBitmap)
        return;
    view_.OverlayBitmap->Picture = layer.image();
    Show(clWhite, 1.0f);
}

// Compare pictures and marks: filled next.
void VideoOverlay::VMRBitmap_LoadAssignImage(const QString&, int) {}
void VideoOverlay::VMRBitmap_Cross(int, int) {}
void VideoOverlay::VMRBitmap_Area(int, int) {}
void VideoOverlay::VMRBitmap_Circle(int, int, int) {}
void VideoOverlay::VMRBitmap_Rectangle(int, int, int) {}
void VideoOverlay::VMRBitmap_Transparent(float) {}

void VideoOverlay::Show(TColor key, float alpha)
{
    TVMRBitmap* overlay = view_.OverlayBitmap;
    if (!overlay)
        return;
    overlay->Options |= TVMRBitmap::vmrbSrcColorKey;
    overlay->ColorKey = key;
    overlay->Dest = NORMALIZEDRECT{0, 0, 1, 1};
    overlay->Alpha = alpha;
    overlay->Update();
}

} // namespace cameraview
