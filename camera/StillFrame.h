#pragma once

#include <QString>

class QWidget;
class TImage;
class TVideoCameraDS;

namespace cameraview {

// Freezing the view on a still picture (the frame on screen, or a BMP or JPEG file) and
// resuming the live video; the parenting, stacking and visibility of the three picture
// layers that goes with it; the cursor over the video; and measurement mode, whose base
// picture keeps the items committed in overlap mode.
class StillFrame {
public:
    explicit StillFrame(TVideoCameraDS& view) : view_(view) {}
    ~StillFrame();
    StillFrame(const StillFrame&) = delete;
    StillFrame& operator=(const StillFrame&) = delete;

    // False when the frame on screen cannot be taken; the view then stays live. A file that
    // cannot be decoded raises ui::Exception before anything of the view changes.
    bool FilterGraph_Pause(bool fromFile, const QString& file);
    bool FilterGraph_Play();
    void SetCursor(int cursor);
    void EntryMeasurementMode();
    void ExitMeasurementMode();

private:
    // Loads file into the still layer when it exists and is named as a BMP or JPG picture;
    // otherwise the still layer keeps what it shows.
    void loadStill(const QString& file);
    // Moves a layer to another parent, keeping it shown or hidden as it was; on the panel
    // the video window covers it.
    void moveLayer(TImage* layer, QWidget* parent);

    TVideoCameraDS& view_;
};

} // namespace cameraview
