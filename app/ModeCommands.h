// The main window's working modes: recording from the live camera, playing a video in the
// camera view with its media tool bar, the picture editor's and the filters' modes, and the
// questions about unsaved pictures they ask.
#pragma once

#include "camera/CameraViewHost.h"

#include <QString>

class TMainForm;

class ModeCommands {
public:
    explicit ModeCommands(TMainForm& form);

    void RecordVideo_BtnClick();
    void PlayerVideoCom(const QString& file);
    void ExitMediaPlayer();
    void ExitImageEdit();
    void ExitImageProcess();
    void ExitProcessMode();
    bool ImageProcessToolBarVisible() const;
    // What the camera view reports: the player's buttons, a recording that ended by itself.
    void SetPlayerButton(int button, bool enabled, bool down);
    void RecordingEnded(const CameraViewHost::RecordingEndReason& reason);

private:
    TMainForm& form;
};
