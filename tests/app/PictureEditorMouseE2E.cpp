// The picture editor driven through the window system's mouse: the view picture shown at 1:1
// in an open editor, tools chosen on the editor's bars, drags sent to the main window as a
// person's pointer would make them.

#include "app/MainForm.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "support/WindowWithSnapshots.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>

namespace {

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_BGR888);
    image.fill(colour);
    return image;
}

// The smallest rectangle holding every pixel of the colour.
QRect extentOf(const QImage& image, QRgb colour)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

const QRgb red = qRgb(255, 0, 0);
const QRgb black = qRgb(0, 0, 0);
const QRgb blue = qRgb(0, 0, 255);

// A tool's check button and its click handler.
struct Tool {
    TTntToolButton* button;
    void (TMainForm::*handler)();
};

class PictureEditorMouse : public WindowWithSnapshots {
protected:
    // `picture` snapped into the view and saved at once, so that every edit counts from one;
    // shown at 1:1 with the editor open, the window on screen.
    void openEditorOn(const QImage& picture)
    {
        snapshot = picture;
        form().AutoSave->SetChecked(true);
        form().CaptureImage_BtnClick();
        ASSERT_EQ(editCount(), 1);
        form().EditorImage_BtnClick();
        ASSERT_TRUE(form().IsImageEditMode);
        form().ImgBar_OriginalFitClick();
        ASSERT_EQ(form().Image1->size(), picture.size());
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }
    // A tool's check button pressed down, as a click leaves it.
    void choose(Tool tool)
    {
        tool.button->SetDown(true);
        (form().*tool.handler)();
    }
    void choose(TTntToolButton* button, void (TMainForm::*handler)()) { choose(Tool{button, handler}); }

    QWindow* window() { return form().windowHandle(); }
    // A point of the view picture's control in the window, where it is now.
    QPoint onWindow(QPoint point) { return form().Image1->mapTo(&form(), point); }

    // A drag in four moves from `from` to `to` (points of the control at the press; the pointer
    // moves on the screen, wherever the control scrolls to meanwhile).
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint start = onWindow(from);
        const QPoint end = onWindow(to);
        QTest::mousePress(window(), button, keys, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseEvent(QTest::MouseMove, window(), Qt::NoButton, keys, start + (end - start) * step / 4);
        QTest::mouseRelease(window(), button, keys, end);
    }
    void line(int y) { drag({5, y}, {40, y}); }

    QImage working() { return form().Pictures().workingPicture().image(); }
};

TEST_F(PictureEditorMouse, ShiftLineIsStraightAndRecordedOnce)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    choose(form().ImgBar_Line, &TMainForm::ImgBar_LineClick);
    const QPoint start = onWindow({5, 5});
    // A first move without Shift draws a slanting preview, which the later ones replace.
    QTest::mousePress(window(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window(), onWindow({30, 30}));
    QTest::mouseEvent(QTest::MouseMove, window(), Qt::NoButton, Qt::ShiftModifier, onWindow({35, 10}));
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::ShiftModifier, onWindow({40, 12}));

    const QRect drawn = extentOf(viewPicture(), red);
    EXPECT_LE(drawn.height(), 3) << "rows " << drawn.top() << " to " << drawn.bottom();
    EXPECT_LE(drawn.top(), 5);
    EXPECT_GE(drawn.bottom(), 5);
    EXPECT_LE(drawn.left(), 5);
    EXPECT_GE(drawn.right(), 38);
    EXPECT_EQ(editCount(), 2);
    EXPECT_EQ(working(), viewPicture());
    EXPECT_EQ(form().Editor().mouseAction(), PictureEditor::Idle);
}

TEST_F(PictureEditorMouse, AClickWithoutMovementRecordsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    const QImage before = viewPicture();
    const Tool tools[] = {
        {form().ImgBar_Line, &TMainForm::ImgBar_LineClick},
        {form().ImgBar_Rect, &TMainForm::ImgBar_RectClick},
        {form().ImgBar_Ellipse, &TMainForm::ImgBar_EllipseClick},
        {form().ImgBar_Sketch, &TMainForm::ImgBar_SketchClick},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.button->objectName().toStdString());
        choose(tool);
        QTest::mouseClick(window(), Qt::LeftButton, {}, onWindow({20, 20}));
        EXPECT_EQ(editCount(), 1);
        EXPECT_FALSE(form().Pictures().canUndo());
        EXPECT_EQ(viewPicture(), before);
    }
}

