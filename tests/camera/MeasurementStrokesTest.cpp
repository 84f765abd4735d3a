/*
 * Drives the view's mouse-down, mouse-move and mouse-up handlers with chosen coordinates, then
 * checks two results: the points held in the global drawing state and the pixels left on the
 * drawing layer. DrawState.WorkingItem carries the stroke in progress, while
 * DrawStateTemp.WorkingItem is read as the last completed item, so a test that expects nothing
 * placed checks that it is still zero. DrawStage tells whether a shape made of two strokes is
 * waiting for its second. This state is global and not owned by the view, so the fixture has to
 * set it before each test. The last test sends Qt mouse events to a shown window instead.
 */
#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "support/FakeHost.h"

#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace {

// Strokes through the view's three mouse handlers, on a 640 x 480 video shown in a panel of
// the same size unless a test says otherwise. The graph does not run.
class MeasurementStrokes : public testing::Test {
protected:
    // The defaults are loaded first and the lines below override them; in the other order the
    // chosen shape and the enabled flag could be overwritten.
    void SetUp() override
    {
        SetDefaultDrawingState();
        DrawState.DrawingDisabled = 0;
        DrawState.WorkingItem.DrawType = dtLine;
        DrawStateTemp = {};
        ActiveRulerScale = {};
        // 6.4 over 640 pixels and 4.8 over 480 both come to 0.01 per pixel, so the two axes
        // measure alike.
        ActiveRulerScale.FieldOfViewWidth = 6.4f;
        ActiveRulerScale.FieldOfViewHeight = 4.8f;
        VideoWidth = 640;
        VideoHeight = 480;
        DrawStage = 0;
        OverlapMode = false;
        CalibrateFixedAxis = 0;
        CalibrateFrozen = false;
        ThreePointCircleReady = false;
        view.resize(640, 480);
    }
    // Globals outlive the fixture, so a test that ends in calibration, in overlap mode or between
    // two strokes must not leave that behind for a later one.
    void TearDown() override
    {
        ActiveRulerScale = {};
        OverlapMode = false;
        DrawStage = 0;
        SetDefaultDrawingState();
    }

    void press(int x, int y, TShiftState shift = {}) { view.dsVideoWindowMouseDown(mbLeft, shift, x, y); }
    void move(int x, int y, TShiftState shift = {}) { view.dsVideoWindowMouseMove(shift, x, y); }
    void release(int x, int y, TShiftState shift = {}) { view.dsVideoWindowMouseUp(mbLeft, shift, x, y); }
    // The stop at the midpoint makes the handlers deal with an intermediate position before the
    // final one. The division is in integers: from (100, 100) to (105, 140) the stop is (102,
    // 120). All four calls get the same shift state.
    void drag(QPoint from, QPoint to, TShiftState shift = {})
    {
        press(from.x(), from.y(), shift);
        move((from.x() + to.x()) / 2, (from.y() + to.y()) / 2, shift);
        move(to.x(), to.y(), shift);
        release(to.x(), to.y(), shift);
    }
    void chooseShape(int type) { DrawState.WorkingItem.DrawType = type; }

    TBitmap* layer() { return view.DrawingLayer->Picture()->Bitmap(); }
    // White is the empty background, so a pixel counts as painted when one of its three bytes is
    // not 0xFF. A point outside the bitmap counts as unpainted, which keeps the read inside the
    // row.
    bool painted(int x, int y)
    {
        TBitmap* bitmap = layer();
        if (x < 0 || y < 0 || x >= bitmap->Width() || y >= bitmap->Height())
            return false;
        const std::uint8_t* pixel = bitmap->ScanLine(y) + 3 * x;
        return pixel[0] != 0xFF || pixel[1] != 0xFF || pixel[2] != 0xFF;
    }
    // Exact comparison works here because the expected coordinates are whole pixels, which a float
    // holds without rounding.
    static void expectPoint(FloatPoint p, float x, float y)
    {
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
    }

    // Declared before the view that receives its address, so the host is built first and destroyed
    // last.
    FakeHost host;
    TVideoCameraDS view{nullptr, &host};
};

