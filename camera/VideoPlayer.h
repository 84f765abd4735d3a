#pragma once

#include "CameraViewHost.h"

#include <QString>

class TVideoCameraDS;

namespace cameraview {

// The in-view video player: a recorded file plays in the camera view's panel, with the
// position bar, the popup menu and the main window's media tool bar kept in step.
class VideoPlayer {
public:
    explicit VideoPlayer(TVideoCameraDS& view) : view_(view) {}

    // False when a file is open already, or when the file cannot be played; the view is
    // then left as it was before the call, apart from the cleared graph. A file that plays
    // is shown as it was recorded, unflipped, as the media bar's normal button says.
    bool OpenPlayer(const QString& file);
    // False when no file was open, otherwise whether the camera is connected. The view's flip
    // is back to what it was before the file opened.
    bool ClosePlayer();
    // The commands refuse (false) while no file is open.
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
    // Whether this view's graph is the one playing: both views share the player's flags.
    bool playsHere() const;
    // The popup's and the media tool bar's Play, Pause and Stop.
    void setPopupItems(bool play, bool pause, bool stop);
    void setMediaButtons(bool play, bool pause, bool stop);
    // The rewind button shows whether the file repeats, whoever changed it.
    void showRepeat();
    void setPlayerButton(CameraViewHost::PlayerButton button, bool enabled, bool down);
    // Back to the start of the file, the stop position unchanged.
    void rewind();
    void clearStill();

    TVideoCameraDS& view_;
    // The view's flip when the file opened: the media bar turns only the player's picture,
    // and the camera gets its own flip back when the player closes.
    int liveFlipMode_ = 3; // normal
};

} // namespace cameraview
