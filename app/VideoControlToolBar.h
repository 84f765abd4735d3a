#pragma once

#include "app/LiveVideoPeers.h"

#include <memory>

class TMainForm;

// The video-control bar under the live video: the flip buttons and the camera's brightness, contrast and exposure on track bars fitted to the camera's ranges.
class VideoControlToolBar {
public:
    explicit VideoControlToolBar(TMainForm& form);
    ~VideoControlToolBar();

    LiveVideoPeers& peers() { return *peers_; }
    void setPeers(std::unique_ptr<LiveVideoPeers> peers);

    // The flip modes of the camera view: mirrored, turned half round, upside down, normal.
    enum Flip { LeftSelf = 0, LeftOthers = 1, RightSelf = 2, RightOthers = 3 };
    // The video flipped and the flip remembered for the calibration window.
    void FlipClick(Flip mode);

    // The bar opens: each track bar fitted to its property's range at the default value,
    // exposure automatic; a property the camera lacks leaves its button disabled.
    void Open();
    void BrightnessClick();
    void ContrastClick();
    void ExposureClick();
    void BrightnessTKBChange();
    void ContrastTKBChange();
    void ExposureTKBChange();
    // The bar is left: nothing of it stays on the video.
    void ResetOnLeave();

private:
    TMainForm& form;
    std::unique_ptr<LiveVideoPeers> peers_;
};
