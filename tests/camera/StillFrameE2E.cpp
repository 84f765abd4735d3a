/*
 * Freezes a playing camera view on its current picture and resumes it, checking the still, the
 * layer layout and the half-drawn item each time. Part of the state lives in globals such as
 * DrawState, DrawStage and VideoWidth, so the drawing state is reset before and after each test.
 * Set-up ends only once a picture has been rendered, because a freeze takes the frame on screen.
 */
#include "camera/VideoCameraDS.h"
#include "support/DrawingStateReset.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using graphtest::waitFor;
using media::sim::Quadrant;

namespace {

QRgb cardColour(Quadrant quadrant)
{
    const media::sim::Bgr c = media::sim::testCardColour(quadrant);
    return qRgb(c.r, c.g, c.b);
}

class LiveStill : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        resetDrawingState();
        view->SetWidth(640);
        view->SetHeight(480);
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
        ASSERT_TRUE(view->SearchDevice());
        ASSERT_TRUE(view->DeviceConnect());
        ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
    }
    void TearDown() override
    {
        resetDrawingState();
        ViewInWindow::TearDown();
    }

    // Puts the drawing at stage 1 with a second point whose x is 50, so that both values
    // itemCleared looks at start out non-zero.
    void halfDrawItem()
    {
        DrawState.WorkingItem.p1 = {10, 10};
        DrawState.WorkingItem.p2 = {50, 40};
        DrawStage = 1;
    }

    bool itemCleared() const { return DrawStage == 0 && DrawState.WorkingItem.p2.x == 0; }

    // Live means that the graph plays, the still is hidden and the drawing layer is a child of the
    // view again, not of the video window.
    bool live() const
    {
        return view->GetFilterGraphState() == TFilterGraph::gsPlaying && view->StillLayer->isHidden() &&
               view->DrawingLayer->parentWidget() == view;
    }
};

TEST_F(LiveStill, FreezesOnTheFrameOnScreenAndResumes)
{
    halfDrawItem();
    ASSERT_TRUE(view->FilterGraph_Pause(false, QString()));
    EXPECT_EQ(view->GetFilterGraphState(), TFilterGraph::gsPaused);
    EXPECT_EQ(QSize(VideoWidth, VideoHeight), QSize(640, 480));
    const TBitmap* still = view->StillLayer->Picture()->Bitmap();
    ASSERT_EQ(QSize(still->Width(), still->Height()), QSize(640, 480));
    // Two opposite corners, each 5 pixels in, show that the still is the whole frame and has not
    // been turned.
    EXPECT_EQ(still->image().pixel(5, 5) | 0xFF000000, cardColour(Quadrant::TopLeft));
    EXPECT_EQ(still->image().pixel(635, 475) | 0xFF000000, cardColour(Quadrant::BottomRight));
    EXPECT_FALSE(view->StillLayer->isHidden());
    EXPECT_EQ(view->DrawingLayer->parentWidget(), view->VideoWindow);
    EXPECT_TRUE(itemCleared());

    // The freeze cleared the first item, so a new one is needed to show that resuming clears it
    // too.
    halfDrawItem();
    EXPECT_TRUE(view->FilterGraph_Play());
    EXPECT_TRUE(live());
    EXPECT_EQ(QSize(VideoWidth, VideoHeight), QSize(LiveWidth, LiveHeight));
    EXPECT_TRUE(itemCleared());
}

TEST_F(LiveStill, ResumingWhileLiveSucceedsAndClearsTheDrawing)
{
    halfDrawItem();
    EXPECT_TRUE(view->FilterGraph_Play());
    EXPECT_TRUE(live());
    EXPECT_TRUE(itemCleared());
}

TEST_F(LiveStill, UndecodableJpegLeavesTheVideoLive)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("broken.JPG");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("\xFF\xD8\xFF\xDB\x00\x43", 6) + QByteArray(20, '\x01'));
    // Closed first, so that the bytes are on disk when the view reads the file.
    out.close();

    // The file exists and can be opened, so the exception comes from its contents. The graph has
    // to go on playing, with the still hidden and the video size unchanged.
    EXPECT_THROW(view->FilterGraph_Pause(true, file), ui::Exception);
    EXPECT_TRUE(live());
    EXPECT_EQ(QSize(VideoWidth, VideoHeight), QSize(640, 480));
}

} // namespace
