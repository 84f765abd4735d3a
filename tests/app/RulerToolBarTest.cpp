// The main window's ruler tool bar, shape menu and live-video switch bar, over a camera view
// that records what it is asked: shapes, pens and colours reach the drawing state, the
// freeze and picture buttons share the still, the scale dialog's answer decides the redraw,
// and a copy that produced no picture leaves the user's picture alone.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/PenStyleSamples.h"
#include "app/RulerToolBar.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include <functional>

namespace {

// Dialog answers with one kind answered.
template <class Answer, class Fn>
ui::DialogAnswers with(Answer ui::DialogAnswers::*kind, Fn answer)
{
    // Only the chosen kind gets a handler and every other kind keeps its default. The member
    // pointer picks the field, so one helper serves the colour, file and message box tests.
    ui::DialogAnswers answers;
    answers.*kind = answer;
    return answers;
}

// Each call is written to one list as text, in the order it arrives, so a test can compare both
// the calls and their order. The remaining fields are set by a test to steer what the calls
// return.
class RecordingPeers : public MeasuringPeers {
public:
    bool FilterGraph_Pause(bool fromFile, const QString& file) override
    {
        // The flag is written as a number: freezing the live frame gives "pause(0,)" with an empty
        // file, and showing a picture gives "pause(1,<path>)". The path is filled in last, so a
        // percent sign in it is not taken for a placeholder.
        calls << QString("pause(%1,%2)").arg(fromFile).arg(file);
        return pauseResult;
    }
    bool FilterGraph_Play() override
    {
        calls << "play";
        return true;
    }
    void StartDrawScale(int mode) override { calls << QString("scale(%1)").arg(mode); }
    void DrawUndoRedo() override { calls << "replay"; }
    void UndoList() override { calls << "undo"; }
    void RedoList() override { calls << "redo"; }
    void ClearData() override { calls << "clear"; }
    bool SaveDrawImage() override
    {
        // The two flags go into the text because their values during the call matter. They may be
        // changed again before the click returns, as CopyToClipboard is in the copy test.
        calls << QString("save(imageSaved=%1,copy=%2)")
                     .arg(DrawState.WorkingItem.ImageSaved)
                     .arg(DrawState.WorkingItem.CopyToClipboard);
        // The call is recorded before this check, so a failed save still shows in the list.
        // Without a target bitmap or a queued size, nothing is drawn and no queue entry is used
        // up.
        if (!DrawSaveImage || picturesToMake.isEmpty())
            return false;
        const QSize size = picturesToMake.takeFirst();
        // Only the size is set, no pixels are drawn. Tests therefore tell one picture from the
        // next by giving each its own size.
        DrawSaveImage->SetSize(size.width(), size.height());
        return true;
    }
    void SetCursor(int cursor) override { calls << QString("cursor(%1)").arg(cursor); }
    void VMRBitmap_Clear() override { calls << "overlayClear"; }
    void EntryMeasurementMode() override { calls << "enter"; }
    void ExitMeasurementMode() override { calls << "leave"; }
    int ShowScaleDialog() override
    {
        calls << "scaleDialog";
        // The hook runs after the dialog is recorded and before its answer is returned, so
        // whatever it changes counts as done while the dialog was open.
        if (whileScaleDialogOpen)
            whileScaleDialogOpen();
        return scaleAnswer;
    }

    QStringList calls;
    bool pauseResult = true;
    int scaleAnswer = mrOk;
    std::function<void()> whileScaleDialogOpen;
    // Each SaveDrawImage makes the next picture of this size; none left: no frame to grab.
    QList<QSize> picturesToMake;
};

// Every test gets new windows whose ruler code talks to the recorder. The drawing state lives in
// globals that outlast the windows, so it is set back here too.
class RulerToolBarTest : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
        // Ownership moves to the form's ruler object, while the raw pointer stays behind for the
        // tests. It may be used only as long as that object keeps these peers. The windows must
        // exist first, since the peers are handed over through MainForm.
        auto recording = std::make_unique<RecordingPeers>();
        peers = recording.get();
        MainForm->Rulers().setPeers(std::move(recording));
        SetDefaultDrawingState();
        // Index and type have to agree: entry 1 of the shape menu is Line. Tests that choose no
        // shape themselves rely on this start.
        ShapeMenuIndex = 1;
        ShapeMenuType = dtLine;
        DrawStage = 0;
        OverlapMode = false;
        ThreePointCircleReady = false;
    }
    void TearDown() override
    {
        // A test may end with a still held, so both flags are dropped before the base class takes
        // the windows down, and the next test does not inherit them.
        DrawState.WorkingItem.FrameFrozen = 0;
        DrawState.WorkingItem.PictureLoaded = 0;
        ProgramWindows::TearDown();
    }
    // Whole entries are compared, so counting "clear" does not pick up "overlayClear". An entry
    // with arguments must be given in full.
    int count(const QString& call) const { return peers->calls.count(call); }

    RecordingPeers* peers = nullptr;
};

