/*
 * Drives the undo and redo list of TVideoCameraDS through simulated mouse strokes and compares the
 * resulting pictures, nodes and flags. In overlap mode each finished item becomes a node after an
 * initial cleared one; UndoCursor marks the last item shown, and a replay redraws the items up to
 * it. ChangeWindows moves stored points between panel pixels and video pixels when the panel size
 * changes. The tests share globals such as DrawState, OverlapMode and ViewWidth, which the fixture
 * sets before each test and puts back afterwards.
 */
#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/UndoRedoList.h"
#include "camera/UndoRedoNode.h"
#include "camera/VideoCameraDS.h"
#include "support/DrawingStateReset.h"
#include "support/FakeHost.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// Items drawn through the view's mouse handlers in overlap mode, on a 640 x 480 video in a
// panel of the same size unless a test says otherwise; the graph does not run.
class MeasurementReplay : public testing::Test {
protected:
    void SetUp() override
    {
        resetDrawingState();
        SetDefaultDrawingState();
        DrawState.DrawingDisabled = 0;
        DrawState.WorkingItem.DrawType = dtLine;
        ActiveRulerScale.FieldOfViewWidth = 6.4f;
        ActiveRulerScale.FieldOfViewHeight = 4.8f;
        useVideo(640, 480);
        usePanel(640, 480);
        // Overlap mode has to be on before the strokes for them to be recorded.
        // EntryMeasurementMode provides the base picture, and ClearData then starts the list with
        // its initial node, so each test begins with one node and a blank drawing.
        OverlapMode = true;
        view.EntryMeasurementMode();
        view.ClearData();
    }
    void TearDown() override
    {
        resetDrawingState();
        CanUndoDrawing = CanRedoDrawing = false;
        // The panel size and the node allocator are globals that outlive this fixture. A failing
        // allocator left installed would keep later tests from recording anything.
        ViewWidth = 400;
        ViewHeight = 300;
        cameraview::setNodeAllocator(nullptr);
    }

    static void useVideo(int w, int h)
    {
        VideoWidth = w;
        VideoHeight = h;
    }
    // Sets the remembered size together with the real one, so the view sees no pending resize.
    // Tests of a resize call view.resize alone and then ChangeWindows, which needs the old
    // ViewWidth and ViewHeight to work out the scale.
    void usePanel(int w, int h)
    {
        view.resize(w, h);
        ViewWidth = w;
        ViewHeight = h;
    }
    // One complete stroke: press, move and release. Coordinates are panel pixels as the mouse
    // reports them, which differ from the stored points when the panel is wider than the video.
    void drag(QPoint from, QPoint to)
    {
        view.dsVideoWindowMouseDown(mbLeft, {}, from.x(), from.y());
        view.dsVideoWindowMouseMove({}, to.x(), to.y());
        view.dsVideoWindowMouseUp(mbLeft, {}, to.x(), to.y());
    }
    // A horizontal line from x 100 to 200.
    void lineAt(int y) { drag({100, y}, {200, y}); }

