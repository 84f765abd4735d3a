// The main window's cross-hair, compare and video-control bars and the switch between them,
// over a camera view that records what it is asked: which marks are drawn with which sizes,
// how the compare bar's sources, modes and bars move together, what reaches the camera's
// controls and the flip, and what the switch takes off the video when a bar is left.

#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/MainForm.h"

#include "camera/VideoOverlay.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolBar>

// Call logs read as text when a check fails.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Every call in one log, each bar's peers writing to it.
class RecordingPeers : public LiveVideoPeers {
public:
    // The log is held by reference: all three peers of a test write into the fixture's one list,
    // so the order of calls between different bars can be checked too. That list has to outlive
    // every peer.
    explicit RecordingPeers(QStringList& log) : log(log) {}
    void VMRBitmap_Init() override { log << "init"; }
    void VMRBitmap_Clear() override { log << "clear"; }
    // Only the file's name is logged, without its folder, and the split is read from the global at
    // the moment of the call. An entry such as "load(CoverTemp.bmp,1,split=320)" therefore also
    // proves that the bar stored the split position before it asked for the load.
    void VMRBitmap_LoadAssignImage(const QString& file, int mode) override
    {
        log << QString("load(%1,%2,split=%3)").arg(QFileInfo(file).fileName()).arg(mode).arg(CompareSplitPosition);
    }
    void VMRBitmap_Cross(int half, int style) override { log << QString("cross(%1,%2)").arg(half).arg(style); }
    void VMRBitmap_Area(int half, int style) override { log << QString("area(%1,%2)").arg(half).arg(style); }
    void VMRBitmap_Rectangle(int n, int style, int shape) override
    {
        log << QString("rect(%1,%2,%3)").arg(n).arg(style).arg(shape);
    }
    void VMRBitmap_Circle(int diameter, int style, int spare) override
    {
        log << QString("circle(%1,%2,%3)").arg(diameter).arg(style).arg(spare);
    }
    void VMRBitmap_Transparent(float alpha) override { log << QString("alpha(%1)").arg(alpha); }
    // The track bar handle is ignored, so no range or position is put into the bar here. The
    // return value is the camera's answer whether it has the control, which the bar turns into an
    // enabled or disabled button.
    bool VideoProcAmp_Com(TrackBarHandle*, long property, int mode) override
    {
        log << QString("procAmp(%1,%2)").arg(property).arg(mode);
        return supported;
    }
    bool CameraControl_Com(TrackBarHandle*, long property, int mode, int flags) override
    {
        log << QString("cameraControl(%1,%2,%3)").arg(property).arg(mode).arg(flags);
        return supported;
    }
    void SetFlipMode(int mode) override { log << QString("flip(%1)").arg(mode); }

    QStringList& log;
    // Stands for a camera that has all the controls; a test sets it to false through videoPeers to
    // play a camera without them.
    bool supported = true;
};

// Puts a recording peer behind each of the three bars of the real main window. Tests click the
// real buttons and then compare the log, the widgets and the globals with what they expect.
class LiveToolBarsTest : public ProgramWindows {
protected:
    void SetUp() override
    {
        // The windows must exist before the peers can be given to their bars, so what the bars ask
        // for while they are being created does not reach the log.
        ProgramWindows::SetUp();
        createWindows();
        auto cross = std::make_unique<RecordingPeers>(log);
        auto compare = std::make_unique<RecordingPeers>(log);
        auto video = std::make_unique<RecordingPeers>(log);
        // Taken before the move below, which leaves `video` empty. The bar owns the peer from then
        // on, and this pointer is good only as long as the bar keeps it.
        videoPeers = video.get();
        MainForm->CrossBar().setPeers(std::move(cross));
        MainForm->CompareBar().setPeers(std::move(compare));
        MainForm->VideoCtrlBar().setPeers(std::move(video));
    }
    void TearDown() override
    {
        // The globals outlive the windows and would carry over into the next test, so they go back
        // to their starting values. Some tests count on these: the knock-out colour dialog has to
        // offer white first, and flip mode 3 belongs to the button that is down at start. The base
        // class goes first, so that whatever it still changes is overwritten here.
        ProgramWindows::TearDown();
        CrossLineColor = clRed;
        KnockoutColor = clWhite;
        CompareSplitPosition = 0;
        CompareImageWidth = 0;
        CompareImageHeight = 0;
        CurrentFlipMode = 3;
    }
    // The view picture, as a snapshot would leave it.
    void givePicture(int width, int height)
    {
        TBitmap* picture = MainForm->Image1->Picture()->Bitmap();
        // Only the format and the size are set. The tests look at the dimensions of the picture,
        // not at its pixels.
        picture->SetPixelFormat(pf24bit);
        picture->SetSize(width, height);
    }
    // What the camera view's overlay records when it loads a picture whole.
    void assignViewPicture(int width, int height)
    {
        givePicture(width, height);
        // The recording peer logs a load without writing these two sizes, so they are filled in by
        // hand, and before the click that sets off the load.
        CompareImageWidth = width;
        CompareImageHeight = height;
        MainForm->CompareTB_AssignWindowsImage->click();
    }
    // Returns the calls so far and leaves the log empty, so the next check sees only what came
    // after. Checks that read `log` directly leave the entries in place.
    QStringList takeLog() { return std::exchange(log, {}); }