TEST_F(RulerToolBarTest, EachShapeItemSetsItsShapeCodePictureAndCursor)
{
    const struct {
        TTntMenuItem* TMainForm::*item;
        int shape;
    } items[] = {{&TMainForm::ST_None, dtNone},
                 {&TMainForm::ST_Line, dtLine},
                 {&TMainForm::ST_2PointsCircle, dtCircleTwoPoints},
                 {&TMainForm::ST_3PointsCircle, dtCircleThreePoints},
                 {&TMainForm::ST_Ellipse, dtEllipse},
                 {&TMainForm::ST_Square, dtSquare},
                 {&TMainForm::ST_Rectangle, dtRectangle},
                 {&TMainForm::ST_3PointsAngle, dtAngleThreePoints},
                 {&TMainForm::ST_3PointsFillet, dtFilletThreePoints},
                 {&TMainForm::ST_4PointsAngle, dtAngleFourPoints}};
    // The shape pictures start at entry 11, so the last shape, index 9, needs entry 20 and the
    // list must hold 21. A shorter list stops the test here, before the loop reads past its end.
    ASSERT_EQ(MainForm->DrawRulerTB_ImageList.size(), 21u);
    // Counting down makes every step a real change: SetUp leaves shape 1 chosen, the loop starts
    // at 9, and no step picks the shape already active. None comes last.
    for (int index = 9; index >= 0; --index) {
        SCOPED_TRACE(index);
        peers->calls.clear();
        // Drawing starts enabled in each round, so the 1 expected for None can only come from
        // choosing it, while the other shapes must leave it at 0.
        DrawState.DrawingDisabled = 0;
        (MainForm->*items[index].item)->action()->trigger();

        EXPECT_EQ(ShapeMenuIndex, index);
        EXPECT_EQ(ShapeMenuType, items[index].shape);
        EXPECT_EQ(DrawState.WorkingItem.DrawType, items[index].shape);
        // The cache key compares identity, not pixels. Shape 3, for example, must show entry 14 of
        // the list itself, not a picture that merely looks alike.
        EXPECT_EQ(MainForm->DrawRulerTB_DrawStyle->icon().cacheKey(),
                  MainForm->DrawRulerTB_ImageList[11 + index].cacheKey());
        const bool none = items[index].shape == dtNone;
        // Only the first call is checked, so the cursor has to be set before anything else. If
        // nothing was recorded, value(0) yields an empty string and the check fails without
        // reading out of range.
        EXPECT_EQ(peers->calls.value(0), none ? "cursor(0)" : "cursor(-3)");
        EXPECT_EQ(DrawState.DrawingDisabled, none ? 1 : 0);
    }
}

TEST_F(RulerToolBarTest, ChoosingNoneTwiceClearsTheDrawingOnce)
{
    // Drawing has to be on at the start, as the first None is the one that turns it off and
    // clears. The second finds None already chosen and must not clear again.
    DrawState.DrawingDisabled = 0;
    MainForm->ST_None->action()->trigger();
    MainForm->ST_None->action()->trigger();
    EXPECT_EQ(count("clear"), 1);
    EXPECT_EQ(DrawState.DrawingDisabled, 1);
}

TEST_F(RulerToolBarTest, AShapeChosenMidwayThroughATwoStrokeShapeStartsAfresh)
{
    MainForm->ST_3PointsCircle->action()->trigger();
    // These two values imitate a three-point circle whose first stroke is done. If they survived
    // the change of shape, the angle's first stroke would be taken as a second one.
    DrawStage = 1;
    ThreePointCircleReady = true;
    MainForm->ST_3PointsAngle->action()->trigger();
    EXPECT_EQ(DrawStage, 0);
    EXPECT_FALSE(ThreePointCircleReady);
}

