#pragma once

class TVideoCameraDS;

namespace cameraview {

// The measured picture: the camera frame or the still, the rulers and every item with its
// labels, saved through the view's host or put on the clipboard.
class MeasuredPicture {
public:
    explicit MeasuredPicture(TVideoCameraDS& view) : view_(view) {}

    // Renders into DrawSaveImage and saves or copies it. False when no picture was produced:
    // the drawing was saved already, there is no work bitmap, no live frame could be grabbed
    // (none yet, or a recording has the grabber out of the graph), or the still is empty.
    bool SaveDrawImage();

private:
    // The live frame as the user sees it, or the still with its rulers, into DrawSaveImage.
    bool takeLiveFrame();
    bool takeStill();
    // Every item up to the undo list's cursor in overlap mode, else the working item alone.
    void drawItems();
    void drawListedItems();
    void deliver();

    TVideoCameraDS& view_;
};

} // namespace cameraview
