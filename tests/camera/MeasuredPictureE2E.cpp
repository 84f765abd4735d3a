/*
 * Checks the picture that SaveDrawImage composes from the live frame, the rulers and the measured
 * items. A simulated camera shows a card with a different colour in each quadrant, so single
 * pixels reveal both orientation and scale. The result lands in the fixture's bitmap through the
 * global DrawSaveImage, and is compared with known colours or with a picture built step by step
 * from the same view. The tests also check what a save must leave alone: the undo cursor, the
 * user's current settings and, when there is no frame, the bitmap itself. Drawing state and ruler
 * scale are global and are reset around each test.
 */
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

// The alpha bits are forced on so that the value compares equal to what qRgb returns.
QRgb at(const TBitmap& b, int x, int y) { return b.image().pixel(x, y) | 0xFF000000; }

// Both sides of a comparison go through the same format, because QImage equality also takes the
// format into account.
QImage rgb32(const TBitmap& b) { return b.image().convertToFormat(QImage::Format_RGB32); }

// The card camera at 640 x 480, live in a view of the given size.
class LiveMeasuredPicture : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        resetDrawingState();
        SetDefaultDrawingState();
        // The save writes through this global pointer, so it must be set before a test saves and
        // cleared in TearDown, before the bitmap is destroyed.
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
        // Saving needs a frame in the grabber and the screen needs one in the video window. They
        // arrive independently, so both are awaited.
        ASSERT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(nullptr); }));
        ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
        ASSERT_EQ(view->GetFilterGraphState(), TFilterGraph::gsPlaying);
    }

    void showRulers()
    {
        // At 640 x 480 this gives 0.01 units per pixel in both directions.
        ActiveRulerScale.FieldOfViewWidth = 6.4f;
        ActiveRulerScale.FieldOfViewHeight = 4.8f;
        ActiveRulerScale.HorizontalPos = 3;
        ActiveRulerScale.VerticalPos = 1;
        ActiveRulerScale.RulerColor = kGreen;
    }

    // Calls the view's mouse handlers directly, in the order of a real drag. The coordinates are
    // panel pixels, which equal video pixels in the tests that use it, as their panel is 640 x
    // 480.
    void drawLine(int x1, int y1, int x2, int y2)
    {
        view->dsVideoWindowMouseDown(mbLeft, {}, x1, y1);
        view->dsVideoWindowMouseMove({}, x2, y2);
        view->dsVideoWindowMouseUp(mbLeft, {}, x2, y2);
    }

    TBitmap picture;
};

TEST_F(LiveMeasuredPicture, TheFrameIsShownAsSeenAndTheItemScaledToTheVideo)
{
    connectCard(400, 300);
    ASSERT_TRUE(view->SetFlipMode(fmRotated180));
    DrawItemData& item = DrawState.WorkingItem;
    item.DrawType = dtLine;
    item.PenColor = kBlack;
    // The fractions show what a save does to the item: 50.6 and 300.2 are cut to 50 and 300, and
    // the drawn line then runs from 50 * 1.6 = 80 to 300 * 1.6 = 480.
    item.p1 = {50.6f, 100};
    item.p2 = {300.2f, 100};
    MeasureInfoSettings.LineInfo = 0;

    ASSERT_TRUE(view->SaveDrawImage());

    ASSERT_EQ(QSize(picture.Width(), picture.Height()), QSize(640, 480)) << "the capture size, not the panel's";
    // Turned half round as on screen.
    EXPECT_EQ(at(picture, 5, 5), cardColour(Quadrant::BottomRight));
    EXPECT_EQ(at(picture, 634, 5), cardColour(Quadrant::BottomLeft));
    EXPECT_EQ(at(picture, 5, 474), cardColour(Quadrant::TopRight));
    EXPECT_EQ(at(picture, 634, 474), cardColour(Quadrant::TopLeft));
    // Panel pixels stretched by 640/400 and 480/300: the line runs at y 160 from x 80 to 480.
    EXPECT_EQ(at(picture, 400, 160), qRgb(0, 0, 0));
    EXPECT_EQ(at(picture, 85, 160), qRgb(0, 0, 0));
    EXPECT_NE(at(picture, 400, 100), qRgb(0, 0, 0)) << "not at the panel's own place";
    // This point lies on the line's row but beyond its end at 480.
    EXPECT_NE(at(picture, 500, 160), qRgb(0, 0, 0));
    // The working item is back where it was, in whole pixels.
    EXPECT_EQ(item.p1.x, 50);
    EXPECT_EQ(item.p1.y, 100);
    EXPECT_EQ(item.p2.x, 300);
    EXPECT_EQ(item.p2.y, 100);
    // The host is told of the picture exactly once.
    EXPECT_EQ(host.savedPictures, 1);
}

