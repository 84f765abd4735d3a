#pragma once

#include <QString>

class TVideoCameraDS;

namespace cameraview {

// The in-view video player: a recorded file plays in the camera view's panel, with the
// position bar, the popup menu and the main window's media tool bar kept in step.
class VideoPlayer {
public:
    explicit VideoPlayer(TVideoCameraDS& view) : view_(view) {}

    bool OpenPlayer(const QString& file);
    bool ClosePlayer();
    bool VideoPlay();
    bool VideoPause();
    bool VideoStop();
    bool ReVideoPlay();
    bool GetPlayerEndState() const;

    void FilterGraphGraphComplete();
    void PopupVideoPlayClick();
    void PopupVideoPauseClick();
    void PopupVideoStopClick();
    void PopupVideoRePlayClick();
    void PopupVideoExitClick();

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