TEST_F(PictureEditorMouse, AnyButtonDrawsButNothingHappensOutsideTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    choose(form().ImgBar_Rect, &TMainForm::ImgBar_RectClick);
    drag({5, 5}, {30, 30}, {}, Qt::RightButton);
    EXPECT_EQ(editCount(), 2);
    const QRect drawn = extentOf(viewPicture(), red);
    EXPECT_TRUE(drawn.contains(QPoint(5, 5)) && drawn.contains(QPoint(29, 29)));

    const QImage before = viewPicture();
    form().IsImageEditMode = false;
    drag({40, 5}, {60, 40});
    EXPECT_EQ(editCount(), 2);
    EXPECT_EQ(viewPicture(), before);
}

TEST_F(PictureEditorMouse, FiveStrokesAllowExactlyThreeUndos)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    choose(form().ImgBar_Line, &TMainForm::ImgBar_LineClick);
    QImage afterTwo;
    for (int stroke = 1; stroke <= 5; ++stroke) {
        line(stroke * 8);
        if (stroke == 2)
            afterTwo = viewPicture();
    }
    EXPECT_EQ(editCount(), 6);
    for (int undo = 1; undo <= 3; ++undo) {
        SCOPED_TRACE(undo);
        ASSERT_TRUE(form().Pictures().canUndo());
        form().ImgBar_UndoClick();
    }
    EXPECT_FALSE(form().Pictures().canUndo());
    EXPECT_EQ(viewPicture(), afterTwo);
    EXPECT_EQ(working(), afterTwo);
    EXPECT_EQ(editCount(), 3);
}

TEST_F(PictureEditorMouse, AStrokeAfterTwoUndosDropsTheRedoSteps)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    choose(form().ImgBar_Line, &TMainForm::ImgBar_LineClick);
    line(8);
    const QImage afterOne = viewPicture();
    line(16);
    line(24);
    form().ImgBar_UndoClick();
    form().ImgBar_UndoClick();
    EXPECT_TRUE(form().Pictures().canRedo());

    line(32);
    EXPECT_FALSE(form().Pictures().canRedo());
    form().ImgBar_UndoClick();
    EXPECT_EQ(viewPicture(), afterOne);
    EXPECT_EQ(editCount(), 2);
}

TEST_F(PictureEditorMouse, FramesAreBlackOnAnyPictureAndLeaveTheCleanCopyAlone)
{
    // Black on the left, red on the right, with the editor's red pen: a frame in the pen's
    // colour, or one that inverts, would vanish on one half.
    QImage picture = filled(64, 48, Qt::black);
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x)
            picture.setPixel(x, y, red);
    ASSERT_NO_FATAL_FAILURE(openEditorOn(picture));
    ASSERT_EQ(form().Editor().editorPenColor(), clRed);
    const Tool tools[] = {
        {form().ImgBar_SelectRang, &TMainForm::ImgBar_SelectRangClick},
        {form().ImgBar_Text, &TMainForm::ImgBar_TextClick},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.button->objectName().toStdString());
        choose(tool);
        QTest::mousePress(window(), Qt::LeftButton, {}, onWindow({10, 5}));
        QTest::mouseMove(window(), onWindow({40, 20}));
        QTest::mouseMove(window(), onWindow({60, 40}));
        // The frame's top edge, from (10, 5) on, dotted: black dots on both halves, no other colour.
        const QImage shown = viewPicture();
        int blackOnRed = 0;
        for (int x = 10; x < 60; ++x) {
            const QRgb pixel = shown.pixel(x, 5) & 0xFFFFFF;
            EXPECT_TRUE(pixel == (black & 0xFFFFFF) || pixel == (picture.pixel(x, 5) & 0xFFFFFF)) << x;
            blackOnRed += x >= 32 && pixel == (black & 0xFFFFFF);
        }
        EXPECT_GE(blackOnRed, 10);
        // The first move's frame, its right edge at x 39, went with the second move.
        for (int y = 6; y < 19; ++y)
            EXPECT_EQ(shown.pixel(39, y) & 0xFFFFFF, red & 0xFFFFFF) << y;
        EXPECT_EQ(working(), picture);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, onWindow({60, 40}));
        EXPECT_EQ(editCount(), 1);
        // Releasing the tool takes a frame still showing with it.
        tool.button->SetDown(false);
        (form().*tool.handler)();
        EXPECT_EQ(viewPicture(), picture);
    }
}