    // Walks the list forwards and checks each Prev link and the tail on the way. For an empty list
    // it returns an empty vector and expects UndoTail to be null too.
    std::vector<dsRedoUndoList*> nodes()
    {
        std::vector<dsRedoUndoList*> chain;
        dsRedoUndoList* prev = nullptr;
        for (dsRedoUndoList* n = view.UndoHead; n; n = n->Next) {
            EXPECT_EQ(n->Prev, prev) << "the chain runs the same both ways";
            chain.push_back(n);
            prev = n;
        }
        EXPECT_EQ(view.UndoTail, prev);
        return chain;
    }
    QImage drawing() { return view.DrawingLayer->Picture()->Bitmap()->image().copy(); }
    // Anything but white counts as painted, and a position outside the drawing counts as not
    // painted.
    bool painted(int x, int y)
    {
        const QImage image = drawing();
        return image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
    static void expectFlags(bool canUndo, bool canRedo)
    {
        EXPECT_EQ(CanUndoDrawing, canUndo);
        EXPECT_EQ(CanRedoDrawing, canRedo);
    }

    // Must stay declared before view: members are destroyed in reverse order, so the host outlives
    // the view that was given its address.
    FakeHost host;
    TVideoCameraDS view{nullptr, &host};
};

// Pictures made since the program started: each new picture's data takes the next serial.
qint64 picturesMadeSoFar() { return QImage(1, 1, QImage::Format_RGB32).cacheKey() >> 32; }

// Memory not written to before costs a page fault per page at its first write, which on a
// busy machine outweighs the drawing: once the layer and the base picture exist, neither a
// replay of any number of items nor the moves and release of a stroke take a fresh picture.
TEST_F(MeasurementReplay, RedrawingTakesNoFreshPictureOnceTheLayersExist)
{
    // Ten lines, at y 40 to 400. The undo and redo after them make sure that whatever a replay
    // needs exists before counting starts.
    for (int y = 40; y < 440; y += 40)
        lineAt(y);
    view.UndoList();
    view.RedoList();

    qint64 before = picturesMadeSoFar();
    view.UndoList();
    // picturesMadeSoFar makes a picture itself, so two calls with nothing between them differ by
    // 1; that one is subtracted. The count must be read before painted() is called, as painted()
    // copies the drawing.
    EXPECT_EQ(picturesMadeSoFar() - before - 1, 0) << "undo";
    EXPECT_TRUE(painted(150, 360));
    EXPECT_FALSE(painted(150, 400));

    // Taken afresh, because the painted() checks above made pictures of their own.
    before = picturesMadeSoFar();
    lineAt(440);
    EXPECT_EQ(picturesMadeSoFar() - before - 1, 0) << "a stroke";
    EXPECT_TRUE(painted(150, 440));
    EXPECT_EQ(view.MeasureBase->image(), view.DrawingLayer->Picture()->Bitmap()->image());
}

TEST_F(MeasurementReplay, UndoAndRedoWalkTheItemsAndANewItemCutsTheRest)
{
    lineAt(100);  // A
    lineAt(200);  // B
    lineAt(300);  // C
    std::vector<dsRedoUndoList*> list = nodes();
    // The initial node plus A, B and C, so list[1] is A and list[3] is C.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->x2, 0) << "the initial node is the cleared item";
    EXPECT_EQ(list[3]->y1, 300);
    EXPECT_EQ(view.UndoCursor, list[3]);
    expectFlags(true, false);
    const QImage drawnLive = drawing();
    view.UndoList();
    view.RedoList();
    EXPECT_EQ(drawing(), drawnLive) << "a replay gives the picture the items were drawn into";

    view.UndoList();
    view.UndoList();
    // Two undos from C leave the cursor on A: A is still drawn, B and C are gone, and both
    // directions are open.
    EXPECT_EQ(view.UndoCursor, list[1]);
    expectFlags(true, true);
    EXPECT_TRUE(painted(150, 100));
    EXPECT_FALSE(painted(150, 200));
    EXPECT_FALSE(painted(150, 300));

    view.UndoList();
    EXPECT_EQ(view.UndoCursor, list[0]);
    expectFlags(false, true);
    EXPECT_FALSE(painted(150, 100));
    const QImage empty = drawing();
    view.UndoList();
    EXPECT_EQ(view.UndoCursor, list[0]) << "nothing before the initial node";
    expectFlags(false, true);
    EXPECT_EQ(drawing(), empty);

    view.RedoList();
    EXPECT_EQ(view.UndoCursor, list[1]);
    EXPECT_TRUE(painted(150, 100));

    lineAt(400);  // D
    // Drawing D while the cursor was on A cut B and C from the list. The pointers have to be
    // fetched again, since the earlier vector still names the cut nodes.
    list = nodes();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->y1, 100);
    EXPECT_EQ(list[2]->y1, 400);
    EXPECT_EQ(view.UndoCursor, list[2]);
    expectFlags(true, false);
    // D is the tail, so a redo has nowhere to go and the cursor stays.
    view.RedoList();
    EXPECT_EQ(view.UndoCursor, list[2]);
}

