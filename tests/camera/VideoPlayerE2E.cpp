/*
 * Tests playing video files in the camera's view. OpenPlayer builds the graph and starts it at
 * once; VideoPlay, VideoPause, VideoStop and ReVideoPlay then steer it, and ClosePlayer takes it
 * down so that the camera can use the window again. The fixture counts the graph's completions and
 * errors, and the tests wait on these counts, on the position or on the grey level of the shown
 * frame. CapData and RepeatPlay are global, so the fixture closes the player after a test.
 */
#include "camera/VideoCameraDS.h"
#include "media/MediaDetectorTestVideos.h"
#include "support/GstPipelines.h"
#include "support/TestEnvironment.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/MediaControl.h"
#include "platform/media/graph/TDSTrackBar.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntMenuItem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

using graphtest::waitFor;
using Button = CameraViewHost::PlayerButton;
using ButtonState = FakeHost::ButtonState;

namespace {

// The test videos' frames are solid grey, frame i at level (i * 20) % 250 (white top rows).
int levelOf(const TBitmap& picture) { return picture.ScanLine(picture.Height() - 1)[0]; }

class Player : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        view->Initial();
        // A child widget counts as visible only while its window is shown, and the tests ask for
        // isVisible().
        parent.show();
        // Errors of the graph are counted instead of raised. The function is shared by all graphs
        // and refers to this fixture, so TearDown takes it out again.
        TFilterGraph::SetExceptionInterceptorForTesting([this](std::exception_ptr) { ++graphErrors; });
        QObject::connect(view->FilterGraph, &TFilterGraph::graphComplete, [this] { ++ends; });
    }
    void TearDown() override
    {
        // Closed while the view still exists. Tests that have already closed the player get here
        // too, so a second call must do nothing.
        view->ClosePlayer();
        view->ReleaseGetAviFrameBuffer();
        TFilterGraph::SetExceptionInterceptorForTesting(nullptr);
        ViewInWindow::TearDown();
    }

    // A small AVI of `frames` frames at `fps`, made once per name.
    static QString video(const QString& name, int frames, int fps)
    {
        const QString folder = testenv::root() + "/player";
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        // An existing file is reused whatever its contents, so a name must always go with the same
        // number of frames and rate.
        if (!QFile::exists(path)) {
            EXPECT_TRUE(testvideo::writeAvi(path, 32, 24, fps, frames));
        }
        return path;
    }

    REFERENCE_TIME position() const
    {
        // Stays -1 if the call fills in nothing. The unit is 100 ns, so one second is 10,000,000.
        // Usable only while a file is open, as closing clears the interface.
        REFERENCE_TIME at = -1;
        CapData.MediaSeeking->GetCurrentPosition(&at);
        return at;
    }

    // The frame the renderer shows now.
    int shownLevel()
    {
        TBitmap frame;
        // -1 is no grey level, so a missing frame cannot be taken for the black frame 0.
        return view->GetStreamImage(&frame) ? levelOf(frame) : -1;
    }

    void expectStopped(const char* where)
    {
        // Names the caller in a failure, as several tests share these checks.
        SCOPED_TRACE(where);
        EXPECT_TRUE(view->PopupVideoPlay->Enabled());
        EXPECT_FALSE(view->PopupVideoPause->Enabled());
        EXPECT_FALSE(view->PopupVideoStop->Enabled());
        EXPECT_EQ(host.buttons[Button::MediaPlay_Btn], (ButtonState{true, false}));
        EXPECT_FALSE(host.buttons[Button::MediaPause_Btn].enabled);
        EXPECT_FALSE(host.buttons[Button::MediaStop_Btn].enabled);
        // While stopped, the still layer covers the video, even if it has no picture to show.
        EXPECT_TRUE(view->StillLayer->isVisible());
    }

    int ends = 0;
    int graphErrors = 0;
};