// The same drag with each drawing tool, from (10, 10) to (50, 40) with the red pen of width 2.
TEST_F(PictureEditorMouse, EachDrawingToolLeavesItsOwnShape)
{
    // A red pixel at the point or next to it: the pen is two pixels wide.
    const auto redAround = [](const QImage& image, QPoint at) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((image.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) == (red & 0xFFFFFF))
                    return true;
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    const struct {
        Tool tool;
        QList<QPoint> red;
        QList<QPoint> white;
    } cases[] = {
        // The freehand stroke goes through the pointer's points; the line straight across.
        {{form().ImgBar_Sketch, &TMainForm::ImgBar_SketchClick}, {{20, 17}, {30, 25}, {40, 32}}, {{10, 40}, {50, 10}}},
        {{form().ImgBar_Line, &TMainForm::ImgBar_LineClick}, {{20, 17}, {30, 25}, {40, 32}}, {{10, 40}, {50, 10}}},
        // Rectangle and ellipse are hollow; only the rectangle reaches the corners.
        {{form().ImgBar_Rect, &TMainForm::ImgBar_RectClick}, {{10, 10}, {30, 10}, {10, 25}}, {{30, 25}}},
        {{form().ImgBar_Ellipse, &TMainForm::ImgBar_EllipseClick}, {{30, 10}, {10, 25}}, {{30, 25}, {10, 10}, {12, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool.button->objectName().toStdString());
        form().ImgBar_UndoClick();  // the previous tool's shape goes
        ASSERT_EQ(viewPicture(), filled(64, 48, Qt::white));
        choose(c.tool);
        drag({10, 10}, {50, 40});
        const QImage drawn = viewPicture();
        for (const QPoint& point : c.red)
            EXPECT_TRUE(redAround(drawn, point)) << point.x() << ", " << point.y();
        for (const QPoint& point : c.white)
            EXPECT_EQ(drawn.pixel(point) & 0xFFFFFF, 0xFFFFFFu) << point.x() << ", " << point.y();
        EXPECT_EQ(working(), drawn);
    }
}

TEST_F(PictureEditorMouse, ASelectionEnablesItsCommandsOnlyOnceItHasAnArea)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    choose(form().ImgBar_SelectRang, &TMainForm::ImgBar_SelectRangClick);
    QTest::mousePress(window(), Qt::LeftButton, {}, onWindow({10, 10}));
    QTest::mouseMove(window(), onWindow({30, 10}));  // a line, not a rectangle
    EXPECT_FALSE(form().ImgBar_Copy->isEnabled());
    QTest::mouseMove(window(), onWindow({30, 20}));
    EXPECT_TRUE(form().ImgBar_Copy->isEnabled());
    EXPECT_TRUE(form().ImgBar_Cut->isEnabled());
    EXPECT_TRUE(form().ImgBar_SelectSave->isEnabled());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, onWindow({30, 20}));
    const editor::EditRect& rect = form().Editor().editRect();
    EXPECT_EQ(editor::SelectedRect(rect), QRect(10, 10, 20, 10));
    // The next press starts again: the commands wait for the new rectangle.
    QTest::mousePress(window(), Qt::LeftButton, {}, onWindow({5, 5}));
    EXPECT_FALSE(form().ImgBar_Copy->isEnabled());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, onWindow({5, 5}));
}