TEST_F(MeasurementReplay, ClearingStartsOverWithTheInitialNodeOnly)
{
    lineAt(100);
    lineAt(200);
    // Leaves an item on each side of the cursor's range, one shown and one undone, so the clear
    // has to drop both kinds.
    view.UndoList();
    DrawState.WorkingItem.PenColor = 0x0000FF;
    view.ClearData();

    const std::vector<dsRedoUndoList*> list = nodes();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(view.UndoCursor, list[0]);
    EXPECT_EQ(list[0]->PenColor, 0x0000FFu) << "the initial node carries the pen in force";
    for (float v : {list[0]->x1, list[0]->y1, list[0]->x2, list[0]->y2})
        EXPECT_EQ(v, 0);
    expectFlags(false, false);
    view.UndoList();
    view.RedoList();
    EXPECT_EQ(view.UndoCursor, list[0]);
    expectFlags(false, false);
}

TEST_F(MeasurementReplay, WithoutOverlapNothingIsRecordedAndUndoDoesNothing)
{
    lineAt(100);
    lineAt(200);
    OverlapMode = false;
    view.UndoList();
    // The cursor still on the tail shows that the undo was ignored, although two recorded items
    // were there to walk back over.
    EXPECT_EQ(view.UndoCursor, view.UndoTail);
    view.ClearData();
    lineAt(300);
    // ClearData makes the initial node even without overlap, so the count is 1 and not 0; the line
    // is painted but adds no node.
    EXPECT_EQ(nodes().size(), 1u);
    EXPECT_TRUE(painted(150, 300));
}

TEST_F(MeasurementReplay, AFailedAllocationRecordsNothingButStillCutsTheUndoneItems)
{
    lineAt(100);
    lineAt(200);
    lineAt(300);
    view.UndoList();
    view.UndoList();
    // From here on node creation fails. The cursor stands on A, so the new stroke first cuts the
    // items at 200 and 300, and then has no node to append.
    cameraview::setNodeAllocator([]() -> dsRedoUndoList* { return nullptr; });
    lineAt(400);
    const std::vector<dsRedoUndoList*> list = nodes();
    // What remains is the initial node and A, with undo possible and redo not.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(view.UndoCursor, list[1]);
    expectFlags(true, false);

    // Not even the initial node: the list stays empty and every operation stays safe.
    view.ClearData();
    // The calls that follow run with no head, tail or cursor node, and must neither crash nor
    // create one.
    EXPECT_EQ(view.UndoHead, nullptr);
    view.UndoList();
    view.RedoList();
    view.ChangeWindows();
    lineAt(100);
    EXPECT_EQ(view.UndoHead, nullptr);
}

TEST_F(MeasurementReplay, AReplayDrawsEachItemWithItsOwnPenAndKeepsTheUsersSettings)
{
    lineAt(100);  // blue, the default pen
    lineAt(200);
    // The user's choices since the last item, and state the windows keep in the live record.
    DrawState.WorkingItem.PenColor = 0x000000FF;
    DrawState.WorkingItem.PenWidth = 3;
    DrawState.WorkingItem.DrawType = dtRectangle;
    DrawState.WorkingItem.FrameFrozen = 1;
    MeasureInfoSettings.Precision = 1;
    MeasureInfoSettings.TextColor = 0x0000FF00;
    // Copies of the live records as the user left them. A replay goes through these same globals
    // for each node, so it has to put them back when it is done.
    const DrawStateData drawBefore = DrawState;
    const MeasureInfoData infoBefore = MeasureInfoSettings;

    view.UndoList();

    // This is a QRgb value, with blue in the low byte, while the pen colour set above is a TColor,
    // with red in the low byte. The same digits therefore mean blue here and red there.
    EXPECT_EQ(drawing().pixel(150, 100) & 0xFFFFFF, 0x0000FFu) << "A keeps its own blue pen";
    const DrawItemData& item = DrawState.WorkingItem;
    EXPECT_EQ(item.PenColor, drawBefore.WorkingItem.PenColor);
    EXPECT_EQ(item.PenWidth, 3);
    EXPECT_EQ(item.DrawType, dtRectangle);
    EXPECT_EQ(item.FrameFrozen, 1);
    // The working item still holds the last stroke, at y 200, although that stroke has just been
    // undone and A was the item replayed.
    EXPECT_EQ(item.p1.y, drawBefore.WorkingItem.p1.y);
    EXPECT_EQ(MeasureInfoSettings.Precision, 1);
    EXPECT_EQ(MeasureInfoSettings.TextColor, infoBefore.TextColor);
    EXPECT_EQ(MeasureInfoSettings.LineLength, infoBefore.LineLength);
}

