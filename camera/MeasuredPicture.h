#pragma once

class TVideoCameraDS;

namespace cameraview {

// The measured picture: the camera frame or the still, the rulers and every item with its
// labels, saved through the view's host or put on the clipboard.
class MeasuredPicture {
public:
    explicit MeasuredPicture(TVideoCameraDS& view) : view_(view) {}

    // False when no picture was produced (no frame could be grabbed, an empty still, or the
    // drawing was saved already).
    bool SaveDrawImage();

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