TEST_F(RulerToolBarTest, ThePenComboSetsWidthAndStyleCode)
{
    const struct {
        const char* item;
        int width;
        // Width and style are stored separately: "psSolid2" gives width 2 and its own code. The
        // last case returns to "psSolid", which shows that width goes back down from 3 to 1.
        int style;
    } cases[] = {{"psSolid2", 2, psCodeSolid2}, {"psDashDot", 1, psCodeDashDot},
                 {"psSolid3", 3, psCodeSolid3}, {"psSolid", 1, psCodeSolid}};
    TTntComboBox* combo = MainForm->DrawRulerTB_PenStyle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const int index = combo->findText(c.item);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt sends only for a choice by
        // the user, so the test sends it itself.
        emit combo->activated(index);
        EXPECT_EQ(DrawState.WorkingItem.PenWidth, c.width);
        EXPECT_EQ(DrawState.WorkingItem.PenStyle, c.style);
    }
}

// The samples are the only thing the combo shows: a red line at mid-height on white.
TEST_F(RulerToolBarTest, ThePenSamplesAreRedLinesAcrossAWhiteItem)
{
    // Only pure red counts, so a blended pixel at the edge of a smoothed line would be missed and
    // the expected counts would not be met.
    auto redCount = [](const TBitmap& sample, int y) {
        int red = 0;
        for (int x = 0; x < sample.Width(); ++x)
            red += QColor(sample.image().pixel(x, y)) == Qt::red;
        return red;
    };
    auto redRows = [&](const TBitmap& sample) {
        QList<int> rows;
        for (int y = 0; y < sample.Height(); ++y) {
            if (redCount(sample, y) > 0)
                rows << y;
        }
        return rows;
    };
    // In a 16-pixel item the middle row is 8. A line one pixel wide fills just that row, and one
    // three wide fills 7, 8 and 9. Items 1 and 2 are broken lines, so their row must have gaps.
    const struct {
        int index;
        QList<int> rows;
        bool gaps;
    } cases[] = {{0, {8}, false}, {1, {8}, true}, {2, {8}, true}, {6, {7, 8, 9}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TBitmap sample;
        sample.SetSize(89, PenStyleSamples::ItemHeight);
        // The sample begins black, so the white pixel at (3, 0) proves that drawing the item also
        // paints its background.
        sample.image().fill(Qt::black);
        TCanvas canvas(sample);
        MainForm->DrawRulerTB_PenStyleDrawItem(canvas, c.index, QRect(0, 0, 89, 16));
        EXPECT_EQ(redRows(sample), c.rows);
        EXPECT_EQ(QColor(sample.image().pixel(3, 0)), Qt::white);
        // A solid line must be red over all 89 pixels. For a broken one it is enough that fewer
        // than 80 are red, which leaves the exact dash lengths open.
        if (c.gaps)
            EXPECT_LT(redCount(sample, 8), 80);
        else
            EXPECT_EQ(redCount(sample, 8), 89);
    }
}

TEST_F(RulerToolBarTest, AWhitePenIsStoredOffWhiteAndTheDialogReopensOnWhite)
{
    QList<TColor> openedOn;
    TColor answer = clWhite;
    bool accept = true;
    // The handler holds its variables by reference, so changing accept and answer between two
    // clicks alters the next reply without installing new answers.
    ui::ScopedDialogAnswers answers{with(&ui::DialogAnswers::colorDialog, [&](TColor initial) {
        openedOn << initial;
        return ui::ColorDialogAnswer{accept, answer};
    })};
    MainForm->DrawRulerTB_SetColorClick();
    // White, 0x00FFFFFF, is stored one lower as 0x00FFFFFE. The second click must turn that back,
    // since the dialog is expected to open on clWhite and not on the stored value.
    EXPECT_EQ(DrawState.WorkingItem.PenColor, 0x00FFFFFEu);
    accept = false;
    answer = clRed;
    MainForm->DrawRulerTB_SetColorClick();
    EXPECT_EQ(openedOn.value(1), clWhite);
    EXPECT_EQ(DrawState.WorkingItem.PenColor, 0x00FFFFFEu) << "a cancelled dialog keeps the pen";
}

TEST_F(RulerToolBarTest, FreezingAndShowingAPictureFileExcludeEachOther)
{
    // The name mixes spaces, an umlaut and Japanese characters, so the later comparison also shows
    // that the path reaches the pause call unaltered.
    const QString file = QString::fromUtf8("/tmp/Bilder/Mikrometer ü 顕微鏡.jpg");
    ui::ScopedDialogAnswers answers{with(&ui::DialogAnswers::fileDialog, [&](const ui::FileDialogQuestion&) {
        return ui::FileDialogAnswer{true, file, 2};
    })};
    TTntToolButton* lock = MainForm->DrawRulerTB_LockFrame;
    TTntToolButton* load = MainForm->DrawRulerTB_LoadImage;

    lock->click();
    EXPECT_TRUE(lock->Down());
    EXPECT_EQ(peers->calls, QStringList{"pause(0,)"});
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 1);
    // PictureLoaded is set by a plain freeze as well, so it does not tell a picture file from a
    // held frame. The pause call's first argument does.
    EXPECT_EQ(DrawState.WorkingItem.PictureLoaded, 1);

    peers->calls.clear();
    load->click();
    EXPECT_FALSE(lock->Down());
    EXPECT_TRUE(load->Down());
    // The held still is released with "play" before the file is shown. The change back to the live
    // frame below follows the same order.
    EXPECT_EQ(peers->calls, (QStringList{"play", "pause(1," + file + ")"}));

    peers->calls.clear();
    lock->click();
    EXPECT_FALSE(load->Down());
    EXPECT_TRUE(lock->Down());
    EXPECT_EQ(peers->calls, (QStringList{"play", "pause(0,)"}));

    peers->calls.clear();
    lock->click();
    EXPECT_FALSE(lock->Down());
    EXPECT_EQ(peers->calls, QStringList{"play"});
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 0);
    EXPECT_EQ(DrawState.WorkingItem.PictureLoaded, 0);
}

