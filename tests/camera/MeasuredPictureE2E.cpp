#include "camera/VideoCameraDS.h"
#include "camera/RulerScale.h"
#include "camera/Rulers.h"
#include "camera/UndoRedoNode.h"
#include "support/DrawingStateReset.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

using graphtest::waitFor;
using media::sim::Quadrant;

namespace {

constexpr TColor kRed = 0x000000FF;  // TColor is 0x00BBGGRR
constexpr TColor kBlack = 0;
constexpr TColor kGreen = 0x0000FF00;

QRgb cardColour(Quadrant quadrant)
{
    const media::sim::Bgr c = media::sim::testCardColour(quadrant);
    return qRgb(c.r, c.g, c.b);
}

QRgb at(const TBitmap& b, int x, int y) { return b.image().pixel(x, y) | 0xFF000000; }

QImage rgb32(const TBitmap& b) { return b.image().convertToFormat(QImage::Format_RGB32); }

// The card camera at 640 x 480, live in a view of the given size.
class LiveMeasuredPicture : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        resetDrawingState();
        SetDefaultDrawingState();
        DrawSaveImage = &picture;
    }
    void TearDown() override
    {
        DrawSaveImage = nullptr;
        resetDrawingState();
        ViewInWindow::TearDown();
    }

    void connectCard(int width, int height)
    {
        view->SetWidth(width);
        view->SetHeight(height);
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
        ASSERT_TRUE(view->SearchDevice());
        ASSERT_TRUE(view->DeviceConnect());
        ASSERT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(nullptr); }));
        ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
        ASSERT_EQ(view->GetFilterGraphState(), TFilterGraph::gsPlaying);
    }

    void showRulers()
    {
        ActiveRulerScale.FieldOfViewWidth = 6.4f;
        ActiveRulerScale.FieldOfViewHeight = 4.8f;
        ActiveRulerScale.HorizontalPos = 3;
        ActiveRulerScale.VerticalPos = 1;
        ActiveRulerScale.RulerColor = kGreen;
    }

    void drawLine(int x1, int y1, int x2, int y2)
    {
        view->dsVideoWindowMouseDown(mbLeft, {}, x1, y1);
        view->dsVideoWindowMouseMove({}, x2, y2);
        view->dsVideoWindowMouseUp(mbLeft, {}, x2, y2);
    }

    TBitmap picture;
};

TEST_F(LiveMeasuredPicture, InEachFlipModeThePictureIsTheFrameAsShownOnScreen)
{
    connectCard(400, 300);
    DrawState.WorkingItem.DrawType = dtNone;
    const struct {
        int mode;
        Quadrant topLeft;
    } cases[] = {{fmMirrored, Quadrant::TopRight},
                 {fmRotated180, Quadrant::BottomRight},
                 {fmUpsideDown, Quadrant::BottomLeft},
                 {fmNormal, Quadrant::TopLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(view->SetFlipMode(c.mode));
        DrawState.WorkingItem.ImageSaved = 0;
        ASSERT_TRUE(view->SaveDrawImage());
        TBitmap shown;
        ASSERT_TRUE(view->GetStreamImage(&shown));
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(640, 480)) << "the capture size, not the panel's";
        EXPECT_EQ(at(picture, 0, 0), cardColour(c.topLeft));
        EXPECT_EQ(rgb32(picture), rgb32(shown));
    }
    EXPECT_EQ(host.savedPictures, 4);
}

TEST_F(LiveMeasuredPicture, NoFrameNoPicture)
{
    connectCard(640, 480);
    picture.Assign(QImage(3, 2, QImage::Format_BGR888));
    picture.image().fill(QColor(1, 2, 3));

    // A recording has taken the grabber out of the graph: its last frame is not the picture.
    view->GrabberDetached = true;
    EXPECT_FALSE(view->SaveDrawImage());
    view->GrabberDetached = false;

    // A stop keeps the grabber's frame; a cleared graph drops it, and a graph playing without
    // the grabber brings no new one.
    view->FilterGraph->Stop();
    TBitmap kept;
    EXPECT_TRUE(view->SnapshotGrabber->GetBitmap(&kept));
    view->FilterGraph->ClearGraph();
    ASSERT_TRUE(view->FilterGraph->Play());
    ASSERT_EQ(view->GetFilterGraphState(), TFilterGraph::gsPlaying);
    EXPECT_FALSE(view->SaveDrawImage());

    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(3, 2)) << "the work bitmap is left alone";
    EXPECT_EQ(at(picture, 2, 1), qRgb(1, 2, 3));
    EXPECT_EQ(host.savedPictures, 0);
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0);
    EXPECT_EQ(DrawState.WorkingItem.SavingImage, 0);
}

} // namespace
