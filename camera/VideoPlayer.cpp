#include "VideoPlayer.h"

#include "VideoCameraDS.h"

namespace cameraview {

// The player's commands; until playing is built no file opens and the commands refuse.
bool VideoPlayer::OpenPlayer(const QString&) { return false; }
bool VideoPlayer::ClosePlayer() { return false; }
bool VideoPlayer::VideoPlay() { return false; }
bool VideoPlayer::VideoPause() { return false; }
bool VideoPlayer::VideoStop() { return false; }
bool VideoPlayer::ReVideoPlay() { return false; }
bool VideoPlayer::GetPlayerEndState() const { return view_.PlayerAtEnd; }

void VideoPlayer::FilterGraphGraphComplete() {}
void VideoPlayer::PopupVideoPlayClick() {}
void VideoPlayer::PopupVideoPauseClick() {}
void VideoPlayer::PopupVideoStopClick() {}
void VideoPlayer::PopupVideoRePlayClick() {}
void VideoPlayer::PopupVideoExitClick() {}

} // namespace cameraview