TEST_F(RulerToolBarTest, AFailedFreezeLeavesTheFlagsSetUntilTheStillIsReleased)
{
    peers->pauseResult = false;
    MainForm->DrawRulerTB_LockFrame->click();
    // Both flags are set even though the pause reported failure. The button therefore still acts
    // as pressed, and the second click takes the release path and clears them.
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 1);
    EXPECT_EQ(DrawState.WorkingItem.PictureLoaded, 1);
    MainForm->DrawRulerTB_LockFrame->click();
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 0);
}

TEST_F(RulerToolBarTest, ThePictureDialogOpensByTheLibraryTabAndACancelRaisesTheButton)
{
    const struct {
        TTntTabSheet* TMainForm::*tab;
        int filterIndex;
        const char* folder;
        int tabAfter;
    } cases[] = {{&TMainForm::TabSheet1, 1, "DATA/Image/Bmp/", 0},
                 {&TMainForm::TabSheet2, 2, "DATA/Image/Jpg/", 1},
                 // The video tab: JPEG type in the BMP folder, and the library shows its JPG tab.
                 {&TMainForm::TabSheet3, 2, "DATA/Image/Bmp/", 1}};
    QList<ui::FileDialogQuestion> asked;
    ui::ScopedDialogAnswers answers{with(&ui::DialogAnswers::fileDialog, [&](const ui::FileDialogQuestion& question) {
        asked << question;
        return ui::FileDialogAnswer{false, {}, question.filterIndex};
    })};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        asked.clear();
        peers->calls.clear();
        // The tab is chosen anew in each round because the click itself can switch it: the third
        // case starts on the video tab and ends on tab 1.
        MainForm->PageControl1->SetActivePage(MainForm->*c.tab);
        // A name left from an earlier use must be emptied before the dialog opens, which the
        // question's empty fileName shows.
        MainForm->OpenPictureDialog1.FileName = "left over.bmp";

        MainForm->DrawRulerTB_LoadImage->click();

        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].filterIndex, c.filterIndex);
        EXPECT_EQ(asked[0].initialDir, DataRootDir + c.folder);
        EXPECT_TRUE(asked[0].fileName.isEmpty());
        EXPECT_EQ(MainForm->PageControl1->ActivePageIndex(), c.tabAfter);
        EXPECT_FALSE(MainForm->DrawRulerTB_LoadImage->Down());
        // A cancelled dialog must not touch the video: no pause was made, so there is also no
        // "play" to undo one.
        EXPECT_TRUE(peers->calls.isEmpty()) << peers->calls.join(' ').toStdString();
        EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 0);
    }
}