TEST_F(Player, PlaysToTheEndAndStopsOnFrameEight)
{
    struct Case {
        const char* name;
        int frames;
        int stillLevel;  // -1: too short for frame 8, the still layer keeps no picture
    };
    // Frame 8 has level 8 x 20 = 160; seven frames end at number 6. The first name has spaces, a #
    // and Chinese characters, which a path treated as a URL without escaping would not survive.
    const Case cases[] = {
        {"thirty #1 显微镜.avi", 30, testvideo::levelOfFrame(8)},
        {"seven.avi", 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = video(c.name, c.frames, 60);
        // Counted anew for each file; at 60 frames per second the longer one lasts half a second.
        ends = 0;
        ASSERT_TRUE(view->OpenPlayer(file));
        EXPECT_EQ(view->PlayerFile, file);
        EXPECT_TRUE(CapData.PlayerOpen);
        EXPECT_TRUE(view->GrabberDetached);
        EXPECT_EQ(view->PopupMenu(), view->PlayerMenu);
        EXPECT_TRUE(view->DrawingLayer->isHidden());
        EXPECT_TRUE(view->SeekBar->isVisible());
        EXPECT_FALSE(view->PopupVideoPlay->Enabled());
        // Playing already, without a call to VideoPlay.
        EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);

        ASSERT_TRUE(waitFor([&] { return ends == 1; }));
        EXPECT_TRUE(view->GetPlayerEndState());
        expectStopped("at the end");
        // The end rewinds to the start, although the still picture shown is frame 8.
        EXPECT_EQ(position(), 0);
        if (c.stillLevel >= 0)
            EXPECT_EQ(levelOf(*view->StillLayer->Picture()->Bitmap()), c.stillLevel);
        else
            EXPECT_TRUE(view->StillLayer->Picture()->Bitmap()->Empty());

        // Played again from its start, to its end once more.
        ASSERT_TRUE(view->VideoPlay());
        // Play must clear the end state, or the second end could not be told from the first.
        EXPECT_FALSE(view->GetPlayerEndState());
        EXPECT_TRUE(view->StillLayer->isHidden());
        EXPECT_EQ(host.buttons[Button::MediaPlay_Btn].enabled, false);
        EXPECT_EQ(host.buttons[Button::MediaPause_Btn].enabled, true);
        ASSERT_TRUE(waitFor([&] { return ends == 2; }));
        EXPECT_TRUE(view->GetPlayerEndState());

        // False is the expected answer from closing here, not a sign of failure.
        EXPECT_FALSE(view->ClosePlayer());
        EXPECT_FALSE(CapData.PlayerOpen);
        EXPECT_TRUE(view->SeekBar->isHidden());
        EXPECT_TRUE(view->StillLayer->isHidden());
        EXPECT_FALSE(view->DrawingLayer->isHidden());
        EXPECT_EQ(view->PopupMenu(), nullptr);
        // Cleared with the graph, so that nothing can steer a player that is gone.
        EXPECT_EQ(CapData.MediaControl, nullptr);
    }
    EXPECT_EQ(graphErrors, 0);
}

TEST_F(Player, FileWithSoundPlaysToItsEnd)
{
    const QString file = testenv::root() + "/player/sound.avi";
    QDir().mkpath(testenv::root() + "/player");
    // Picture and sound are equally long: 30 frames at 60 per second and 5 x 800 samples at 8000
    // per second both make half a second. The closing "mux." leads the sound into the same AVI.
    GstElement* writer = gst_parse_launch(
        "videotestsrc num-buffers=30 ! video/x-raw,width=32,height=24,framerate=60/1 ! avimux name=mux ! filesink name=out "
        "audiotestsrc num-buffers=5 samplesperbuffer=800 ! audio/x-raw,format=S16LE,channels=1,rate=8000 ! mux.",
        nullptr);
    // Set on the element by its name, so the path needs no quoting inside the pipeline text.
    testenv::setLocation(writer, "out", file);
    // The file is complete only after the end of the stream, when the muxer has written its index.
    ASSERT_TRUE(testenv::runToEos(writer));

    ASSERT_TRUE(view->OpenPlayer(file));
    // Two streams end, but the graph must report a single completion.
    ASSERT_TRUE(waitFor([&] { return ends == 1; }));
    EXPECT_TRUE(view->GetPlayerEndState());
    EXPECT_EQ(graphErrors, 0);
}

