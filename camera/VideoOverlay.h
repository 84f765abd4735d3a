#pragma once

#include "platform/ui/TColor.h"

#include <QSize>
#include <QString>

class TBitmap;
class TCanvas;
class TVideoCameraDS;

// Shared by every view: the marks' pen colour, the colour through which the live video shows
// in a compare picture, the split position of compare modes 1 to 4 in compare-picture pixels,
// and the compare picture's size recorded by mode 0.
extern TColor CrossLineColor;
extern TColor KnockoutColor;
extern int CompareSplitPosition;
extern int CompareImageWidth;
extern int CompareImageHeight;

namespace cameraview {

// The key colour of the empty overlay: an overlay entirely of this colour shows nothing.
constexpr TColor OverlayColorKey = clWhite;

// The picture laid over the live video through the video window's mixing bitmap: emptied,
// a compare picture, cross-hair marks, or the ruler or drawing layer. It is always shown
// whole over the whole video, stretched to it whatever its own size.
class VideoOverlay {
public:
    explicit VideoOverlay(TVideoCameraDS& view) : view_(view) {}

    // A fresh overlay picture of the view's size in the key colour; not shown yet.
    void VMRBitmap_Init();
    // The fresh picture shown opaque: every earlier overlay disappears.
    void VMRBitmap_Clear();
    // A ruler or drawing layer over the video, its white pixels transparent.
    void ShowLayer(const TBitmap& layer);

    // A compare picture from a ".BMP" or ".JPG" file, whole (mode 0) or split against the
    // live video (modes 1 to 4).
    void VMRBitmap_LoadAssignImage(const QString& file, int mode);
    // Marks centred on the view, drawn onto the present picture without clearing it.
    void VMRBitmap_Cross(int half, int style);
    void VMRBitmap_Area(int half, int style);
    void VMRBitmap_Circle(int diameter, int style, int spare);
    void VMRBitmap_Rectangle(int n, int style, int shape);
    // The present picture shown again with another alpha, remembered as the compare alpha.
    void VMRBitmap_Transparent(float alpha);

private:
    // The present picture's canvas set up for a mark; null without a mixing bitmap.
    TCanvas* StartMark(int style);
    QSize ViewSize() const;
    void Show(TColor key, float alpha);

    TVideoCameraDS& view_;
};

} // namespace cameraview
