/*
 * Connects a camera view to simulated cameras and checks what comes out at the far end: the graph
 * state, the grabbed frame and the rendered picture. A camera is a few lines of text; tests that
 * need one plug it in and search through the fixture, then call DeviceConnect. Besides the view's
 * own members they read shared globals such as CapData, CaptureWidth and AviFrameData, which
 * connecting fills and taking the graph down must reset. Playing does not mean that a picture is
 * there yet, so the helpers poll for one.
 */
#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "support/ViewInWindow.h"

#include "platform/media/devices/TSysDevEnum.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <QImage>

#include <gst/gst.h>

#include <cstdlib>

using graphtest::waitFor;

namespace {

class CameraConnection : public ViewInWindow {
protected:
    // Plugs a camera, searches, and selects its slot.
    void plugAndSearch(const QByteArray& description, const QString& name = "scope")
    {
        // A fatal assertion needs a void function and leaves this helper alone: after a failure
        // here the calling test still runs on.
        ASSERT_TRUE(cameras.plug(name, description));
        ASSERT_TRUE(view->SearchDevice());
    }

    bool frameArrived()
    {
        // The picture is thrown away, since the question is whether the grabber has one at all. A
        // test that wants to look at it asks CurrentFrame again.
        QImage frame;
        return waitFor([&] { return view->SnapshotGrabber->CurrentFrame(&frame); });
    }

    QImage rendered()
    {
        QImage picture;
        // The result of the wait is dropped, so a timeout shows up in the returned picture:
        // callers check its size, isNull or a pixel.
        waitFor([&] { return view->VideoWindow->GetRenderedImage(&picture); });
        return picture;
    }
};

TEST_F(CameraConnection, ConnectsTheSelectedCameraAt640x480)
{
    // The wanted format is second in the list, so a connection that simply took the first one
    // would come up at 1600x1200 and fail the size checks.
    plugAndSearch("formats=1600x1200 640x480 1280x1024\n");
    // Zeroed so that the 640 and 480 found below must have been written by DeviceConnect and not
    // left by an earlier test.
    CaptureWidth = CaptureHeight = 0;

    ASSERT_TRUE(view->DeviceConnect());
    EXPECT_TRUE(view->Connected);
    EXPECT_FALSE(view->GrabberDetached);
    EXPECT_TRUE(view->CanSnapShot);
    EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);
    EXPECT_EQ(CaptureWidth, 640);
    EXPECT_EQ(CaptureHeight, 480);
    EXPECT_EQ(VideoWidth, 640);
    EXPECT_EQ(LastCaptureWidth, 640);
    EXPECT_EQ(LiveHeight, 480);

    ASSERT_TRUE(frameArrived());
    QImage frame;
    view->SnapshotGrabber->CurrentFrame(&frame);
    EXPECT_EQ(frame.size(), QSize(640, 480));
    EXPECT_EQ(rendered().size(), QSize(640, 480));

    // Disconnecting leaves the panel empty and nothing to grab.
    view->DeviceDisConnect();
    EXPECT_FALSE(view->Connected);
    EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsStopped);
    // The grabber must refuse here and not hand out the last frame it saw while connected.
    EXPECT_FALSE(view->SnapshotGrabber->CurrentFrame(&frame));
    EXPECT_FALSE(view->VideoWindow->GetRenderedImage(&frame));
    EXPECT_EQ(CapData.Source, nullptr);
}

