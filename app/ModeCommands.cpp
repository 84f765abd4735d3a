#include "ModeCommands.h"

#include "MainForm.h"

ModeCommands::ModeCommands(TMainForm& form) : form(form) {}

// Each mode arrives with its buttons and bars; until then the commands do nothing.
void ModeCommands::RecordVideo_BtnClick() {}
void ModeCommands::PlayerVideoCom(const QString&) {}
void ModeCommands::ExitMediaPlayer() {}
void ModeCommands::ExitImageEdit() {}
void ModeCommands::ExitImageProcess() {}
void ModeCommands::ExitProcessMode() {}
bool ModeCommands::ImageProcessToolBarVisible() const { return false; }
void ModeCommands::SetPlayerButton(int, bool, bool) {}
void ModeCommands::RecordingEnded(const CameraViewHost::RecordingEndReason&) {}