// Choosing another record in the dialog makes it the active scale even when the dialog is
// cancelled: the rulers then show that scale too, or they would disagree with every label.
TEST_F(RulerToolBarTest, TheScaleDialogRedrawsTheRulersOfTheActiveScaleAndReplaysOnlyInOverlapMode)
{
    // The active scale is a global that SetUp does not reset. It is put back before each case, so
    // the halved values do not add up, and once more after the loop.
    const RulerScaleControl scaleBefore = ActiveRulerScale;
    const struct {
        int answer;
        bool overlap;
        bool anotherRecordChosen;
        QStringList calls;
        int rulerHidden;
    } cases[] = {{mrOk, true, false, {"scaleDialog", "scale(2)", "replay"}, 0},
                 {mrOk, false, false, {"scaleDialog", "scale(2)"}, 0},
                 {mrCancel, true, false, {"scaleDialog"}, 1},
                 {3, true, false, {"scaleDialog"}, 1},
                 {mrCancel, true, true, {"scaleDialog", "scale(2)", "replay"}, 0},
                 {mrCancel, false, true, {"scaleDialog", "scale(2)"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << (c.overlap ? " overlap" : "")
                                        << (c.anotherRecordChosen ? " another record" : ""));
        ActiveRulerScale = scaleBefore;
        // The hook refers to the current case, so it is replaced in every round before the click
        // that runs it.
        peers->whileScaleDialogOpen = [&c] {
            if (c.anotherRecordChosen) {
                ActiveRulerScale.ScaleNumber += 1;
                ActiveRulerScale.HorizontalValue /= 2;
                ActiveRulerScale.FieldOfViewWidth /= 2;
            }
        };
        peers->calls.clear();
        peers->scaleAnswer = c.answer;
        // The button is set without a click, so no "clear" enters the list, as a real click on
        // Overlap would cause.
        MainForm->DrawRulerTB_Overlap->setChecked(c.overlap);
        // Starting from 1 makes the redraw visible: it goes to 0 when the rulers are redrawn and
        // stays 1 when they are not. An answer of 3 counts as not accepted, just like Cancel.
        DrawStateTemp.WorkingItem.RulerHidden = 1;
        MainForm->DrawRulerTB_SetScale->click();
        EXPECT_EQ(peers->calls, c.calls);
        EXPECT_EQ(DrawStateTemp.WorkingItem.RulerHidden, c.rulerHidden);
    }
    ActiveRulerScale = scaleBefore;
}

TEST_F(RulerToolBarTest, SaveAlwaysSavesAnewIntoAWorkBitmapThatGoesAfterwards)
{
    // An earlier save is pretended here. The recorded imageSaved=0 shows that the flag is reset
    // before the saving starts, so the old result is not reused.
    DrawState.WorkingItem.ImageSaved = 1;
    peers->picturesToMake = {{64, 48}};
    MainForm->DrawRulerTB_SaveImage->click();
    EXPECT_EQ(peers->calls, QStringList{"save(imageSaved=0,copy=0)"});
    EXPECT_EQ(DrawSaveImage, nullptr);
}

// Copying shows the measured picture in the picture panel, after the question about unsaved
// changes, whatever its answer; a copy that produced no picture asks nothing and changes nothing.
TEST_F(RulerToolBarTest, CopyReplacesThePictureOnlyWhenOneWasMade)
{
    int questions = 0;
    ui::ScopedDialogAnswers answers{with(&ui::DialogAnswers::messageBox, [&](const ui::MessageBoxQuestion&) {
        ++questions;
        return int(mrCancel);
    })};
    // The pointer is fetched once and used after every copy, so the test relies on the panel
    // keeping the same bitmap object and replacing only its content.
    TBitmap* picture = MainForm->Image1->Picture()->Bitmap();
    // Two sizes for three clicks: the first copy gives 64 by 48, the second 40 by 30, and the
    // third finds the queue empty and fails.
    peers->picturesToMake = {{64, 48}, {40, 30}};

    MainForm->DrawRulerTB_CopyImage->click();
    EXPECT_EQ(peers->calls.value(0), "save(imageSaved=0,copy=1)");
    EXPECT_EQ(questions, 0) << "nothing was unsaved yet";
    EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(64, 48));
    // The second copy asks its question only because this one counts as unsaved, so the test stops
    // here if it does not.
    ASSERT_GT(MainForm->Pictures().editCount(), 1) << "the copy is an unsaved picture";

    MainForm->DrawRulerTB_CopyImage->click();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(40, 30)) << "replaced even after Cancel";

    // No frame to grab (a recording runs): the user's picture stays.
    MainForm->DrawRulerTB_CopyImage->click();
    // The count stays at 1, so the failed grab must be noticed before the question is asked. The
    // copy flag and the work bitmap are reset on this path too.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(40, 30));
    EXPECT_EQ(DrawState.WorkingItem.CopyToClipboard, 0);
    EXPECT_EQ(DrawSaveImage, nullptr);
}