    QStringList log;
    // Not owned; see SetUp.
    RecordingPeers* videoPeers = nullptr;
};

TEST_F(LiveToolBarsTest, MarksAreRedrawnTogetherInOrderWithTheirSizesAndClearedWhenNoneIsLeft)
{
    TMainForm& form = *MainForm;
    form.CrossTB_Cross->click();
    EXPECT_EQ(form.CrossTB_CrossSB->value(), 12) << "the bar shows the stored size";
    form.CrossTB_Circle->click();
    EXPECT_EQ(form.CrossTB_CircleSB->value(), 32);
    // Each click redraws, so the log also holds the drawing of the cross alone. Only the last
    // three calls are compared: the final redraw, with both marks in it.
    const QStringList calls = takeLog();
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"init", "cross(12,0)", "circle(32,0,0)"}));

    // A size bar moved by the user is the mark's new size, drawn at once with the other mark.
    form.CrossTB_CrossSB->setValue(40);
    EXPECT_EQ(takeLog(), (QStringList{"init", "cross(40,0)", "circle(32,0,0)"}));

    form.CrossTB_Area->click();
    form.CrossTB_Rect->click();
    takeLog();
    // Called directly, it gives exactly one redraw of the marks whose buttons are down. They come
    // as cross, area, rectangle, circle, although the circle was clicked before the area and the
    // rectangle: the drawing order does not follow the clicks.
    form.CrossTB_Command();
    EXPECT_EQ(log, (QStringList{"init", "cross(40,0)", "area(16,0)", "rect(16,0,1)", "circle(32,0,0)"}));

    // Releasing every mark one by one ends with an empty overlay.
    for (TTntToolButton* button : {form.CrossTB_Cross, form.CrossTB_Area, form.CrossTB_Rect, form.CrossTB_Circle})
        button->click();
    // The first three releases still redraw the marks that are left, so only the last entry can be
    // the clearing.
    EXPECT_EQ(log.constLast(), "clear");

    // Clear releases every mark at once; the sizes stay for the next time.
    form.CrossTB_Cross->click();
    form.CrossTB_Circle->click();
    takeLog();
    form.CrossTB_Clear->click();
    EXPECT_EQ(takeLog(), QStringList{"clear"});
    for (TTntToolButton* button : {form.CrossTB_Cross, form.CrossTB_Area, form.CrossTB_Rect, form.CrossTB_Circle})
        EXPECT_FALSE(button->Down()) << button->objectName().toStdString();
    form.CrossTB_Cross->click();
    // The size moved to 40 earlier is used again, not the 12 the bar began with.
    EXPECT_TRUE(takeLog().contains("cross(40,0)"));
}