TEST_F(LiveMeasuredPicture, AnEmptyListGivesTheFrameWithItsRulersAndNoItem)
{
    connectCard(640, 480);
    showRulers();
    OverlapMode = true;
    view->EntryMeasurementMode();
    view->ClearData();
    ASSERT_NE(view->UndoHead, nullptr);
    // Head and cursor being the same node means that no item has been drawn since the list was
    // cleared.
    ASSERT_EQ(view->UndoHead, view->UndoCursor) << "only the initial node";

    ASSERT_TRUE(view->SaveDrawImage());

    TBitmap expected;
    // The reference starts from the grabber's own frame and receives the rulers alone, so an item
    // drawn by mistake would show as a difference. DrawScale takes the vertical value of each pair
    // first.
    ASSERT_TRUE(view->SnapshotGrabber->GetBitmap(&expected));
    const RulerScaleControl& s = ActiveRulerScale;
    cameraview::Rulers::DrawScale(&expected, s.VerticalPos, s.HorizontalPos, s.VerticalOrigin, s.HorizontalOrigin,
                                  s.FieldOfViewHeight, s.FieldOfViewWidth);
    EXPECT_EQ(rgb32(picture), rgb32(expected));
    EXPECT_EQ(view->UndoCursor, view->UndoHead);
}

TEST_F(LiveMeasuredPicture, ASaveKeepsTheUsersSettingsAndTheCursorWhereItWas)
{
    connectCard(640, 480);
    OverlapMode = true;
    MeasureInfoSettings.LineInfo = 0;
    DrawState.DrawingDisabled = 0;
    DrawState.WorkingItem.DrawType = dtLine;
    DrawState.WorkingItem.PenColor = kBlack;
    view->EntryMeasurementMode();
    view->ClearData();
    drawLine(100, 100, 500, 100);  // A
    drawLine(100, 200, 500, 200);  // B
    drawLine(100, 300, 500, 300);  // C
    // Two undo steps take the cursor from C back to A, leaving B and C as the redo tail. Each line
    // has its own y, so y1 tells which node the cursor is on.
    view->UndoList();
    view->UndoList();
    dsRedoUndoList* const cursor = view->UndoCursor;
    ASSERT_NE(cursor, view->UndoHead);
    ASSERT_EQ(cursor->y1, 100) << "A";
    // Remembered before the save, which has to visit nodes of the list and must leave both flags
    // as they were.
    const bool canUndo = CanUndoDrawing;
    const bool canRedo = CanRedoDrawing;
    // Chosen since the last item: they are in no node.
    DrawState.WorkingItem.PenColor = kRed;
    DrawState.WorkingItem.DrawType = dtRectangle;
    DrawState.WorkingItem.PenWidth = 3;
    MeasureInfoSettings.Precision = 5;
    MeasureInfoSettings.TextColor = kGreen;
    DrawState.WorkingItem.p2 = {500.7f, 100.4f};  // as a resize leaves it

    ASSERT_TRUE(view->SaveDrawImage());

    // The picture ends at the cursor: undone items stay in the list but are not painted.
    EXPECT_EQ(at(picture, 300, 100), qRgb(0, 0, 0)) << "A is in the picture";
    EXPECT_NE(at(picture, 300, 200), qRgb(0, 0, 0)) << "B was undone";
    EXPECT_NE(at(picture, 300, 300), qRgb(0, 0, 0)) << "C was undone";
    EXPECT_EQ(view->UndoCursor, cursor);
    EXPECT_EQ(CanUndoDrawing, canUndo);
    EXPECT_EQ(CanRedoDrawing, canRedo);
    EXPECT_EQ(DrawState.WorkingItem.PenColor, kRed);
    EXPECT_EQ(DrawState.WorkingItem.DrawType, dtRectangle);
    EXPECT_EQ(DrawState.WorkingItem.PenWidth, 3);
    EXPECT_EQ(MeasureInfoSettings.Precision, 5);
    EXPECT_EQ(MeasureInfoSettings.TextColor, kGreen);
    EXPECT_EQ(MeasureInfoSettings.LineInfo, 0);
    EXPECT_EQ(DrawState.WorkingItem.p2.x, 500) << "whole pixels after a save";
    EXPECT_EQ(DrawState.WorkingItem.p2.y, 100);

    // The redo tail is still there to be redone.
    view->RedoList();
    // B is the next node after A, so the save has neither cut the tail nor moved along it.
    EXPECT_EQ(view->UndoCursor->y1, 200);
}