TEST_F(RulerToolBarTest, OverlapFollowsItsButtonAndStartsTheDrawingAfresh)
{
    MainForm->DrawRulerTB_Overlap->click();
    EXPECT_TRUE(OverlapMode);
    MainForm->DrawRulerTB_Overlap->click();
    EXPECT_FALSE(OverlapMode);
    // Both directions clear the drawing: one call for switching on, one for switching off.
    EXPECT_EQ(count("clear"), 2);
}

TEST_F(RulerToolBarTest, UndoStepsTheDrawingBackAndRedoForward)
{
    const struct {
        TTntToolButton* button;
        const char* call;
    } cases[] = {{MainForm->DrawRulerTB_Undo, "undo"}, {MainForm->DrawRulerTB_Redo, "redo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        c.button->setEnabled(true);  // the action update's part
        peers->calls.clear();
        c.button->click();
        // The list is joined before comparing, so any extra call beside the expected one fails the
        // test too.
        EXPECT_EQ(peers->calls.join(", ").toStdString(), c.call);
    }
}

TEST_F(RulerToolBarTest, TheSwitchBarOpensTheRulerBarAndLeavingItReleasesTheStill)
{
    MainForm->ChangeModeTB_Draw->click();
    EXPECT_TRUE(MainForm->ChangeModeTB_Draw->Down());
    EXPECT_FALSE(MainForm->ChangeModeTB_Compare->Down());
    EXPECT_EQ(MainForm->DrawRuler_ToolBar->pos(), QPoint(0, 364));
    // The cursor is set to default first, then measuring is entered, and only then does the chosen
    // shape, Line, set its drawing cursor. The drawing is cleared last.
    EXPECT_EQ(peers->calls, (QStringList{"cursor(0)", "enter", "cursor(-3)", "clear"}));
    EXPECT_EQ(DrawState.DrawingDisabled, 0);
    EXPECT_EQ(DrawState.WorkingItem.DrawType, dtLine);

    // The action update shows the bar while a camera is connected.
    MainForm->DrawRuler_ToolBar->show();
    EXPECT_TRUE(MainForm->RulerToolBarVisible());
    MainForm->DrawRulerTB_LockFrame->click();
    peers->calls.clear();

    MainForm->ChangeModeTB_Compare->click();
    // The "play" is there because the frame was frozen before leaving. It comes after the drawing
    // is cleared and before measuring mode is left.
    EXPECT_EQ(peers->calls, (QStringList{"cursor(0)", "clear", "play", "overlayClear", "leave"}));
    EXPECT_FALSE(MainForm->DrawRulerTB_LockFrame->Down());
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 0);
    EXPECT_EQ(DrawState.DrawingDisabled, 1);

    // With no shape chosen the bar opens on the default cursor, drawing stays off.
    MainForm->DrawRuler_ToolBar->hide();
    EXPECT_FALSE(MainForm->RulerToolBarVisible());
    ShapeMenuType = dtNone;
    peers->calls.clear();
    MainForm->ChangeModeTB_Draw->click();
    // Compared with the first opening only the third entry differs: None brings cursor 0 where
    // Line brought -3.
    EXPECT_EQ(peers->calls, (QStringList{"cursor(0)", "enter", "cursor(0)", "clear"}));
    EXPECT_EQ(DrawState.DrawingDisabled, 1);
}

} // namespace
