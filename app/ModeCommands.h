// The main window's working modes: recording from the live camera, playing a video in the
// camera view with its media tool bar, the picture editor's and the filters' modes, and the
// questions about unsaved pictures they ask.
#pragma once

#include "camera/CameraViewHost.h"

#include <QString>

class TMainForm;
class TTntBitBtn;

class ModeCommands {
public:
    explicit ModeCommands(TMainForm& form);

    // Starts a recording into a file the user names, or stops the running one.
    void RecordVideo_BtnClick();
    // Opens a video the user picks, or leaves the player.
    void PlayVideo_BtnClick();
    // Disconnects the camera, stops a recording and closes a playing video, then plays `file`.
    void PlayerVideoCom(const QString& file);
    void ExitMediaPlayer();

    void EditorImage_BtnClick();
    void ExitImageEdit();
    void ImageProcess_BtnClick();
    void EntryImageProcess();
    void ExitImageProcess();
    void ExitProcessMode();
    bool ImageProcessToolBarVisible() const;

    // The media bar: play, pause and stop act only while their button is enabled.
    void MediaPlay_BtnClick();
    void MediaPause_BtnClick();
    void MediaStop_BtnClick();
    void MediaRewind_BtnClick();
    // The player's picture only: the remembered flip mode of the live view stays.
    void MediaFlipClick(int mode);

    // What the camera view reports: the player's buttons, a recording that ended by itself.
    void SetPlayerButton(int button, bool enabled, bool down);
    void RecordingEnded(const CameraViewHost::RecordingEndReason& reason);

private:
    // The recording is over: idle glyph, flag down, the AVI tab shows the finished file.
    void RecordingStopped();
    void ShowRecordingError(const QString& reason);
    // A mode button's glyph and hint, idle or active.
    void ShowModeButton(TTntBitBtn* button, const char* glyph, const QString& hint);

    TMainForm& form;
};
