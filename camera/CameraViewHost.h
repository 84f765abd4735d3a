#pragma once

#include <QString>

class TBitmap;

// What the camera view needs of the windows around it. The main window and the calibration
// window implement it; the view never includes them.
class CameraViewHost {
public:
    virtual ~CameraViewHost() = default;

    // Saves a picture the view rendered (a measured picture while WorkingItem.SavingImage is set).
    virtual bool Save_ImageFile(TBitmap* picture) = 0;
    // Leaves the in-view player.
    virtual void ExitMediaPlayer() = 0;
    // The calibration line's length while it is drawn.
    virtual void CalibrationLengthChanged(float lengthInPixels) = 0;
    // Whether the main window's ruler tool bar (DrawRuler_ToolBar) is visible.
    virtual bool RulerToolBarVisible() const = 0;

    enum PlayerButton { MediaPlay_Btn, MediaPause_Btn, MediaStop_Btn, MediaRewind_Btn };
    virtual void SetPlayerButton(PlayerButton button, bool enabled, bool down) = 0;
    // A recording that ended by itself (the camera was pulled out, the disk filled).
    virtual void RecordingEnded(const QString& reason) = 0;
};