TEST_F(MeasurementStrokes, PanelPixelsMapToTheDrawingBitmap)
{
    struct Case {
        int panelWidth, panelHeight;
        FloatPoint mapped;
    };
    // A panel at least as wide as the video scales; a narrower one draws in its own pixels.
    for (const Case& c : {Case{1280, 960, {200, 150}}, Case{320, 240, {400, 300}}}) {
        // At 1280 x 960 the press at (400, 300) becomes 400 * 640 / 1280 = 200 and 300 * 480 / 960
        // = 150. At 320 x 240 it stays at (400, 300), although that lies beyond the panel's edge.
        view.resize(c.panelWidth, c.panelHeight);
        press(400, 300);
        expectPoint(DrawState.WorkingItem.p1, c.mapped.x, c.mapped.y);
        EXPECT_EQ(ViewWidth, c.panelWidth);
        EXPECT_EQ(ViewHeight, c.panelHeight);
        release(400, 300);
    }
}

TEST_F(MeasurementStrokes, ShiftHoldsALineOnTheNearerAxis)
{
    struct Case {
        QPoint pointer;
        FloatPoint end;
    };
    // The first pointer is 40 across and 10 down, so y is held at 100; the second is 5 across and
    // 40 down, so x is held. The third is 30 both ways, and the tie goes to the horizontal.
    for (const Case& c : {Case{{140, 110}, {140, 100}}, Case{{105, 140}, {100, 140}}, Case{{130, 130}, {130, 100}}}) {
        drag({100, 100}, c.pointer, TShiftState() << ssShift);
        expectPoint(DrawState.WorkingItem.p2, c.end.x, c.end.y);
        // The stored item must carry the constrained end as well, not the raw pointer position.
        expectPoint(DrawStateTemp.WorkingItem.p2, c.end.x, c.end.y);
    }
    EXPECT_TRUE(painted(120, 100));
    EXPECT_FALSE(painted(120, 124));  // the unconstrained line would pass here
}

TEST_F(MeasurementStrokes, SquareTakesTheLargerExtentOnBothSides)
{
    chooseShape(dtSquare);
    // The pointer moves 20 left and 40 down. The larger extent, 40, is used both ways and each
    // direction is kept, so the corner is at x = 50 - 40 = 10 and y = 90. The two pixels checked
    // below lie on the left and top sides.
    drag({50, 50}, {30, 90});
    expectPoint(DrawState.WorkingItem.p2, 10, 90);
    EXPECT_TRUE(painted(10, 70));
    EXPECT_TRUE(painted(30, 50));
}

TEST_F(MeasurementStrokes, AClickPlacesNothing)
{
    // With no distance between press and release the stroke is dropped: the stored item keeps the
    // zero points from SetUp and the layer stays blank.
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(DrawState.Drawing, 0);
    expectPoint(DrawStateTemp.WorkingItem.p1, 0, 0);
    EXPECT_FALSE(painted(100, 100));
}

TEST_F(MeasurementStrokes, ThreePointAngleSecondLegFollowsThePointerWithNoButton)
{
    chooseShape(dtAngleThreePoints);
    drag({100, 100}, {200, 100});
    // The first stroke fixes A and B. Drawing stays 1 after the release, unlike in the four-point
    // angle, and so a move with no button held can stretch the second leg.
    EXPECT_EQ(DrawStage, 1);
    EXPECT_EQ(DrawState.Drawing, 1);

    move(200, 200);  // no press: the second leg follows from B
    // One pixel is halfway along each leg: redrawing the second leg must not wipe out the first.
    EXPECT_TRUE(painted(150, 100));
    EXPECT_TRUE(painted(200, 150));
    expectPoint(DrawState.WorkingItem.p2, 200, 200);

    press(250, 250);  // anywhere: the second stroke stays anchored at B
    expectPoint(DrawState.WorkingItem.p1, 200, 100);
    // The end comes from the release, not from the press at (250, 250). In the stored item p3
    // keeps A, p4 keeps B and p2 is the new end.
    release(200, 200);
    EXPECT_EQ(DrawStage, 0);
    EXPECT_EQ(DrawState.Drawing, 0);
    expectPoint(DrawStateTemp.WorkingItem.p3, 100, 100);
    expectPoint(DrawStateTemp.WorkingItem.p4, 200, 100);
    expectPoint(DrawStateTemp.WorkingItem.p2, 200, 200);
}

TEST_F(MeasurementStrokes, FourPointAngleWaitsForTheSecondDrag)
{
    chooseShape(dtAngleFourPoints);
    drag({100, 100}, {200, 100});
    EXPECT_EQ(DrawStage, 1);
    // Stage 1 with Drawing at 0 means that the first leg is finished and the second has no start
    // yet, so its own press has to supply one.
    EXPECT_EQ(DrawState.Drawing, 0);
    move(300, 300);
    EXPECT_FALSE(painted(250, 250));  // nothing follows until C is pressed
    // This drag starts afresh: p1 becomes its press point (100, 200), and (150, 250) is halfway
    // along the new leg.
    drag({100, 200}, {200, 300});
    EXPECT_EQ(DrawStage, 0);
    expectPoint(DrawStateTemp.WorkingItem.p1, 100, 200);
    EXPECT_TRUE(painted(150, 250));
}