TEST_F(LiveMeasuredPicture, RulersDrawnOnceBeforeTheLastItemGiveThePictureOfRulersDrawnWithEveryItem)
{
    connectCard(640, 480);
    // The lines below cross the rulers, so the pixels there depend on whether ruler or line was
    // painted last. That makes the order of drawing visible in the comparison.
    showRulers();
    OverlapMode = true;
    DrawState.DrawingDisabled = 0;
    DrawState.WorkingItem.DrawType = dtLine;
    DrawState.WorkingItem.PenColor = kBlack;
    view->EntryMeasurementMode();
    view->ClearData();
    // Lines over both rulers and their labels, the first and the last among them.
    drawLine(5, 470, 600, 470);
    drawLine(3, 20, 3, 400);
    drawLine(100, 100, 300, 250);
    drawLine(10, 475, 500, 440);
    DrawState.WorkingItem.ImageSaved = 0;

    ASSERT_TRUE(view->SaveDrawImage());

    // The walk as written out: the rulers with every item.
    TBitmap literal;
    ASSERT_TRUE(view->SnapshotGrabber->GetBitmap(&literal));
    // The walk below calls the drawing methods directly, so the test has to raise this flag itself
    // and lower it afterwards.
    DrawState.WorkingItem.SavingImage = 1;
    // Starts at the head, so the initial node is included. A node's item and its label settings
    // must both be loaded before ReDrawBitmap paints, because painting uses the current state.
    for (dsRedoUndoList* node = view->UndoHead; node; node = node->Next) {
        view->DrawDataSet(node);
        view->DrawInfoDataSet(node);
        view->ReDrawBitmap(&literal);
    }
    DrawState.WorkingItem.SavingImage = 0;
    EXPECT_EQ(rgb32(picture), rgb32(literal));
    // Hiding the rulers for part of the walk must be temporary, or later drawing would lack them.
    EXPECT_EQ(DrawStateTemp.WorkingItem.RulerHidden, 0) << "the rulers are shown again";
}

TEST_F(LiveMeasuredPicture, InEachFlipModeThePictureIsTheFrameAsShownOnScreen)
{
    connectCard(400, 300);
    // With no item type chosen nothing is painted over the card, and the picture can be compared
    // whole.
    DrawState.WorkingItem.DrawType = dtNone;
    const struct {
        int mode;
        Quadrant topLeft;
    } cases[] = {{fmMirrored, Quadrant::TopRight},
                 {fmRotated180, Quadrant::BottomRight},
                 {fmUpsideDown, Quadrant::BottomLeft},
                 {fmNormal, Quadrant::TopLeft}};
    // Each mode brings another quadrant to the top left: mirroring shows the top right one there,
    // turning upside down the bottom left one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(view->SetFlipMode(c.mode));
        DrawState.WorkingItem.ImageSaved = 0;
        ASSERT_TRUE(view->SaveDrawImage());
        TBitmap shown;
        // The stream image is the reference for what the user sees, so the saved picture has to
        // match it pixel for pixel and not only at the corner.
        ASSERT_TRUE(view->GetStreamImage(&shown));
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(640, 480)) << "the capture size, not the panel's";
        EXPECT_EQ(at(picture, 0, 0), cardColour(c.topLeft));
        EXPECT_EQ(rgb32(picture), rgb32(shown));
    }
    // One notification for each of the four modes.
    EXPECT_EQ(host.savedPictures, 4);
}

TEST_F(LiveMeasuredPicture, NoFrameNoPicture)
{
    connectCard(640, 480);
    // A tiny bitmap in an unusual colour serves as a marker: if a refused save resized or
    // repainted it, the checks at the end would show it.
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
    // Confirms that stopping alone does not lose the frame, so the refusal further down results
    // from clearing the graph.
    EXPECT_TRUE(view->SnapshotGrabber->GetBitmap(&kept));
    view->FilterGraph->ClearGraph();
    ASSERT_TRUE(view->FilterGraph->Play());
    // The graph is playing again, so the save is refused for want of a frame and not because of
    // the graph's state.
    ASSERT_EQ(view->GetFilterGraphState(), TFilterGraph::gsPlaying);
    EXPECT_FALSE(view->SaveDrawImage());

    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(3, 2)) << "the work bitmap is left alone";
    EXPECT_EQ(at(picture, 2, 1), qRgb(1, 2, 3));
    // Neither refused save may reach the host, mark the item as saved or leave the saving flag
    // raised.
    EXPECT_EQ(host.savedPictures, 0);
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0);
    EXPECT_EQ(DrawState.WorkingItem.SavingImage, 0);
}

} // namespace