TEST_F(MeasurementReplay, AReplayBeforeAnyItemKeepsTheDefaults)
{
    // The saved twin holds whatever the windows wrote into it; the live defaults must win.
    DrawStateTemp = {};
    MeasureInfoTemp = {};
    const DrawStateData drawBefore = DrawState;
    const MeasureInfoData infoBefore = MeasureInfoSettings;
    view.DrawUndoRedo();
    EXPECT_EQ(DrawState.WorkingItem.PenColor, drawBefore.WorkingItem.PenColor);
    EXPECT_EQ(DrawState.WorkingItem.PenWidth, 1);
    EXPECT_EQ(DrawState.DrawingDisabled, 0);
    EXPECT_EQ(MeasureInfoSettings.Precision, infoBefore.Precision);
    EXPECT_EQ(MeasureInfoSettings.LineInfo, 1);
}

TEST_F(MeasurementReplay, AReplayUnderANewScaleStoresTheNewValuesInTheNodes)
{
    lineAt(100);  // 100 px over 6.4 mm in 640 px: 1 mm
    dsRedoUndoList* a = view.UndoTail;
    EXPECT_FLOAT_EQ(a->LineValue, 1.0f);
    ActiveRulerScale.FieldOfViewWidth = 12.8f;
    view.DrawUndoRedo();
    // The line is 100 px long and the field of view is now 12.8 over 640 px, so 100 * 12.8 / 640 =
    // 2. The replay measures the item again and writes the result into its node.
    EXPECT_FLOAT_EQ(a->LineValue, 2.0f);
    EXPECT_FLOAT_EQ(MeasureInfoSettings.LineLength, 1.0f) << "the live value is the user's last item's";
}

// A measured picture labels each item with the values its node gives back: an ellipse's
// short and long axes keep their places (4 x 1 mm at 0.01 mm per pixel).
TEST_F(MeasurementReplay, ANodeGivesBackTheEllipseAxesItsItemWasLabelledWith)
{
    DrawState.WorkingItem.DrawType = dtEllipse;
    const struct {
        int setting;
        float MeasureInfoData::*shortAxis;
        float MeasureInfoData::*longAxis;
        float shortValue, longValue;
    } cases[] = {
        {3, &MeasureInfoData::ShortRadius, &MeasureInfoData::LongRadius, 0.5f, 2.0f},
        {4, &MeasureInfoData::ShortDiameter, &MeasureInfoData::LongDiameter, 1.0f, 4.0f},
    };
    // The drag spans 400 x 100 px, which is 4 x 1 mm. Setting 3 expects the halves, 2 and 0.5, and
    // setting 4 the full axes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        MeasureInfoSettings.CircleEllipseInfo = c.setting;
        view.ClearData();
        drag({100, 100}, {500, 200});
        ASSERT_FLOAT_EQ(MeasureInfoSettings.*c.shortAxis, c.shortValue);
        ASSERT_FLOAT_EQ(MeasureInfoSettings.*c.longAxis, c.longValue);
        // Zeroed so that the values checked below can come from the node and not be left over from
        // the drag.
        MeasureInfoSettings.*c.shortAxis = MeasureInfoSettings.*c.longAxis = 0;

        view.DrawDataSet(view.UndoTail);
        view.DrawInfoDataSet(view.UndoTail);
        EXPECT_FLOAT_EQ(MeasureInfoSettings.*c.shortAxis, c.shortValue);
        EXPECT_FLOAT_EQ(MeasureInfoSettings.*c.longAxis, c.longValue);
    }
}