TEST_F(MeasurementStrokes, CollinearThreePointCircleStaysInItsSecondStage)
{
    chooseShape(dtCircleThreePoints);
    drag({100, 100}, {150, 100});
    EXPECT_EQ(DrawStage, 1);
    move(200, 100);
    press(200, 100);
    // All three points have y = 100, so no circle passes through them. The release leaves the
    // stage at 1 and the user can try another third point.
    release(200, 100);
    EXPECT_EQ(DrawStage, 1);
    EXPECT_TRUE(ThreePointCircleReady);
    expectPoint(DrawStateTemp.WorkingItem.p2, 0, 0);  // nothing completed

    // (100, 100), (150, 100) and (150, 150) form a right angle at the second point, so the first
    // and third span a diameter. The centre is their midpoint (125, 125), and the top lies at 125
    // - 35.4 = 89.6, hence the two rows accepted below.
    press(150, 150);
    release(150, 150);
    EXPECT_EQ(DrawStage, 0);
    EXPECT_FALSE(ThreePointCircleReady);
    expectPoint(ThreePointCentre, 125, 125);
    EXPECT_TRUE(painted(125, 89) || painted(125, 90));  // the top of the circle, radius 35.4
}

// The band on the line through A and B has no circle, so it has no label either: none from
// the centre of the band before, and no value stored from it.
TEST_F(MeasurementStrokes, ThreePointCircleBandOnTheLineOfItsChordHasNoLabel)
{
    chooseShape(dtCircleThreePoints);
    MeasureInfoSettings.CircleEllipseInfo = 1;
    drag({100, 100}, {150, 100});
    // This move makes a proper circle first, so that there is a label and a stored circumference
    // which the collinear move could wrongly repeat or replace.
    move(150, 150);
    const float circumference = MeasureInfoSettings.Circumference;
    ASSERT_GT(circumference, 0.0f);

    move(200, 100);
    EXPECT_EQ(MeasureInfoSettings.Circumference, circumference);
    // The chords run along y = 100, and one row on either side is allowed for the pen. Anything
    // painted elsewhere would be a leftover of the earlier circle or a label.
    int paintedOffTheChords = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            paintedOffTheChords += (y < 99 || y > 101) && painted(x, y);
    EXPECT_EQ(paintedOffTheChords, 0);
}

TEST_F(MeasurementStrokes, NearlyCollinearCircleDrawsWhatFallsInsideQuickly)
{
    chooseShape(dtCircleThreePoints);
    MeasureInfoSettings.CircleEllipseInfo = 4;  // the diameter line reaches just as far
    // The second and third points share y = 1, so the centre has x = 638.5, and equal distance to
    // (0, 0) puts its y near -203840. The outline is over a million pixels long, but only a
    // shallow arc between rows 0 and 1 crosses the picture. Work that grew with the whole outline
    // could exceed the time limit.
    drag({0, 0}, {639, 1});
    move(638, 1);
    QElapsedTimer timer;
    timer.start();
    press(638, 1);
    release(638, 1);
    EXPECT_LT(timer.elapsed(), 2000);
    // Unlike three points exactly in line, these do have a circle, so the shape completes.
    EXPECT_EQ(DrawStage, 0);
    EXPECT_GT(std::abs(ThreePointCentre.y), 1e4f);
    int paintedInTopRows = 0;
    for (int x = 0; x < 640; ++x)
        paintedInTopRows += painted(x, 0) || painted(x, 1) || painted(x, 2);
    EXPECT_GT(paintedInTopRows, 600);
}

TEST_F(MeasurementStrokes, OverlapModeAccumulatesItemsPlainModeReplacesThem)
{
    for (bool overlap : {false, true}) {
        SCOPED_TRACE(overlap ? "overlap" : "plain");
        // The flag is set before measurement mode is entered, and each pass leaves the mode again,
        // so the second pass begins with its own entry. The first line, at y = 100, must survive
        // the second one only in overlap mode.
        OverlapMode = overlap;
        view.EntryMeasurementMode();
        view.StartDrawScale(1);
        drag({100, 100}, {200, 100});
        drag({100, 200}, {200, 200});
        EXPECT_EQ(painted(150, 100), overlap);
        EXPECT_TRUE(painted(150, 200));
        view.ExitMeasurementMode();
    }
}