TEST_F(PictureEditorMouse, APasteDraggedPastThePictureDropsFlushWithItsEdge)
{
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    ui::Clipboard::SetBitmap(filled(10, 8, Qt::blue));
    form().ImgBar_PasteClick();
    ASSERT_EQ(form().Editor().imageEditMode(), PictureEditor::PasteTool);
    EXPECT_EQ(extentOf(viewPicture(), blue), QRect(0, 0, 10, 8));  // at the paste origin

    const QPoint start = onWindow({2, 2});
    QTest::mousePress(window(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window(), onWindow({22, 12}));
    // Moved by (20, 10), framed in black; the preview at the origin went.
    EXPECT_EQ(extentOf(viewPicture(), blue), QRect(20, 10, 10, 8));
    EXPECT_EQ(extentOf(viewPicture(), black), QRect(20, 10, 10, 8));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, onWindow({200, 2}));

    // Dropped against the right edge, unframed, recorded once; the next press selects.
    EXPECT_EQ(extentOf(viewPicture(), blue), QRect(54, 0, 10, 8));
    EXPECT_TRUE(extentOf(viewPicture(), black).isNull());
    EXPECT_EQ(editCount(), 2);
    EXPECT_EQ(working(), viewPicture());
    EXPECT_EQ(form().Editor().imageEditMode(), PictureEditor::SelectTool);
    EXPECT_FALSE(form().ImgBar_SelectRang->Down());

    // A click without movement drops the part at its origin and records nothing.
    form().ImgBar_PasteClick();
    QTest::mouseClick(window(), Qt::LeftButton, {}, onWindow({30, 30}));
    EXPECT_EQ(extentOf(viewPicture(), blue), QRect(0, 0, 64, 8));  // and the first one still at the right
    EXPECT_EQ(viewPicture().pixel(9, 7), blue);
    EXPECT_EQ(viewPicture().pixel(10, 4), qRgb(255, 255, 255));
    EXPECT_EQ(editCount(), 2);
}

TEST_F(PictureEditorMouse, ADragAboveThePanelPushesASmallPictureToItsTop)
{
    // The pointer leaves the picture's control and the panel: its moves still reach the editor.
    ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(64, 48, Qt::white)));
    choose(form().ImgBar_Rect, &TMainForm::ImgBar_RectClick);
    drag({10, 10}, {30, -140});
    EXPECT_EQ(form().Image1->pos(), QPoint(168, 0));
    EXPECT_EQ(form().Editor().editRect().EndY, 0);  // clamped to the picture's top
    EXPECT_EQ(editCount(), 2);
}

// An 800 x 600 picture at 1:1 in the 400 x 300 panel: its control at (-200, -150).
class PictureEditorLargeView : public PictureEditorMouse {
protected:
    void SetUp() override
    {
        PictureEditorMouse::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(openEditorOn(filled(800, 600, Qt::white)));
        ASSERT_EQ(form().Image1->pos(), QPoint(-200, -150));
    }
};

TEST_F(PictureEditorLargeView, APanFollowsTheLeftButtonWithinThePicturesEdges)
{
    choose(form().ImgBar_Move, &TMainForm::ImgBar_MoveClick);
    drag({300, 200}, {250, 170});
    EXPECT_EQ(form().Image1->pos(), QPoint(-250, -180));
    EXPECT_EQ(form().Pictures().undoRing().UndoViewLeft, -250);
    EXPECT_EQ(form().Pictures().undoRing().UndoViewTop, -180);

    drag({300, 200}, {-900, -900});
    EXPECT_EQ(form().Image1->pos(), QPoint(-400, -300));  // its bottom-right on the panel's

    // Only the left button pans.
    drag({500, 400}, {600, 500}, {}, Qt::RightButton);
    EXPECT_EQ(form().Image1->pos(), QPoint(-400, -300));
    EXPECT_EQ(editCount(), 1);
}

TEST_F(PictureEditorLargeView, ADragPastThePanelScrollsThePicture)
{
    // Pressed 10 pixels inside the panel's top-left corner and pulled 20 beyond it: the window
    // system keeps sending the moves to the picture though the pointer has left it.
    choose(form().ImgBar_SelectRang, &TMainForm::ImgBar_SelectRangClick);
    QTest::mousePress(window(), Qt::LeftButton, {}, onWindow({210, 160}));
    const QPoint outside = onWindow({180, 130});
    ASSERT_FALSE(form().Panel1->rect().contains(form().Panel1->mapFrom(&form(), outside)));
    QTest::mouseMove(window(), outside);
    EXPECT_EQ(form().Image1->pos(), QPoint(-190, -140));
    // The frame's far corner is held on the part now in view.
    EXPECT_EQ(form().Editor().trackPoint(), QPoint(190, 140));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(form().Pictures().undoRing().UndoViewLeft, -190);
    EXPECT_EQ(form().Pictures().undoRing().UndoViewTop, -140);
}

// The zoom buttons on the view picture in the 400 x 300 panel.
class PictureEditorZoom : public PictureEditorMouse {
protected:
    // Saved at once, as openEditorOn's: closing the editor asks nothing.
    void zoomTo(const QImage& picture)
    {
        snapshot = picture;
        form().AutoSave->SetChecked(true);
        form().CaptureImage_BtnClick();
        form().EditorImage_BtnClick();
    }
    float divisor() { return form().Pictures().viewZoom().ZoomDivisor; }
};