TEST_F(Player, RepeatRestartsAtTheEndUntilSwitchedOff)
{
    // 12 frames at 60 per second last 0.2 s, so several rounds pass quickly.
    ASSERT_TRUE(view->OpenPlayer(video("repeat.avi", 12, 60)));
    // RePlay twice: repeat off again, the check mark gone.
    ASSERT_TRUE(view->ReVideoPlay());
    // Each call switches repeat over, so after two it is off and the third one below turns it on.
    ASSERT_TRUE(view->ReVideoPlay());
    EXPECT_FALSE(RepeatPlay);
    EXPECT_FALSE(view->PopupVideoRePlay->Checked());

    ASSERT_TRUE(view->ReVideoPlay());
    EXPECT_TRUE(RepeatPlay);
    EXPECT_TRUE(view->PopupVideoRePlay->Checked());

    // A second completion can come only if the first one restarted the file.
    ASSERT_TRUE(waitFor([&] { return ends == 2; }));
    EXPECT_FALSE(view->GetPlayerEndState());
    EXPECT_TRUE(view->StillLayer->isHidden());
    EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);

    // Switched off while playing: the next end stops.
    ASSERT_TRUE(view->ReVideoPlay());
    // Waits for the state and not for a count, as it is open how many rounds have ended by then.
    ASSERT_TRUE(waitFor([&] { return view->GetPlayerEndState(); }));
    expectStopped("after repeat was switched off");
}

TEST_F(Player, RewindButtonShowsRepeatWhoeverChangesIt)
{
    ASSERT_TRUE(view->OpenPlayer(video("rewind.avi", 30, 20)));
    EXPECT_EQ(host.buttons[Button::MediaRewind_Btn], (ButtonState{true, false}));

    struct Step {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get the view
        // as their argument.
        void (*act)(TVideoCameraDS&);
        bool repeat;
    };
    // The steps build on each other, starting with repeat off: three switches give on, off, on,
    // and the two stops leave it on.
    const Step steps[] = {
        {"the button", [](TVideoCameraDS& v) { v.ReVideoPlay(); }, true},
        {"the popup", [](TVideoCameraDS& v) { v.PopupVideoRePlay->action()->trigger(); }, false},
        {"the popup again", [](TVideoCameraDS& v) { v.PopupVideoRePlay->action()->trigger(); }, true},
        {"the popup's Stop", [](TVideoCameraDS& v) { v.PopupVideoStop->action()->trigger(); }, true},
        {"a stop", [](TVideoCameraDS& v) { v.VideoStop(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*view);
        // The global, the menu's check mark and the host's button must agree after a step,
        // whichever of them was used.
        EXPECT_EQ(RepeatPlay, step.repeat);
        EXPECT_EQ(view->PopupVideoRePlay->Checked(), step.repeat);
        EXPECT_EQ(host.buttons[Button::MediaRewind_Btn], (ButtonState{true, step.repeat}));
    }

    // Closing ends repeat play and releases the button.
    view->ClosePlayer();
    EXPECT_FALSE(RepeatPlay);
    EXPECT_EQ(host.buttons[Button::MediaRewind_Btn], (ButtonState{true, false}));
}

TEST_F(Player, SecondFileIsRefusedWhileOnePlays)
{
    const QString first = video("first.avi", 60, 20);
    ASSERT_TRUE(view->OpenPlayer(first));
    // Makes sure the first file is really running, so that the refusal meets a playing graph.
    ASSERT_TRUE(waitFor([&] { return position() > 0; }));

    EXPECT_FALSE(view->OpenPlayer(video("second.avi", 7, 60)));
    EXPECT_EQ(view->PlayerFile, first);
    EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);
    const REFERENCE_TIME at = position();
    // A position that still advances shows that the refused call did not halt the first file.
    EXPECT_TRUE(waitFor([&] { return position() > at; }));
    EXPECT_FALSE(view->GetPlayerEndState());
}

TEST_F(Player, PauseShowsTheFrameAndPlayGoesOnFromThere)
{
    ASSERT_TRUE(view->OpenPlayer(video("pause.avi", 40, 20)));
    // 0.3 s at 20 frames per second is about frame 6, level 120, well away from the black frame 0
    // that the check below excludes.
    ASSERT_TRUE(waitFor([&] { return position() >= 3'000'000; }));

    ASSERT_TRUE(view->VideoPause());
    EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPaused);
    EXPECT_TRUE(view->StillLayer->isVisible());
    const int pausedLevel = levelOf(*view->StillLayer->Picture()->Bitmap());
    // The still layer must hold the very frame the renderer stands on, or the picture would jump
    // on pausing.
    EXPECT_EQ(pausedLevel, shownLevel());
    EXPECT_NE(pausedLevel, testvideo::levelOfFrame(0));
    // A snapshot while the file plays takes the frame as shown.
    TBitmap snapshot;
    ASSERT_TRUE(view->VideoSnapShot(&snapshot, 0, 0));
    EXPECT_EQ(levelOf(snapshot), pausedLevel);
    // Flipped on screen as the camera's picture is: the white top rows go to the bottom.
    ASSERT_TRUE(view->SetFlipMode(fmUpsideDown));
    TBitmap flipped;
    ASSERT_TRUE(view->GetStreamImage(&flipped));
    EXPECT_EQ(flipped.ScanLine(0)[0], pausedLevel);
    EXPECT_GT(levelOf(flipped), 250);
    // Turned back before playing goes on, so the rest of the test runs with the picture upright.
    view->SetFlipMode(fmNormal);
    EXPECT_TRUE(view->PopupVideoPlay->Enabled());
    EXPECT_FALSE(view->PopupVideoPause->Enabled());
    EXPECT_TRUE(view->PopupVideoStop->Enabled());
    EXPECT_EQ(host.buttons[Button::MediaPause_Btn].enabled, false);
    EXPECT_EQ(host.buttons[Button::MediaStop_Btn].enabled, true);

    const REFERENCE_TIME pausedAt = position();
    // 300 ms would be six frames at this rate, enough for a clock that had not stopped to show.
    testenv::runEventsFor(300);
    EXPECT_EQ(position(), pausedAt);

    ASSERT_TRUE(view->VideoPlay());
    EXPECT_TRUE(view->StillLayer->isHidden());
    ASSERT_TRUE(waitFor([&] { return position() > pausedAt; }));
    EXPECT_GE(position(), pausedAt);
    // Playing on from the pause still reaches a proper end, counted once.
    ASSERT_TRUE(waitFor([&] { return ends == 1; }));
}

