/*
 * Plays a video file in the camera view, borrowing the view's filter graph and window. OpenPlayer
 * empties the graph, renders the file into it and starts it; play, pause and stop then work
 * through the shared MediaControl pointer and return false while it is null. The still layer
 * covers the video while it is paused or stopped. ClosePlayer stops playback, empties the graph
 * and restores the flip mode. CapData is shared by all views, so one player can be open at a time.
 */
#include "VideoPlayer.h"

#include "VideoCameraDS.h"

#include "platform/media/graph/MediaControl.h"
#include "platform/media/graph/TDSTrackBar.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntMenuItem.h"

namespace cameraview {

namespace {

// The stopped player shows this frame of the file, as the library's thumbnail does.
constexpr unsigned kStoppedFrame = 8;

} // namespace

bool VideoPlayer::OpenPlayer(const QString& file)
{
    if (CapData.PlayerOpen)
        return false;
    view_.DrawingLayer->hide();
    view_.FilterGraph->Stop();
    view_.FilterGraph->ClearGraph();
    view_.VideoWindow->update();

    view_.FilterGraph->SetActive(false);
    view_.SetPopupMenu(view_.PlayerMenu);
    view_.FilterGraph->SetActive(true);

    TVideoWindow& window = *view_.VideoWindow;
    window.VMROptions.KeepAspectRatio = false;
    // The renderer mode is settled before RenderFile builds the playback graph.
    if (TVideoWindow::CheckVMR()) {
        view_.CanSnapShot = true;
        window.Mode = vmVMR;
        window.VMROptions.Mode = vmrWindowless;
    } else {
        view_.CanSnapShot = false;
        window.Mode = vmNormal;
        window.VMROptions.Mode = vmrWindowed;
    }

    view_.PlayerFile = file;
    // Both pointers are borrowed from the graph, so they must be nulled whenever the player gives
    // it up.
    view_.FilterGraph->QueryMediaSeeking(&CapData.MediaSeeking);
    view_.FilterGraph->QueryMediaControl(&CapData.MediaControl);

    if (FAILED(CapData.MediaControl->RenderFile(file))) {
        // An unplayable file leaves the view as the camera had it: the measurements visible,
        // no player menu on the panel, no player interfaces.
        view_.DrawingLayer->show();
        view_.SetPopupMenu(nullptr);
        CapData.MediaControl = nullptr;
        CapData.MediaSeeking = nullptr;
        view_.PlayerFile.clear();
        return false;
    }

    // Playback starts at once, so Play is disabled while Pause and Stop are enabled.
    setPopupItems(false, true, true);
    view_.SeekBar->setValue(0);
    view_.SeekBar->show();
    RepeatPlay = false;
    showRepeat();
    view_.PlayerAtEnd = false;
    view_.GrabberDetached = true;
    // Saved only once the file has rendered, so a failed open leaves the flip mode untouched.
    // ClosePlayer puts it back.
    liveFlipMode_ = view_.ViewFlipMode;
    view_.SetFlipMode(fmNormal);

    view_.FilterGraph->Play();
    CapData.PlayerOpen = true;
    return true;
}

// The result tells whether a camera is connected, not whether closing worked; it is also false
// when no player was open.
bool VideoPlayer::ClosePlayer()
{
    if (!CapData.PlayerOpen)
        return false;
    // Must run while MediaControl is still set. It also shows the still layer, which is why the
    // layer is hidden afterwards.
    VideoStop();

    view_.DrawingLayer->show();
    view_.StillLayer->hide();
    if (CapData.MediaSeeking) {
        REFERENCE_TIME start = 0;
        CapData.MediaSeeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    }
    view_.VideoWindow->update();
    clearStill();
    view_.SetPopupMenu(nullptr);

    // Dropped before ClearGraph so that no borrowed pointer outlives the graph's contents.
    CapData.MediaSeeking = nullptr;
    CapData.MediaControl = nullptr;

    view_.FilterGraph->Stop();
    view_.FilterGraph->ClearGraph();
    // Reset before showRepeat, which reads this flag for the button's state.
    RepeatPlay = false;
    view_.PopupVideoRePlay->SetChecked(false);
    showRepeat();
    view_.SeekBar->hide();
    CapData.PlayerOpen = false;
    // The window keeps its flip from graph to graph: the camera comes back turned as before.
    view_.SetFlipMode(liveFlipMode_);
    return view_.Connected;
}

bool VideoPlayer::VideoPlay()
{
    if (!CapData.MediaControl)
        return false;
    CapData.MediaControl->Run();
    view_.StillLayer->hide();
    view_.PlayerAtEnd = false;
    setPopupItems(false, true, true);
    setMediaButtons(false, true, true);
    return true;
}

bool VideoPlayer::VideoPause()
{
    if (!CapData.MediaControl)
        return false;
    CapData.MediaControl->Pause();
    // The paused frame is taken before the still layer shows, so that a failure leaves the
    // video playing uncovered instead of under an old picture.
    TBitmap paused;
    // Fails when the renderer has no frame or no mixer; playback then resumes and the menu and
    // buttons stay as they were.
    if (!view_.GetStreamImage(&paused)) {
        CapData.MediaControl->Run();
        return false;
    }
    view_.StillLayer->Picture()->Assign(&paused);
    view_.StillLayer->show();
    view_.StillLayer->raise();
    setPopupItems(true, false, true);
    setMediaButtons(true, false, true);
    return true;
}

bool VideoPlayer::VideoStop()
{
    if (!CapData.MediaControl)
        return false;
    CapData.MediaControl->Stop();
    // Without seeking there is no rewind, and the menu and buttons keep their state.
    if (CapData.MediaSeeking) {
        rewind();
        // Lets the graph take up the rewound position before it stops.
        CapData.MediaControl->StopWhenReady();
        setPopupItems(true, false, false);
        setMediaButtons(true, false, false);
    }
    view_.StillLayer->show();
    // Read from the file by the frame extractor, not from the graph. Frames count from 0, so at 25
    // frames a second frame 8 lies at 8 / 25 = 0.32 s. The stop counts as done whatever this call
    // returns.
    view_.GetAviFrame(view_.PlayerFile, view_.StillLayer->Picture()->Bitmap(), kStoppedFrame);
    return true;
}

bool VideoPlayer::ReVideoPlay()
{
    // Only the flag changes here; it takes effect when FilterGraphGraphComplete next runs.
    RepeatPlay = !RepeatPlay;
    view_.PopupVideoRePlay->SetChecked(RepeatPlay);
    showRepeat();
    return true;
}

bool VideoPlayer::GetPlayerEndState() const { return view_.PlayerAtEnd; }

void VideoPlayer::FilterGraphGraphComplete()
{
    if (!playsHere())
        return;
    // Stays true after a plain stop until VideoPlay clears it; a loop that restarts sets it back
    // to false below.
    view_.PlayerAtEnd = true;
    if (!RepeatPlay) {
        VideoStop();
        return;
    }
    // playsHere has already ruled out a null MediaControl.
    CapData.MediaControl->Stop();
    if (CapData.MediaSeeking) {
        rewind();
        CapData.MediaControl->Run();
        view_.PlayerAtEnd = false;
    }
}

void VideoPlayer::PopupVideoPlayClick() { VideoPlay(); }
void VideoPlayer::PopupVideoPauseClick() { VideoPause(); }
void VideoPlayer::PopupVideoStopClick() { VideoStop(); }
void VideoPlayer::PopupVideoRePlayClick() { ReVideoPlay(); }

void VideoPlayer::PopupVideoExitClick()
{
    // Leaving the player is left to the host; ClosePlayer is not called here. The still picture is
    // cleared even without a host.
    if (CameraViewHost* host = view_.host())
        host->ExitMediaPlayer();
    clearStill();
}

bool VideoPlayer::playsHere() const
{
    // The shared pointer may belong to another view's graph, so it is compared with this graph's
    // own. The null test keeps two null pointers from counting as a match.
    IMediaControl* mine = nullptr;
    view_.FilterGraph->QueryMediaControl(&mine);
    return CapData.PlayerOpen && CapData.MediaControl && CapData.MediaControl == mine;
}

void VideoPlayer::setPopupItems(bool play, bool pause, bool stop)
{
    view_.PopupVideoPlay->SetEnabled(play);
    view_.PopupVideoPause->SetEnabled(pause);
    view_.PopupVideoStop->SetEnabled(stop);
}

void VideoPlayer::setMediaButtons(bool play, bool pause, bool stop)
{
    setPlayerButton(CameraViewHost::MediaPlay_Btn, play, false);
    setPlayerButton(CameraViewHost::MediaPause_Btn, pause, false);
    setPlayerButton(CameraViewHost::MediaStop_Btn, stop, false);
}

// The rewind button doubles as the loop indicator: enabled here every time, and shown pressed
// while RepeatPlay is set.
void VideoPlayer::showRepeat() { setPlayerButton(CameraViewHost::MediaRewind_Btn, true, RepeatPlay); }

void VideoPlayer::setPlayerButton(CameraViewHost::PlayerButton button, bool enabled, bool down)
{
    if (CameraViewHost* host = view_.host())
        host->SetPlayerButton(button, enabled, down);
}

void VideoPlayer::rewind()
{
    // MediaSeeking must not be null; callers check it. The stop position is read into the shared
    // variable, but NoPositioning leaves it unchanged in the graph, so only the start moves, to 0.
    CapData.MediaSeeking->GetStopPosition(&PlayerStopPosition);
    PlayerStartPosition = 0;
    CapData.MediaSeeking->SetPositions(&PlayerStartPosition, AM_SEEKING_AbsolutePositioning, &PlayerStopPosition,
                                       AM_SEEKING_NoPositioning);
}

void VideoPlayer::clearStill()
{
    // Empties the picture without changing whether the layer is visible.
    view_.StillLayer->Picture()->Assign(nullptr);
    view_.StillLayer->update();
}

} // namespace cameraview