TEST_F(CameraConnection, ConnectFailsCleanlyWhenTheCameraCannotRun)
{
    struct Case {
        const char* what;
        QByteArray description;
    };
    // The cases fail at different stages: the first finds no usable format among those offered,
    // the second has a camera that will not start.
    const Case cases[] = {
        {"no 640 x 480 format", "formats=1280x1024 1600x1200\n"},
        {"camera refuses to start", "fail_start=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the camera of the previous case, so that the new description can use the same
        // name.
        cameras.unplug("scope");
        plugAndSearch(c.description);
        EXPECT_FALSE(view->DeviceConnect());
        EXPECT_FALSE(view->Connected);
        EXPECT_NE(view->FilterGraph->State(), TFilterGraph::gsPlaying);
        QImage frame;
        EXPECT_FALSE(view->SnapshotGrabber->CurrentFrame(&frame));
        // The half-built graph is taken down: no filter holds the camera, no pointer
        // reaches into it.
        EXPECT_EQ(GST_BIN_NUMCHILDREN(view->FilterGraph->pipeline()), 0);
        EXPECT_EQ(CapData.Source, nullptr);
        EXPECT_EQ(CapData.Builder, nullptr);
    }
}

TEST_F(CameraConnection, EmptySlotOrVanishedCameraConnectsNothing)
{
    plugAndSearch("formats=640x480\n");
    // Pulled after the search, so the selected slot still refers to a camera that no longer exists
    // when DeviceConnect tries it.
    cameras.unplug("scope");
    EXPECT_FALSE(view->DeviceConnect());
    EXPECT_NE(view->FilterGraph->State(), TFilterGraph::gsPlaying);

    plugAndSearch("formats=640x480\n");
    // The camera sits in slot 0, so none of these can connect, and -1 is no index at all and has
    // to be turned down before a lookup.
    for (int slot : {5, -1, 32}) {
        view->SetDeviceIndex(slot);
        EXPECT_FALSE(view->DeviceConnect()) << slot;
    }
    // There is no new search here: the refused slots must have left the earlier result usable.
    view->SetDeviceIndex(0);
    EXPECT_TRUE(view->DeviceConnect());
}

TEST_F(CameraConnection, StreamsAreRenderedByEitherRule)
{
    // Whatever pins the camera offers, the preview runs and frames reach both sinks.
    const QByteArray cameraKinds[] = {
        "pattern=card\n",                // video capture pin only: preview through a split
        "pattern=card\ninterleaved=1\n", // interleaved stream taken first
        "pattern=card\npreview_pin=1\n", // a preview pin of its own
    };
    for (const QByteArray& kind : cameraKinds) {
        SCOPED_TRACE(kind.constData());
        cameras.unplug("scope");
        // The format line ends in a newline, so the kind's lines can follow it directly and the
        // cases differ in their pins alone.
        plugAndSearch("formats=640x480\n" + kind);
        ASSERT_TRUE(view->DeviceConnect());
        // The two checks cover the two sinks: this one the sample grabber, the next one the video
        // window.
        EXPECT_TRUE(frameArrived());
        EXPECT_FALSE(rendered().isNull());
        view->DeviceDisConnect();
    }
}

TEST_F(CameraConnection, FlipModesTurnTheVideoOnly)
{
    using media::sim::Quadrant;
    plugAndSearch("formats=640x480\npattern=card\n");
    ASSERT_TRUE(view->DeviceConnect());

    // Repacks a Qt pixel as Bgr, the type that testCardColour's result is compared with.
    auto colourAt = [](const QImage& picture, int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        return media::sim::Bgr{static_cast<std::uint8_t>(qBlue(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                               static_cast<std::uint8_t>(qRed(pixel))};
    };
    // topLeftShows is the card's quadrant that must appear at the top left of the rendered
    // picture. Mode 0 brings the right side to the left, 2 the bottom to the top, 1 does both and
    // 3 leaves the card as it is. The four answers differ, so the single pixel at (10, 10) tells
    // the modes apart.
    struct Case {
        int mode;
        Quadrant topLeftShows;
    };
    const Case cases[] = {{0, Quadrant::TopRight}, {1, Quadrant::BottomRight}, {2, Quadrant::BottomLeft},
                          {3, Quadrant::TopLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(view->SetFlipMode(c.mode));
        EXPECT_EQ(view->ViewFlipMode, c.mode);
        EXPECT_EQ(colourAt(rendered(), 10, 10), media::sim::testCardColour(c.topLeftShows));
    }

    EXPECT_FALSE(view->SetFlipMode(4));
    EXPECT_FALSE(view->SetFlipMode(-1));
    // 3 was the last mode accepted in the loop; a refused mode must not overwrite it.
    EXPECT_EQ(view->ViewFlipMode, 3);

    // The mode in force survives a reconnect.
    ASSERT_TRUE(view->SetFlipMode(1));
    // Mode 1 is in force because a forgotten mode would go unnoticed with 3, which shows the card
    // unturned.
    view->DeviceDisConnect();
    ASSERT_TRUE(view->DeviceConnect());
    EXPECT_EQ(colourAt(rendered(), 10, 10), media::sim::testCardColour(Quadrant::BottomRight));
}

TEST_F(CameraConnection, WithoutTheMixerNoFlipModeIsTaken)
{
    // Set before the camera is connected, so that the graph is built with the variable in place.
    setenv("KVALA_NO_MIXER", "1", 1);
    plugAndSearch("formats=640x480\npattern=card\n");
    ASSERT_TRUE(view->DeviceConnect());
    for (int mode : {0, 1, 2, 3}) {
        // Mode 3 is refused as well, although ViewFlipMode already holds 3: the result tells
        // whether the mode was taken, not whether the value matches.
        EXPECT_FALSE(view->SetFlipMode(mode)) << mode;
        EXPECT_EQ(view->ViewFlipMode, 3) << mode;
    }
}

TEST_F(CameraConnection, FinalCleanUpForgetsTheGraphEnumeratorsAndFrameBuffer)
{
    plugAndSearch("formats=640x480\n");
    ASSERT_TRUE(view->DeviceConnect());
    // The compressor list and the frame buffer are filled by hand, so that the checks after the
    // clean-up cannot pass on members that were empty all along.
    CapData.CompressorEnum = std::make_unique<TSysDevEnum>();
    AviFrameData.FrameBuffer.assign(16, 0);
    AviFrameData.BufferAllocated = true;
    ASSERT_NE(CapData.VideoInputEnum, nullptr);
    // These point at the members of CapData and are not copies of their values, so the same list
    // reads the new values after the clean-up.
    IBaseFilter* const* borrowed[] = {&CapData.Source, &CapData.Renderer, &CapData.PreviewGrabber,
                                      &CapData.SecondGrabberFilter};
    for (IBaseFilter* const* filter : borrowed)
        ASSERT_NE(*filter, nullptr);
    ASSERT_NE(CapData.Builder, nullptr);

    // Called while still connected: the clean-up has to take the graph down without a
    // DeviceDisConnect before it.
    view->DeleteTSysDevEnum();
    for (IBaseFilter* const* filter : borrowed)
        EXPECT_EQ(*filter, nullptr);
    EXPECT_EQ(CapData.Builder, nullptr);
    EXPECT_EQ(CapData.VideoInputEnum, nullptr);
    EXPECT_EQ(CapData.CompressorEnum, nullptr);
    EXPECT_FALSE(AviFrameData.BufferAllocated);
    EXPECT_TRUE(AviFrameData.FrameBuffer.empty());
}

TEST_F(CameraConnection, ResizeFillsTheParentFromTheScreenSizeOn)
{
    ui::setScreenSizeForTesting(QSize(1024, 768));
    view->ResizeVideoWindow(640, 480);
    EXPECT_EQ(view->Align(), alNone);
    EXPECT_EQ(view->size(), QSize(640, 480));
    EXPECT_EQ(ViewWidth, 400); // the size before the resize
    EXPECT_EQ(ViewHeight, 300);

    // The width alone reaches the screen's 1024 here, the height of 600 stays below 768, and that
    // is enough to switch to filling the parent. The requested size then gives way to the
    // parent's.
    view->ResizeVideoWindow(1024, 600);
    EXPECT_EQ(view->Align(), alClient);
    EXPECT_EQ(view->size(), parent.size());
    EXPECT_EQ(ViewWidth, 640);
    // The pretended screen size is set through a free function and would outlast this test.
    ui::setScreenSizeForTesting({});
}

TEST_F(CameraConnection, DialogsNeedAConnectedCamera)
{
    EXPECT_EQ(view->VideoFormatDlg(), 0);
    EXPECT_EQ(view->VideoSourceDlg(), 0);
}

TEST_F(CameraConnection, ReconnectingManyTimesKeepsOnePipelineAndNoOldFrames)
{
    plugAndSearch("formats=640x480\npattern=card\n");
    // Taken before the first connection, so the comparison in the loop shows that connecting and
    // disconnecting keep this very pipeline.
    GstElement* pipeline = view->FilterGraph->pipeline();
    for (int round = 0; round < 12; ++round) {
        ASSERT_TRUE(view->DeviceConnect()) << round;
        ASSERT_TRUE(frameArrived()) << round;
        view->DeviceDisConnect();
        QImage frame;
        // This also gives frameArrived its meaning in the next round: with the grabber empty after
        // a disconnect, a frame seen later must be a new one.
        ASSERT_FALSE(view->SnapshotGrabber->CurrentFrame(&frame)) << round;
        ASSERT_EQ(view->FilterGraph->pipeline(), pipeline);
    }
}

} // namespace