TEST_F(MeasurementStrokes, OverlapModeWithoutABasePictureStillDraws)
{
    OverlapMode = true;
    // Leaving measurement mode here ensures that there is no base picture. The stroke must cope
    // with the null pointer and must not create a base either.
    view.ExitMeasurementMode();
    drag({100, 100}, {200, 100});
    EXPECT_TRUE(painted(150, 100));
    EXPECT_EQ(view.MeasureBase, nullptr);
}

TEST_F(MeasurementStrokes, CalibrationLineStaysOnItsFixedAxis)
{
    ActiveRulerScale.CalibrationMode = 1;
    // With axis 2 only the vertical distance counts: 180 - 100 = 80, where the free line would
    // measure about 85.4. The host is told the length during the move, before the release.
    CalibrateFixedAxis = 2;
    press(100, 100);
    move(130, 180);
    ASSERT_FALSE(host.calibrationLengths.isEmpty());
    EXPECT_EQ(host.calibrationLengths.last(), 80.0f);
    EXPECT_EQ(DrawState.WorkingItem.MeasuredLength, 80.0f);
    release(130, 180);
    expectPoint(DrawState.WorkingItem.p2, 100, 180);
}

TEST_F(MeasurementStrokes, RightPressesInCalibrationAlternateFreezeAndResume)
{
    ActiveRulerScale.CalibrationMode = 1;
    view.dsVideoWindowMouseDown(mbRight, {}, 10, 10);
    EXPECT_TRUE(CalibrateFrozen);
    // Each press toggles the flag by itself, with no release in between.
    view.dsVideoWindowMouseDown(mbRight, {}, 10, 10);
    EXPECT_FALSE(CalibrateFrozen);
    EXPECT_EQ(DrawState.Drawing, 0);  // the right button draws nothing

    ActiveRulerScale.CalibrationMode = 0;
    // The flag is false at this point, so a toggle outside calibration would show up as true.
    view.dsVideoWindowMouseDown(mbRight, {}, 10, 10);
    EXPECT_FALSE(CalibrateFrozen);
}

TEST_F(MeasurementStrokes, APanelOfNoSizeIgnoresTheMouse)
{
    view.resize(0, 0);
    // 123 is a marker: if it survives, the handlers left the recorded view size alone.
    ViewWidth = 123;
    drag({0, 0}, {0, 0});
    // This press has no release, so a stroke that had wrongly begun would still show in Drawing.
    press(10, 10);
    EXPECT_EQ(DrawState.Drawing, 0);
    EXPECT_EQ(ViewWidth, 123);
}

TEST_F(MeasurementStrokes, DisabledDrawingDrawsNothing)
{
    DrawState.DrawingDisabled = 1;
    drag({100, 100}, {200, 100});
    EXPECT_EQ(DrawState.Drawing, 0);
    expectPoint(DrawStateTemp.WorkingItem.p2, 0, 0);
}

// The real widgets: the video window reports the mouse, Shift comes from the modifiers.
TEST_F(MeasurementStrokes, DragOnTheShownViewDrawsALine)
{
    QWidget window;
    window.resize(640, 480);
    // The window is the parent and deletes this view. The host belongs to the fixture and outlives
    // both.
    auto* shown = new TVideoCameraDS(&window, &host);
    shown->resize(640, 480);
    window.show();
    QWidget* target = shown->VideoWindow;
    // Equal sizes make mouse and bitmap coordinates the same, which the points expected below rely
    // on.
    ASSERT_EQ(target->size(), QSize(640, 480));

    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(target, QPoint(150, 104));
    QTest::mouseMove(target, QPoint(200, 108));
    // Shift is given only with the release, so the release must apply it by itself: 100 across
    // against 8 down holds the end at y = 100.
    QTest::mouseRelease(target, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 108));

    expectPoint(DrawStateTemp.WorkingItem.p1, 100, 100);
    expectPoint(DrawStateTemp.WorkingItem.p2, 200, 100);
    TBitmap* bitmap = shown->DrawingLayer->Picture()->Bitmap();
    ASSERT_EQ(bitmap->Width(), 640);
    const std::uint8_t* pixel = bitmap->ScanLine(100) + 3 * 150;
    EXPECT_EQ(pixel[0], 0xFF);  // blue, the default pen
    EXPECT_EQ(pixel[2], 0x00);
}

} // namespace
