#pragma once

#include "platform/ui/TColor.h"

class TBitmap;
class TVideoCameraDS;

namespace cameraview {

// The key colour of the empty overlay: an overlay entirely of this colour shows nothing.
constexpr TColor OverlayColorKey = clWhite;

// The picture laid over the live video through the video window's mixing bitmap: emptied,
// or loaded with the ruler or drawing layer. It is always shown whole over the whole video.
class VideoOverlay {
public:
    explicit VideoOverlay(TVideoCameraDS& view) : view_(view) {}

    // A fresh overlay picture of the view's size in the key colour; not shown yet.
    void VMRBitmap_Init();
    // The fresh picture shown opaque: every earlier overlay disappears.
    void VMRBitmap_Clear();
    // A ruler or drawing layer over the video, its white pixels transparent.
    void ShowLayer(const TBitmap& layer);

private:
    void Show(TColor key, float alpha);

    TVideoCameraDS& view_;
};

} // namespace cameraview
