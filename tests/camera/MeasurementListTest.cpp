/*
 * Checks how ClearData resets the measurement state and how DataSaveToTemp copies the live records
 * into their saved twins. The fixture sets a 400 x 300 video, the size the cleared drawing and the
 * redrawn rulers must take. Tests dirty the globals or the bitmaps first, make one call, then look
 * at what was reset and what was kept. OverlapMode and EntryMeasurementMode matter here: the base
 * picture exists once measurement mode is entered, and ClearData wipes it in overlap mode alone.
 */
#include "camera/VideoCameraDS.h"
#include "support/DrawingStateReset.h"
#include "support/ViewInWindow.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

// Compares the colour bytes and ignores alpha. A bitmap without pixels counts as white, so a test
// that needs a real cleared picture checks its size as well.
bool allWhite(const TBitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if ((b.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return false;
    return true;
}

// Leaves one non-white pixel at (1, 1). An empty bitmap gets a size first, because setPixel needs
// a valid position; one that already has a size must be at least 2 x 2.
void scribble(TBitmap* b)
{
    if (b->Width() == 0)
        b->SetSize(10, 10);
    b->image().setPixel(1, 1, qRgb(0, 0, 255));
}

class MeasurementLists : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        resetDrawingState();
        VideoWidth = 400;
        VideoHeight = 300;
    }
    void TearDown() override
    {
        resetDrawingState();
        ViewInWindow::TearDown();
    }
};

TEST_F(MeasurementLists, ClearingForgetsTheHalfDrawnItemAndKeepsThePen)
{
    DrawItemData& item = DrawState.WorkingItem;
    // Eight different non-zero values, so that a coordinate the clear skipped would show up in the
    // loop below.
    item.p1 = {1, 2};
    item.p2 = {3, 4};
    item.p3 = {5, 6};
    item.p4 = {7, 8};
    item.PenWidth = 3;
    item.PenColor = 0x0000FF;
    item.DrawType = dtCircleThreePoints;
    DrawState.Drawing = 1;
    DrawStage = 1;
    ThreePointCircleReady = true;

    view->ClearData();

    for (const FloatPoint& p : {item.p1, item.p2, item.p3, item.p4}) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(DrawStage, 0);
    EXPECT_FALSE(ThreePointCircleReady) << "an abandoned three-point circle leaves no centre behind";
    EXPECT_EQ(item.PenWidth, 3);
    EXPECT_EQ(item.PenColor, 0x0000FFu);
    EXPECT_EQ(item.DrawType, dtCircleThreePoints);
    EXPECT_EQ(DrawState.Drawing, 1);
}

TEST_F(MeasurementLists, ClearingEmptiesTheDrawingAndInOverlapModeTheBasePicture)
{
    // Each round dirties both pictures again, so the second does not depend on what the first
    // cleared. Without overlap the base picture must keep its blue pixel, hence the comparison
    // with the flag itself.
    for (bool overlap : {false, true}) {
        SCOPED_TRACE(overlap);
        OverlapMode = overlap;
        view->EntryMeasurementMode();
        scribble(view->MeasureBase);
        scribble(view->DrawingLayer->Picture()->Bitmap());

        view->ClearData();

        const TBitmap* drawing = view->DrawingLayer->Picture()->Bitmap();
        EXPECT_EQ(QSize(drawing->Width(), drawing->Height()), QSize(400, 300));
        EXPECT_TRUE(allWhite(*drawing));
        EXPECT_EQ(allWhite(*view->MeasureBase), overlap) << "only overlap mode starts the base picture over";
    }
}

TEST_F(MeasurementLists, ClearingInOverlapModeOutsideMeasurementModeResetsTheDrawingOnly)
{
    OverlapMode = true;
    // MeasureBase is null until measurement mode is entered, so ClearData has to cope with overlap
    // mode being on while there is no base picture.
    ASSERT_EQ(view->MeasureBase, nullptr);
    scribble(view->DrawingLayer->Picture()->Bitmap());
    view->ClearData();
    EXPECT_TRUE(allWhite(*view->DrawingLayer->Picture()->Bitmap()));
    EXPECT_EQ(view->MeasureBase, nullptr);
}

TEST_F(MeasurementLists, ClearingRedrawsTheRulers)
{
    // A field of view of 4 x 3 matches the shape of the 400 x 300 video; the ruler colour is not
    // white, so drawn rulers make allWhite false.
    ActiveRulerScale.FieldOfViewWidth = 4;
    ActiveRulerScale.FieldOfViewHeight = 3;
    ActiveRulerScale.HorizontalPos = 3;
    ActiveRulerScale.VerticalPos = 1;
    ActiveRulerScale.RulerColor = 0x0000FF;
    view->ClearData();
    const TBitmap* rulers = view->RulerLayer->Picture()->Bitmap();
    EXPECT_EQ(QSize(rulers->Width(), rulers->Height()), QSize(400, 300));
    EXPECT_FALSE(allWhite(*rulers));
}

TEST_F(MeasurementLists, SavingToTempOverwritesBothCopiesWhole)
{
    DrawState.DrawingDisabled = 0;
    DrawState.WorkingItem.DrawType = dtEllipse;
    DrawState.WorkingItem.PenColor = 0x00FF00;
    DrawState.WorkingItem.RulerHidden = 0;
    DrawState.WorkingItem.p4 = {9, 10};
    // What the windows write straight into the saved copy goes too.
    DrawStateTemp.DrawingDisabled = 1;
    DrawStateTemp.WorkingItem.RulerHidden = 1;
    DrawStateTemp.WorkingItem.DrawType = dtLine;
    MeasureInfoSettings.CircleEllipseInfo = 3;
    MeasureInfoSettings.LongRadius = 2.5f;
    MeasureInfoSettings.Precision = 5;
    MeasureInfoTemp.Precision = 1;

    view->DataSaveToTemp();

    EXPECT_EQ(DrawStateTemp.DrawingDisabled, 0);
    EXPECT_EQ(DrawStateTemp.WorkingItem.RulerHidden, 0);
    EXPECT_EQ(DrawStateTemp.WorkingItem.DrawType, dtEllipse);
    EXPECT_EQ(DrawStateTemp.WorkingItem.PenColor, 0x00FF00u);
    EXPECT_EQ(DrawStateTemp.WorkingItem.p4.y, 10);
    EXPECT_EQ(MeasureInfoTemp.CircleEllipseInfo, 3);
    EXPECT_EQ(MeasureInfoTemp.LongRadius, 2.5f);
    EXPECT_EQ(MeasureInfoTemp.Precision, 5);
}

} // namespace