TEST_F(Player, WithoutTheMixerPauseCannotShowTheFrameAndPlayingGoesOn)
{
    // Set before the file is opened, since the player's graph is built then.
    setenv("KVALA_NO_MIXER", "1", 1);
    ASSERT_TRUE(view->OpenPlayer(video("nomixer.avi", 40, 20)));
    EXPECT_FALSE(view->CanSnapShot);
    ASSERT_TRUE(waitFor([&] { return position() > 0; }));

    // The frame cannot be fetched for the still layer, so pausing is refused as a whole: the layer
    // stays hidden and the graph keeps running.
    EXPECT_FALSE(view->VideoPause());
    EXPECT_TRUE(view->StillLayer->isHidden());
    EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);
    const REFERENCE_TIME at = position();
    EXPECT_TRUE(waitFor([&] { return position() > at; }));
}

TEST_F(Player, TrackBarFollowsAndDraggingSeeks)
{
    ASSERT_TRUE(view->OpenPlayer(video("seek.avi", 40, 20)));
    TDSTrackBar& bar = *view->SeekBar;
    ASSERT_TRUE(waitFor([&] { return bar.value() > 0; }));
    // 40 frames at 20 per second last 2 s, so the bar counts milliseconds.
    EXPECT_EQ(bar.maximum(), 2000);
    // Paused first, so that the position reached by dragging is not moved on by playing.
    ASSERT_TRUE(view->VideoPause());

    // Dragged to 1.5 s: frame 30 is shown, and the position stays there while paused.
    bar.setSliderDown(true);
    bar.setSliderPosition(1500);
    bar.setSliderDown(false);
    // 1.5 s x 20 is frame 30, with level 600 % 250 = 100.
    EXPECT_TRUE(waitFor([&] { return shownLevel() == testvideo::levelOfFrame(30); }));
    EXPECT_TRUE(waitFor([&] { return bar.value() == 1500; }));
    // The frame may show a moment before the seek has completed and the position is known.
    EXPECT_TRUE(waitFor([&] { return position() == 15'000'000; })) << position();
}