// Each shape comes back from its node exactly as it was drawn, marks and labels included.
TEST_F(MeasurementReplay, RedoDrawsEveryShapeAsTheReleaseDrewIt)
{
    MeasureInfoSettings.CircleEllipseInfo = 4;  // the diameter lines too
    // Relies on the draw types being consecutive numbers from dtLine to dtFilletThreePoints. A
    // type added inside that range is tested too and must fit one of the stroke patterns below.
    for (int type = dtLine; type <= dtFilletThreePoints; ++type) {
        SCOPED_TRACE(type);
        view.ClearData();
        DrawState.WorkingItem.DrawType = type;
        drag({100, 100}, {220, 160});
        // From dtAngleThreePoints upwards one drag does not finish the item. The four-point angle
        // takes a second drag for its other two points; the rest take a move and a click for the
        // third.
        if (type >= dtAngleThreePoints) {
            if (type == dtAngleFourPoints) {
                drag({120, 300}, {260, 230});
            } else {
                view.dsVideoWindowMouseMove({}, 180, 290);
                view.dsVideoWindowMouseDown(mbLeft, {}, 180, 290);
                view.dsVideoWindowMouseUp(mbLeft, {}, 180, 290);
            }
        }
        // Exactly one node besides the initial one: a shape that takes two steps must be recorded
        // once, when it is finished.
        ASSERT_EQ(nodes().size(), 2u);
        const QImage drawn = drawing();
        view.UndoList();
        EXPECT_NE(drawing(), drawn);
        view.RedoList();
        EXPECT_EQ(drawing(), drawn);
    }
}

// One row of the resize table. The list of panels must not be empty, because the first entry is
// the panel the item is drawn in.
struct ResizeCase {
    const char* name;
    QSize video;
    std::vector<QSize> panels;  // drawn in the first, then resized to each of the others
    FloatPoint p1, p2;          // the item afterwards
};

