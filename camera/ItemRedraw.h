#pragma once

class TBitmap;
class TVideoCameraDS;

namespace cameraview {

// Draws the working item, with its marks and labels, back onto a bitmap: for the undo list's
// replay, the redraw after a resize, and the measured picture.
class ItemRedraw {
public:
    explicit ItemRedraw(TVideoCameraDS& view) : view_(view) {}

    void ReDrawBitmap(TBitmap* bitmap);

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