TEST_F(Player, UnplayableFileLeavesNoTrace)
{
    const QString text = testenv::root() + "/player/words.avi";
    QDir().mkpath(testenv::root() + "/player");
    ASSERT_TRUE(testvideo::writeTextNamedAsVideo(text));
    const QString missing = testenv::root() + "/player/missing.avi";

    // With no file open the three controls only answer false.
    EXPECT_FALSE(view->VideoPlay());
    EXPECT_FALSE(view->VideoPause());
    EXPECT_FALSE(view->VideoStop());

    for (const QString& file : {text, missing}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(view->OpenPlayer(file));
        EXPECT_FALSE(CapData.PlayerOpen);
        EXPECT_FALSE(view->DrawingLayer->isHidden());
        EXPECT_EQ(view->PopupMenu(), nullptr);
        EXPECT_EQ(CapData.MediaControl, nullptr);
        EXPECT_EQ(CapData.MediaSeeking, nullptr);
        EXPECT_TRUE(view->PlayerFile.isEmpty());
        EXPECT_TRUE(view->SeekBar->isHidden());
        // The controls must refuse after a failed open just as before it, so no half-built graph
        // may be left.
        EXPECT_FALSE(view->VideoPlay());
        EXPECT_FALSE(view->VideoPause());
        EXPECT_FALSE(view->ClosePlayer());
    }
    // The refusal is the answer: nothing is raised later from the graph's messages.
    testenv::runEventsFor(200);
    EXPECT_EQ(graphErrors, 0);

    // A good file opens after them.
    EXPECT_TRUE(view->OpenPlayer(video("after.avi", 7, 60)));
}

// A file shows as it was recorded whatever the camera's flip, and the camera gets its own flip
// back, whatever the player's picture was turned to.
TEST_F(Player, TheFileShowsUnturnedAndTheCameraGetsItsFlipBack)
{
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\n"));
    ASSERT_TRUE(view->SearchDevice());
    ASSERT_TRUE(view->DeviceConnect());
    // Set while the camera is connected, so it is the camera's flip that has to be kept while the
    // file plays.
    ASSERT_TRUE(view->SetFlipMode(fmRotated180));
    view->DeviceDisConnect();

    ASSERT_TRUE(view->OpenPlayer(video("turned.avi", 60, 20)));
    EXPECT_EQ(view->ViewFlipMode, fmNormal);
    TBitmap shown;
    // The flip mode alone proves little; the first rendered frame shows whether the picture is
    // upright.
    ASSERT_TRUE(waitFor([&] { return view->GetStreamImage(&shown); }));
    EXPECT_GT(shown.ScanLine(0)[0], 250) << "the white rows belong on top";
    // A third mode, different from both normal and the camera's, so that a mix-up between the two
    // would show below.
    ASSERT_TRUE(view->SetFlipMode(fmMirrored));

    EXPECT_FALSE(view->ClosePlayer());
    // Back as soon as the player closes, and still the same after the camera has connected again.
    EXPECT_EQ(view->ViewFlipMode, fmRotated180);
    ASSERT_TRUE(view->DeviceConnect());
    EXPECT_EQ(view->ViewFlipMode, fmRotated180);
}

TEST_F(Player, CameraComesBackAfterThePlayer)
{
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\n"));
    ASSERT_TRUE(view->SearchDevice());
    ASSERT_TRUE(view->DeviceConnect());
    // The camera releases the window before the player takes it over.
    view->DeviceDisConnect();

    ASSERT_TRUE(view->OpenPlayer(video("between.avi", 30, 60)));
    // Any level from 0 up means that a frame was rendered, so the player really used the window.
    ASSERT_TRUE(waitFor([&] { return shownLevel() >= 0; }));
    EXPECT_FALSE(view->ClosePlayer());
    // Closing once more with nothing open gives the same answer and must not disturb the next
    // connection.
    EXPECT_FALSE(view->ClosePlayer());

    // A failed open, then the camera: its preview shows in the same window.
    EXPECT_FALSE(view->OpenPlayer(testenv::root() + "/player/missing.avi"));
    ASSERT_TRUE(view->DeviceConnect());
    QImage frame;
    // The width tells the pictures apart: the camera's are 640 wide, the player's only 32, so a
    // leftover frame does not pass.
    EXPECT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(&frame) && frame.width() == 640; }));
    EXPECT_EQ(graphErrors, 0);
}

} // namespace