TEST_F(LiveToolBarsTest, WhiteMarksAreStoredBesideTheKeyWhileAWhiteKnockoutStaysWhite)
{
    QList<TColor> offered;
    TColor answer = clWhite;
    bool accept = true;
    ui::DialogAnswers answers;
    // The lambda holds `offered`, `answer` and `accept` by reference, so assigning to them between
    // clicks changes what the next dialog answers.
    answers.colorDialog = [&](TColor initial) {
        offered << initial;
        return ui::ColorDialogAnswer{accept, answer};
    };
    ui::ScopedDialogAnswers scoped(answers);
    TMainForm& form = *MainForm;
    form.CrossTB_Cross->click();
    takeLog();

    form.CrossTB_LineColor->click();
    // A TColor is 0x00BBGGRR, so white, 0x00FFFFFF, is stored with its red one lower, 254 instead
    // of 255. The eye sees white, but the value differs from the pure white of the key.
    EXPECT_EQ(CrossLineColor, TColor(0x00FFFFFE));
    EXPECT_EQ(takeLog(), (QStringList{"init", "cross(12,0)"})) << "the marks are redrawn in the new colour";
    accept = false;
    form.CrossTB_LineColor->click();
    // The stored 0x00FFFFFE is turned back into clWhite before it is offered.
    EXPECT_EQ(offered.constLast(), clWhite) << "the user sees the white chosen";
    EXPECT_EQ(CrossLineColor, TColor(0x00FFFFFE)) << "Cancel changes nothing";
    // A cancelled dialog must not cause a redraw either.
    EXPECT_TRUE(log.isEmpty());

    // The knock-out colour: exactly what was chosen, and no reload while no mode shows.
    accept = true;
    answer = clLime;
    form.CompareTB_knockoutColor->click();
    EXPECT_EQ(offered.constLast(), clWhite) << "white the first time";
    EXPECT_EQ(KnockoutColor, clLime);
    EXPECT_TRUE(log.isEmpty());
    answer = clWhite;
    form.CompareTB_knockoutColor->click();
    EXPECT_EQ(offered.constLast(), clLime) << "the colour it showed last";
    EXPECT_EQ(KnockoutColor, clWhite);
}

TEST_F(LiveToolBarsTest, TheViewPictureIsSavedAndShownWholeAtHalfThenSplitOpaqueAtTheMiddle)
{
    TMainForm& form = *MainForm;
    EXPECT_FALSE(form.CompareTB_TransparentSB->isEnabled());
    assignViewPicture(640, 480);

    const QString cover = DataRootDir + "DATA/Image/Cover/CoverTemp.bmp";
    TBitmap saved;
    // Reading the file back shows that a real bitmap of the picture's size was written, not just
    // that a path was remembered.
    ASSERT_NO_THROW(saved.LoadFromFile(cover));
    EXPECT_EQ(QSize(saved.Width(), saved.Height()), QSize(640, 480));
    EXPECT_EQ(form.CompareBar().CompareImageFile(), cover);
    EXPECT_TRUE(form.CompareBar().CompareImageAssigned());
    EXPECT_TRUE(form.CompareTB_AssignWindowsImage->Down());
    EXPECT_TRUE(form.CompareTB_Compare->Down());
    // The bar runs from 0 to 10 and the overlay's alpha is a tenth of it: 5 gives the alpha(0.5)
    // in the log below.
    EXPECT_EQ(form.CompareTB_TransparentSB->value(), 5);
    EXPECT_EQ(form.CompareTB_TransparentSB->maximum(), 10);
    EXPECT_TRUE(form.CompareTB_TransparentSB->isEnabled());
    EXPECT_TRUE(form.CompareTB_CombineNone->isEnabled());
    EXPECT_FALSE(form.CompareTB_SideRatioSB->isEnabled());
    // The bar starts at 0, so moving it to the middle shows the picture.
    EXPECT_EQ(takeLog(), (QStringList{"load(CoverTemp.bmp,0,split=0)", "alpha(0.5)"}));
    form.UpdateActions();
    EXPECT_TRUE(form.CompareTB_LeftRight->isEnabled()) << "the mode buttons follow the chosen picture";

    form.CompareTB_LeftRight->click();
    EXPECT_EQ(form.CompareBar().CompareMode(), 1);
    EXPECT_EQ(form.CompareTB_SideRatioSB->maximum(), 640);
    EXPECT_EQ(form.CompareTB_SideRatioSB->value(), 320);
    EXPECT_TRUE(form.CompareTB_SideRatioSB->isEnabled());
    // A split shows its part of the picture opaque, so the bar goes from 5 to its end, 10, which
    // is alpha(1).
    EXPECT_EQ(form.CompareTB_TransparentSB->value(), 10);
    EXPECT_FALSE(form.CompareTB_Compare->Down());
    // The click changes the split bar's maximum and value as well as the transparency, yet it must
    // end in a single load. That load already carries the new middle, 640 / 2 = 320.
    EXPECT_EQ(takeLog(), (QStringList{"load(CoverTemp.bmp,1,split=320)", "alpha(1)"})) << "one load per click";

    // Heights split the top-bottom modes; the split bar moves the line.
    form.CompareTB_BottomTop->click();
    EXPECT_EQ(form.CompareTB_SideRatioSB->maximum(), 480);
    EXPECT_EQ(form.CompareTB_SideRatioSB->value(), 240);
    takeLog();
    form.CompareTB_SideRatioSB->setValue(100);
    EXPECT_EQ(CompareSplitPosition, 100);
    // The mode stays 4 and no alpha call follows, since moving the split leaves the transparency
    // alone.
    EXPECT_EQ(takeLog(), QStringList{"load(CoverTemp.bmp,4,split=100)"});
    form.CompareTB_TransparentSB->setValue(3);
    // 3 of 10 is 0.3, which has no exact binary form, hence the float comparison.
    EXPECT_FLOAT_EQ(form.CompareBar().CompareTransparency(), 0.3f);

    form.CompareTB_CombineNone->click();
    EXPECT_EQ(form.CompareBar().SnapCombineFlag(), 1);

    // Releasing the source takes the picture off and every mode button up.
    takeLog();
    // The button is a toggle that is down since assignViewPicture, so this click releases it.
    form.CompareTB_AssignWindowsImage->click();
    // value(0) gives an empty string when nothing was logged, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(log.value(0), "clear");
    for (TTntToolButton* button : {form.CompareTB_Compare, form.CompareTB_LeftRight, form.CompareTB_RightLeft,
                                   form.CompareTB_TopBottom, form.CompareTB_BottomTop, form.CompareTB_CombineNone})
        EXPECT_FALSE(button->Down()) << button->objectName().toStdString();
    EXPECT_EQ(form.CompareBar().SnapCombineFlag(), 0);
    EXPECT_FALSE(form.CompareTB_SideRatioSB->isEnabled());
    EXPECT_FALSE(form.CompareTB_TransparentSB->isEnabled());
    EXPECT_TRUE(form.CompareBar().CompareImageAssigned()) << "never cleared";
    EXPECT_EQ(form.CompareBar().CompareMode(), 4) << "the mode stays for the next time";

    // A mode chosen with no source down takes the source chosen last.
    form.CompareTB_Compare->click();
    EXPECT_TRUE(form.CompareTB_AssignWindowsImage->Down());
}