TEST_F(MeasurementReplay, AResizeMovesTheItemsToTheNewDrawingSpace)
{
    // In the second row the points go from panel to video pixels: 100 * 640 / 400 = 160. In the
    // third, mouse x 100 in the 800 panel is 80 in video pixels, which becomes 80 * 400 / 640 =
    // 50. In the last, the video is wider than each panel, so the points stay in panel pixels and
    // pass through 80 on the way to 50. The first row guards against drift when nothing changes.
    const ResizeCase cases[] = {
        {"rebuilt without a resize", {640, 480}, {{400, 300}, {400, 300}, {400, 300}}, {100, 100}, {200, 100}},
        {"400 to 800", {640, 480}, {{400, 300}, {800, 600}}, {160, 160}, {320, 160}},
        {"800 to 400", {640, 480}, {{800, 600}, {400, 300}}, {50, 50}, {100, 50}},
        {"1280-wide video, 800 to 640 to 400", {1280, 960}, {{800, 600}, {640, 480}, {400, 300}}, {50, 50}, {100, 50}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        useVideo(c.video.width(), c.video.height());
        usePanel(c.panels[0].width(), c.panels[0].height());
        view.ClearData();
        lineAt(100);
        for (size_t i = 1; i < c.panels.size(); ++i) {
            // Only the widget is resized here; ViewWidth keeps the old size until ChangeWindows
            // has rescaled the nodes and stores the new one.
            view.resize(c.panels[i]);
            view.ChangeWindows();
        }
        const dsRedoUndoList* item = view.UndoTail;
        EXPECT_FLOAT_EQ(item->x1, c.p1.x);
        EXPECT_FLOAT_EQ(item->y1, c.p1.y);
        EXPECT_FLOAT_EQ(item->x2, c.p2.x);
        EXPECT_FLOAT_EQ(item->y2, c.p2.y);
        EXPECT_TRUE(painted(int((c.p1.x + c.p2.x) / 2), int(c.p1.y)));
        EXPECT_EQ(ViewWidth, c.panels.back().width());
        EXPECT_EQ(ViewHeight, c.panels.back().height());
    }
}

TEST_F(MeasurementReplay, UndoneItemsComeBackInTheNewSpaceAfterAResize)
{
    usePanel(400, 300);
    view.ClearData();
    lineAt(100);
    lineAt(150);
    lineAt(200);
    view.UndoList();
    view.UndoList();
    // Two of the three items are undone at this moment, so the rescaling has to reach nodes beyond
    // the cursor as well as those shown.
    view.resize(800, 600);
    view.ChangeWindows();
    view.RedoList();
    view.RedoList();

    const std::vector<dsRedoUndoList*> list = nodes();
    ASSERT_EQ(list.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(list[i]->x1, 160);
        EXPECT_FLOAT_EQ(list[i]->x2, 320);
    }
    // The last line was drawn at y 200, and 200 * 1.6 = 320.
    EXPECT_FLOAT_EQ(list[3]->y1, 320);
    EXPECT_TRUE(painted(240, 320));
    EXPECT_FALSE(painted(150, 200)) << "nothing is left at the old place";
}

TEST_F(MeasurementReplay, AResizeWithoutOverlapRedrawsTheWorkingItemAlone)
{
    OverlapMode = false;
    usePanel(400, 300);
    view.ClearData();
    lineAt(100);
    lineAt(200);
    view.resize(800, 600);
    view.ChangeWindows();

    // Without overlap there are no nodes to rescale, so the working item carries the change: x 100
    // becomes 160 and y 200 becomes 320. The first line, which would now be at y 160, is not drawn
    // again.
    EXPECT_FLOAT_EQ(DrawState.WorkingItem.p1.x, 160);
    EXPECT_FLOAT_EQ(DrawState.WorkingItem.p1.y, 320);
    EXPECT_TRUE(painted(240, 320));
    EXPECT_FALSE(painted(240, 160));
    EXPECT_FALSE(painted(150, 100));
    EXPECT_EQ(nodes().size(), 1u);
}

TEST_F(MeasurementReplay, AMeasuredPictureStretchesPanelPixelsAndPutsThePointsBack)
{
    struct Case {
        const char* name;
        QSize video, panel;
        QPoint at;  // a pixel on the line in the picture
    };
    // In the 400 panel the line at x 100 to 200, y 100 is stretched by 1.6 to x 160 to 320, y 160,
    // so (240, 160) lies on it. The other panels are at least as wide as the video, and the points
    // are used as they are.
    const Case cases[] = {
        {"640 video in a 400 panel", {640, 480}, {400, 300}, {240, 160}},
        {"640 video in an 800 panel", {640, 480}, {800, 600}, {150, 100}},
        {"1280 still in a 1280 panel", {1280, 960}, {1280, 960}, {150, 100}},
    };
    OverlapMode = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useVideo(c.video.width(), c.video.height());
        usePanel(c.panel.width(), c.panel.height());
        DrawItemData& item = DrawState.WorkingItem;
        // Set again for each case, because the call changes the points. The fractions show how
        // they come back: 100.7 and 100.2 both end as 100, cut down rather than rounded.
        item.p1 = {100.7f, 100.2f};
        item.p2 = {200, 100.2f};
        item.p3 = {7, 7};
        // Set by hand because ReDrawBitmap is called directly here, without SaveDrawImage around
        // it.
        item.SavingImage = 1;
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(c.video.width(), c.video.height());
        picture.image().fill(Qt::white);

        view.ReDrawBitmap(&picture);

        EXPECT_NE(picture.image().pixel(c.at) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(item.p1.x, 100);
        EXPECT_EQ(item.p1.y, 100);
        EXPECT_EQ(item.p3.x, 0) << "a line has no third point to keep";
        item.SavingImage = 0;
    }
}

} // namespace