TEST_F(PictureEditorZoom, ASmallPictureZoomsInSeventeenTimes)
{
    zoomTo(filled(64, 48, Qt::white));
    ASSERT_EQ(form().Image1->geometry(), QRect(168, 126, 64, 48));
    for (int step = 1; step <= 17; ++step)
        form().ImgBar_ZoomInClick();
    EXPECT_EQ(form().Image1->geometry(), QRect(-13, -10, 426, 320));
    EXPECT_TRUE(form().ImgBar_ZoomIn->isEnabled());
    EXPECT_TRUE(form().ImgBar_ZoomOut->isEnabled());

    form().ImgBar_ZoomInClick();
    EXPECT_EQ(form().Image1->geometry(), QRect(-13, -10, 426, 320));
    EXPECT_FALSE(form().ImgBar_ZoomIn->isEnabled());
    EXPECT_NEAR(divisor(), 0.15, 1e-6);

    // The other button brings it back.
    form().ImgBar_ZoomOutClick();
    EXPECT_TRUE(form().ImgBar_ZoomIn->isEnabled());
    EXPECT_NEAR(divisor(), 0.2, 1e-6);
    EXPECT_NEAR(form().Image1->width(), 320, 1);
    EXPECT_NEAR(form().Image1->height(), 240, 1);
}

TEST_F(PictureEditorZoom, LargePicturesStopAtTwentyTimesTheirFittedSize)
{
    for (const QSize size : {QSize(1600, 1200), QSize(2592, 1944)}) {
        SCOPED_TRACE(size.width());
        if (form().IsImageEditMode)
            form().EditorImage_BtnClick();
        zoomTo(filled(size.width(), size.height(), Qt::white));
        ASSERT_EQ(form().Image1->size(), QSize(400, 300));
        form().ImgBar_ZoomIn->SetEnabled(true);
        int accepted = 0;
        while (form().ImgBar_ZoomIn->isEnabled() && accepted < 30) {
            const QSize before = form().Image1->size();
            form().ImgBar_ZoomInClick();
            accepted += form().Image1->size() != before;
        }
        EXPECT_EQ(accepted, 19);
        EXPECT_GT(divisor(), 0.025f);
        EXPECT_NEAR(form().Image1->width(), 8000, 1);
        EXPECT_NEAR(form().Image1->height(), 6000, 1);
    }
}

TEST_F(PictureEditorZoom, ZoomOutStopsBelowAFifthOfThePanel)
{
    zoomTo(filled(64, 48, Qt::white));
    form().ImgBar_ZoomOutClick();  // 64 x 48 is below 80 x 60 both ways
    EXPECT_FALSE(form().ImgBar_ZoomOut->isEnabled());
    EXPECT_EQ(form().Image1->size(), QSize(64, 48));
    EXPECT_NEAR(divisor(), 1.0, 1e-6);
}

TEST_F(PictureEditorZoom, OriginalSizeAndFitPlaceThePicture)
{
    zoomTo(filled(1280, 1024, Qt::white));
    ASSERT_EQ(form().Image1->geometry(), QRect(0, 0, 400, 300));
    choose(form().ImgBar_Line, &TMainForm::ImgBar_LineClick);
    form().ImgBar_OriginalFitClick();
    EXPECT_EQ(form().Image1->geometry(), QRect(-440, -362, 1280, 1024));
    EXPECT_EQ(form().Pictures().viewZoom().FittedWidth, 1280.0f);
    EXPECT_EQ(form().Editor().imageEditMode(), PictureEditor::LineTool);

    form().ImgBar_ZoomOutClick();
    EXPECT_EQ(form().Image1->size(), QSize(1219, 975));
    EXPECT_EQ(form().Editor().imageEditMode(), PictureEditor::NoTool);  // outside pan mode
    EXPECT_TRUE(form().ImgBar_Line->Down());                            // its button kept

    form().Pictures().undoRing().UndoViewLeft = -7;
    form().ImgBar_ZoomFitClick();
    EXPECT_EQ(form().Image1->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(divisor(), 1.0f);
    EXPECT_EQ(form().Pictures().undoRing().UndoViewLeft, 0);
}

} // namespace