// The left-right splits move along the picture's width, the top-bottom ones along its
// height; each starts in the middle.
TEST_F(LiveToolBarsTest, EachSplitButtonSplitsAlongItsOwnDimensionFromTheMiddle)
{
    TMainForm& form = *MainForm;
    assignViewPicture(640, 480);
    const struct {
        TTntToolButton* button;
        int mode, size;
    } cases[] = {
        {form.CompareTB_LeftRight, 1, 640},
        {form.CompareTB_RightLeft, 2, 640},
        {form.CompareTB_TopBottom, 3, 480},
        {form.CompareTB_BottomTop, 4, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Two neighbouring cases share the same middle, 320 and 320, then 240 and 240. Without
        // this move, a button that left the bar where it was would pass.
        form.CompareTB_SideRatioSB->setValue(7);  // the last mode's split moved
        takeLog();
        c.button->click();
        EXPECT_EQ(form.CompareBar().CompareMode(), c.mode);
        EXPECT_EQ(form.CompareTB_SideRatioSB->maximum(), c.size);
        EXPECT_EQ(form.CompareTB_SideRatioSB->value(), c.size / 2);
        // The very first call must have the new mode and split; a load with the old position of 7
        // before it would show up here.
        EXPECT_EQ(log.value(0).toStdString(),
                  QString("load(CoverTemp.bmp,%1,split=%2)").arg(c.mode).arg(c.size / 2).toStdString());
    }
}

TEST_F(LiveToolBarsTest, AFileSourceOpensInTheCoverFolderAndCancellingReleasesItAlone)
{
    QList<ui::FileDialogQuestion> asked;
    // Left as constructed, this answers as a cancelled dialog. It is captured by reference and
    // filled in further down for the accepted one.
    ui::FileDialogAnswer answer;
    ui::DialogAnswers answers;
    answers.fileDialog = [&](const ui::FileDialogQuestion& question) {
        asked << question;
        return answer;
    };
    ui::ScopedDialogAnswers scoped(answers);
    TMainForm& form = *MainForm;
    // Gives the bar an earlier source, so that the cancelled dialog has something to leave
    // untouched.
    assignViewPicture(64, 48);
    takeLog();

    // Cancelling: the view picture's button was released first, the file's comes back up.
    form.CompareTB_AssignFile->click();
    // An assertion, because the lines below read asked[0].
    ASSERT_EQ(asked.size(), 1);
    // Canonical paths are compared, so a trailing slash, a ".." or a symbolic link in either
    // spelling makes no difference.
    EXPECT_EQ(QDir(asked[0].initialDir).canonicalPath(), QDir(DataRootDir + "DATA/Image/Cover").canonicalPath());
    EXPECT_EQ(asked[0].filter, "Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg");
    EXPECT_FALSE(form.CompareTB_AssignFile->Down());
    EXPECT_FALSE(form.CompareTB_AssignWindowsImage->Down());
    // Both source buttons are up after the cancel, but the bar still remembers the view picture
    // and its file as the last source.
    EXPECT_EQ(form.CompareBar().LastCompareSource(), CompareToolBar::ViewPicture);
    EXPECT_TRUE(form.CompareBar().CompareImageFile().endsWith("CoverTemp.bmp"));

    // The recording peer only logs the name and does not open the picture, so the path can be made
    // up.
    answer = {true, "/pictures/slide.jpg", 2};
    form.CompareTB_AssignFile->click();
    EXPECT_TRUE(form.CompareTB_AssignFile->Down());
    EXPECT_EQ(form.CompareBar().CompareImageFile(), "/pictures/slide.jpg");
    EXPECT_EQ(form.CompareBar().LastCompareSource(), CompareToolBar::PictureFile);
    EXPECT_TRUE(takeLog().contains("load(slide.jpg,0,split=0)"));
}

TEST_F(LiveToolBarsTest, AViewPictureThatCannotBeSavedIsReportedAndItsButtonReleased)
{
    // A file where the cover folder should be: the save fails even for root.
    const QString folder = DataRootDir + "DATA/Image/Cover";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    // Opening for writing creates the empty file that takes the folder's place.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder comes back for the tests after this one, whatever happens here.
    const struct Restore {
        QString folder;
        // Runs when the test function is left, also by a failing ASSERT further down. The file has
        // to go first, since mkpath cannot make a folder where a file of that name stands.
        ~Restore()
        {
            QFile::remove(folder);
            QDir().mkpath(folder);
        }
    } restore{folder};
    QStringList shown;
    ui::DialogAnswers answers;
    answers.exceptionBox = [&](const QString& message) { shown << message; };
    ui::ScopedDialogAnswers scoped(answers);

    TMainForm& form = *MainForm;
    assignViewPicture(64, 48);
    // The failure is reported once, and the next line needs that one message.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("CoverTemp.bmp")) << shown[0].toStdString();
    // The click had put the button down, so the failed save has to bring it up again. No mode may
    // be switched on and no picture counted as assigned.
    EXPECT_FALSE(form.CompareTB_AssignWindowsImage->Down());
    EXPECT_FALSE(form.CompareTB_Compare->Down());
    EXPECT_FALSE(form.CompareBar().CompareImageAssigned());
    EXPECT_FALSE(log.join(' ').contains("load")) << log.join(' ').toStdString();
}

TEST_F(LiveToolBarsTest, LeavingABarTakesItsDrawingOffAndTheComparePictureTwiceWithASourceDown)
{
    TMainForm& form = *MainForm;
    form.ChangeModeTB_Cross->click();
    // The test sets by hand which bar is in view, without running the window's action update.
    form.Cross_ToolBar->show();
    form.Compare_ToolBar->hide();
    form.CrossTB_Area->click();
    takeLog();
    form.ChangeModeTB_Compare->click();
    EXPECT_EQ(takeLog(), QStringList{"clear"});
    EXPECT_FALSE(form.CrossTB_Area->Down());
    EXPECT_EQ(form.Compare_ToolBar->pos(), QPoint(0, 364));

    form.Cross_ToolBar->hide();
    form.Compare_ToolBar->show();
    assignViewPicture(64, 48);
    takeLog();
    form.ChangeModeTB_VideoCtrl->click();
    // The two clears come from the compare bar being left with its source down. Then the
    // video-control bar opens and asks for brightness (property 0), contrast (1) and exposure (4),
    // the last with the automatic flag, 1. As all peers share the log, this also fixes the order:
    // the old drawing goes before the new bar asks the camera.
    EXPECT_EQ(takeLog(), (QStringList{"clear", "clear", "procAmp(0,0)", "procAmp(1,0)", "cameraControl(4,0,1)"}));
    EXPECT_FALSE(form.CompareTB_AssignWindowsImage->Down());
    EXPECT_FALSE(form.CompareTB_SideRatioSB->isEnabled());
    EXPECT_TRUE(form.CompareBar().CompareImageAssigned());

    // The switch button of the bar in view resets it; it empties the overlay.
    form.Compare_ToolBar->hide();
    form.VideoCtrl_ToolBar->show();
    form.ChangeModeTB_VideoCtrl->click();
    EXPECT_EQ(takeLog().value(0), "clear");
}

TEST_F(LiveToolBarsTest, OpeningTheVideoControlBarEnablesTheControlsTheCameraHas)
{
    TMainForm& form = *MainForm;
    // False comes first, so the second round has to switch the buttons on again after the first
    // has disabled them.
    for (bool supported : {false, true}) {
        SCOPED_TRACE(supported);
        videoPeers->supported = supported;
        form.ChangeModeTB_VideoCtrl->click();
        for (TTntToolButton* button : {form.VideoCtrlTB_Brightness, form.VideoCtrlTB_Contrast, form.VideoCtrlTB_Exposure})
            EXPECT_EQ(button->isEnabled(), supported) << button->objectName().toStdString();
    }
}

TEST_F(LiveToolBarsTest, ControlButtonsAndTheUsersMovesReachTheCameraWithTheirModes)
{
    TMainForm& form = *MainForm;
    // The entries run in order on the same window and build on each other. The first exposure
    // click presses the button and asks for mode 0 with the manual flag, 2; the second releases it
    // and asks for mode 2. Brightness asks for the same thing pressed or released. A bar moved by
    // the user uses mode 1.
    const struct {
        std::function<void()> act;
        QString call;
    } cases[] = {
        {[&] { form.VideoCtrlTB_Brightness->click(); }, "procAmp(0,0)"},
        {[&] { form.VideoCtrlTB_Brightness->click(); }, "procAmp(0,0)"},
        {[&] { form.VideoCtrlTB_Contrast->click(); }, "procAmp(1,0)"},
        {[&] { form.VideoCtrlTB_Exposure->click(); }, "cameraControl(4,0,2)"},
        {[&] { form.VideoCtrlTB_Exposure->click(); }, "cameraControl(4,2,0)"},
        {[&] { form.VideoCtrlTB_BrightnessTKB->setValue(7); }, "procAmp(0,1)"},
        {[&] { form.VideoCtrlTB_ContrastTKB->setValue(7); }, "procAmp(1,1)"},
        {[&] { form.VideoCtrlTB_ExposureTKB->setValue(7); }, "cameraControl(4,1,0)"},
        // The camera view fitting a bar says nothing.
        {[&] {
             // Setting the range and the position from the program must not count as a user's
             // move, while setValue in the entries above does. Otherwise fitting the bar to the
             // camera would itself send a value to the camera.
             form.VideoCtrlTB_ExposureTKB->setRange(-13, 0);
             form.VideoCtrlTB_ExposureTKB->setPosition(-5);
         },
         ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.call.toStdString());
        takeLog();
        entry.act();
        // Joining the log compares it whole: each action makes exactly one call, and an empty log
        // gives the empty text of the last entry.
        EXPECT_EQ(log.join(' '), entry.call);
    }
}

TEST_F(LiveToolBarsTest, FlipButtonsFlipTheVideoAndRememberTheModeUnlikeTheMediaBar)
{
    TMainForm& form = *MainForm;
    // The video-control bar's four buttons come first, then the window's FlipButtons, which run
    // the other way: index i asks for mode 3 - i, so FlipButtons[3] gives 0 and FlipButtons[0]
    // gives 3.
    const struct {
        QAbstractButton* button;
        int mode;
    } cases[] = {
        {form.VideoCtrlTB_LeftSelf, 0},   {form.VideoCtrlTB_LeftOthers, 1}, {form.VideoCtrlTB_RightSelf, 2},
        {form.VideoCtrlTB_RightOthers, 3}, {form.FlipButtons[3], 0},         {form.FlipButtons[2], 1},
        {form.FlipButtons[1], 2},          {form.FlipButtons[0], 3},
    };
    EXPECT_TRUE(form.VideoCtrlTB_RightOthers->Down()) << "normal at start";
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mode);
        // No button has mode -1, so the value checked below can only have been written by this
        // click and not left over from an earlier one.
        CurrentFlipMode = -1;
        takeLog();
        entry.button->click();
        EXPECT_EQ(takeLog(), QStringList{QString("flip(%1)").arg(entry.mode)});
        EXPECT_EQ(CurrentFlipMode, entry.mode);
    }
    // The video-control bar's LeftOthers button would store 1 here.
    CurrentFlipMode = 2;
    form.MediaLeftOthers_BtnClick();
    EXPECT_EQ(CurrentFlipMode, 2) << "the media bar does not remember its flip";
}

} // namespace
