/*
 * Fills the mixing bitmap that lies over the live video with an empty picture, a ruler or drawing
 * layer, a compare picture or marks. Apart from VMRBitmap_Init, which only prepares, each change
 * of the picture ends in Show, which sets the colour key and alpha and draws. Marks are added to
 * whatever picture is present, so VMRBitmap_Clear must come first when earlier ones should go.
 * Without a mixing bitmap nothing is drawn.
 */
#include "VideoOverlay.h"

#include "OverlayMarks.h"
#include "VideoCameraDS.h"

#include "platform/media/graph/TVMRBitmap.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <QFileInfo>

TColor CrossLineColor = clRed;
// Both painted over the split-off part and used as the key when a compare picture is shown; the
// two uses must agree or that part would cover the video.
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
    // Marks are placed in view coordinates, so the picture takes the view's present size.
    overlay->LoadEmptyBitmap(view_.width(), view_.height(), pf24bit, OverlayColorKey);
    overlay->Source = overlay->Picture.rect();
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
    view_.OverlayBitmap->LoadBitmap(layer);
    Show(clWhite, 1.0f);
}

namespace {

// A ".BMP" or ".JPG" file (by its upper-cased extension) as a bitmap; a missing file or any
// other kind gives an empty one. A file that fails to decode raises ui::Exception.
void loadComparePicture(const QString& file, TBitmap& bitmap)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return;
    // Only the part after the last dot counts: "a.b.jpg" is decoded, "a.jpeg" leaves the bitmap
    // empty.
    const QString extension = info.suffix().toUpper();
    if (extension == QLatin1String("BMP")) {
        bitmap.LoadFromFile(file);
    } else if (extension == QLatin1String("JPG")) {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(file);
        bitmap.Assign(jpeg);
    }
}

} // namespace

void VideoOverlay::VMRBitmap_LoadAssignImage(const QString& file, int mode)
{
    TBitmap bitmap;
    loadComparePicture(file, bitmap);
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    const int s = CompareSplitPosition;
    if (mode >= 1 && mode <= 4) {
        // The split-off part in the knock-out colour, through which the live video shows.
        TCanvas& canvas = *bitmap.Canvas();
        // Rectangle outlines with the pen and fills with the brush, so both need the key colour;
        // another pen colour would leave a visible frame.
        canvas.Pen.Style = psSolid;
        canvas.Pen.Color = KnockoutColor;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = KnockoutColor;
        // With a 640 x 480 picture and s = 200, mode 1 knocks out x from 0 to 200 and mode 2 from
        // 200 to 640; modes 3 and 4 do the same with y.
        switch (mode) {
        case 1: canvas.Rectangle(0, 0, s, h); break;
        case 2: canvas.Rectangle(s, 0, w, h); break;
        case 3: canvas.Rectangle(0, 0, w, s); break;
        default: canvas.Rectangle(0, s, w, h); break;
        }
    } else {
        CompareImageWidth = w;
        CompareImageHeight = h;
    }
    if (!view_.OverlayBitmap)
        return;
    view_.OverlayBitmap->LoadBitmap(bitmap);
    // Only mode 0 blends; the other modes keep their remaining part opaque.
    Show(KnockoutColor, mode == 0 ? view_.CompareAlpha : 1.0f);
}

TCanvas* VideoOverlay::StartMark(int style)
{
    TVMRBitmap* overlay = view_.OverlayBitmap;
    if (!overlay)
        return nullptr;
    overlay->ColorKey = OverlayColorKey;
    TCanvas* canvas = overlay->Canvas();
    marks::prepare(*canvas, style, CrossLineColor);
    return canvas;
}

QSize VideoOverlay::ViewSize() const { return {view_.width(), view_.height()}; }

void VideoOverlay::VMRBitmap_Cross(int half, int style)
{
    if (TCanvas* canvas = StartMark(style)) {
        marks::draw(*canvas, marks::cross(ViewSize(), half));
        Show(OverlayColorKey, 1.0f);
    }
}

void VideoOverlay::VMRBitmap_Area(int half, int style)
{
    if (TCanvas* canvas = StartMark(style)) {
        marks::draw(*canvas, marks::corners(ViewSize(), half));
        Show(OverlayColorKey, 1.0f);
    }
}

void VideoOverlay::VMRBitmap_Circle(int diameter, int style, int)
{
    if (TCanvas* canvas = StartMark(style)) {
        const marks::Box box = marks::circle(ViewSize(), diameter);
        canvas->Ellipse(box.left, box.top, box.right, box.bottom);
        Show(OverlayColorKey, 1.0f);
    }
}

void VideoOverlay::VMRBitmap_Rectangle(int n, int style, int shape)
{
    if (TCanvas* canvas = StartMark(style)) {
        const marks::Box box = marks::rectangle(ViewSize(), n, shape);
        canvas->Rectangle(box.left, box.top, box.right, box.bottom);
        Show(OverlayColorKey, 1.0f);
    }
}

void VideoOverlay::VMRBitmap_Transparent(float alpha)
{
    // Stored before the check, so the next mode 0 picture uses it even if nothing can be redrawn
    // now.
    view_.CompareAlpha = alpha;
    if (view_.OverlayBitmap)
        view_.OverlayBitmap->DrawTo(0, 0, 1, 1, alpha);
}

void VideoOverlay::Show(TColor key, float alpha)
{
    TVMRBitmap* overlay = view_.OverlayBitmap;
    if (!overlay)
        return;
    // The picture may have changed size since the last call, so the source rectangle is taken
    // afresh.
    overlay->Source = overlay->Picture.rect();
    overlay->Options |= TVMRBitmap::vmrbSrcColorKey;
    overlay->ColorKey = key;
    overlay->DrawTo(0, 0, 1, 1, alpha);
}

} // namespace cameraview
