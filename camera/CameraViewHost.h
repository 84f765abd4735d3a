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
    // A recording that ended without being stopped: the camera was disconnected or pulled out,
    // its stream failed, or the file could not be written (the disk filled). The file is
    // finished either way; it is named with how long it plays, or empty when no frame reached
    // it and it was removed.
    struct RecordingEndReason {
        enum Kind { Disconnected, CameraPulledOut, SourceFailed, WriteFailed };
        Kind kind = Disconnected;
        QString detail;         // the system's reason, for a write failure
        bool diskFull = false;  // the write failed for want of room
        QString file;
        double seconds = 0;
    };
    virtual void RecordingEnded(const RecordingEndReason& reason) = 0;
    // What lay behind a recording that could not start or went wrong, for the words the
    // user gets.
    enum class RecordingFailureCause { None, NotConnected, CameraGone, TooLittleRoom, Other };
};
