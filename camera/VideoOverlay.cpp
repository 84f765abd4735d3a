#include "VideoOverlay.h"

#include "VideoCameraDS.h"

#include "platform/media/graph/TVMRBitmap.h"
#include "platform/ui/TBitmap.h"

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
