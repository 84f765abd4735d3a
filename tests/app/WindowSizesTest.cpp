// The Window menu's sizes on the real main window, without a camera, on the screen seam:
// which sizes the screen offers, the large layouts, full screen by maximising, the way back
// to the normal layout, and the save question of the image view in a large size.

#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/MainForm.h"
#include "app/WindowSizeLayout.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "support/ProgramWindows.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QToolBar>

namespace {

class WindowSizesOfTheMainWindow : public ProgramWindows {
protected:
    void TearDown() override
    {
        ProgramWindows::TearDown();
        ui::setScreenSizeForTesting(QSize());
        CaptureWidth = 640;
        CaptureHeight = 480;
    }
    void openOn(QSize screen)
    {
        ui::setScreenSizeForTesting(screen);
        createWindows();
        MainForm->Show();
    }
    static void choose(TTntMenuItem* item) { item->action()->trigger(); }
    static void waitForLayout()
    {
        ASSERT_TRUE(testenv::waitFor([] { return !MainForm->Sizes().WaitingForMaximisedSize(); }));
    }
    static std::vector<bool> offered()
    {
        std::vector<bool> result;
        for (TTntMenuItem* item : MainForm->Sizes().MenuItems())
            result.push_back(item->Enabled());
        return result;
    }
    static QPoint place(QWidget* widget) { return widget->pos(); }
    // Siblings stack in the order of their parent's children, the last on top.
    static bool stackedAbove(QWidget* upper, QWidget* lower)
    {
        const QObjectList& children = upper->parentWidget()->children();
        return children.indexOf(upper) > children.indexOf(lower);
    }
};

TEST_F(WindowSizesOfTheMainWindow, TheMenuIsOneChoiceOfTenSizesBetweenToolsAndLanguage)
{
    openOn({1280, 1024});
    TTntMainMenu* bar = MainForm->MainMenu1;
    QStringList topMenus;
    for (int i = 0; i < bar->Count(); ++i)
        topMenus << bar->Items(i)->Name();
    EXPECT_EQ(topMenus.indexOf("WindowSize"), topMenus.indexOf("Tool") + 1);
    EXPECT_EQ(topMenus.indexOf("Language"), topMenus.indexOf("WindowSize") + 1);

    const struct {
        const char* name;
        QKeySequence shortcut;
    } expected[10] = {{"NNormal_Screen", Qt::CTRL | Qt::Key_N},       {"N640_480_Screen", Qt::CTRL | Qt::Key_F1},
                      {"N800_600_Screen", Qt::CTRL | Qt::Key_F2},     {"N1024_768_Screen", Qt::CTRL | Qt::Key_F3},
                      {"N1280_800_Screen", Qt::CTRL | Qt::Key_F4},    {"N1280_960_Screen", Qt::CTRL | Qt::Key_F5},
                      {"N1600_1200_Screen", Qt::CTRL | Qt::Key_F6},   {"NFull_Screen_4_3", Qt::CTRL | Qt::Key_F7},
                      {"NFull_Screen", Qt::CTRL | Qt::Key_F8},        {"NBy_Resolution", Qt::CTRL | Qt::Key_R}};
    TTntMenuItem* menu = MainForm->WindowSize;
    ASSERT_EQ(menu->Count(), 10);
    QActionGroup* group = menu->Items(0)->action()->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(menu->Items(i)->Name(), expected[i].name);
        EXPECT_EQ(menu->Items(i)->action()->shortcut(), expected[i].shortcut);
        EXPECT_EQ(menu->Items(i)->action()->actionGroup(), group);
        EXPECT_EQ(menu->Items(i)->Checked(), i == 0);
    }
    // The language file names the sizes.
    EXPECT_EQ(MainForm->NNormal_Screen->Caption(), "Normal Size");

    choose(MainForm->N1024_768_Screen);
    EXPECT_EQ(MainForm->WindowSizeMode, 3);
    EXPECT_TRUE(MainForm->N1024_768_Screen->Checked());
    EXPECT_FALSE(MainForm->NNormal_Screen->Checked());
    EXPECT_TRUE(MainForm->N1024_768_Screen->action()->isChecked());
    EXPECT_FALSE(MainForm->NNormal_Screen->action()->isChecked());
}

TEST_F(WindowSizesOfTheMainWindow, TheMenuOffersTheSizesTheScreenHoldsAndFollowsAScreenChange)
{
    openOn({1024, 768});
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, true, true, false, false, false, true, true, true}));
    ui::setScreenSizeForTesting({1920, 1080});
    // The list timer looks at the screen every 200 ms.
    ASSERT_TRUE(testenv::waitFor([] { return MainForm->N1280_960_Screen->Enabled(); }, 2000));
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, true, true, true, true, false, true, true, true}));
    EXPECT_EQ(MainForm->ScreenWidth, 1920);
}

TEST_F(WindowSizesOfTheMainWindow, AFixedSizeShowsTheVideoUnderTheStripWithTheButtonsInTheirSlots)
{
    const struct {
        const char* what;
        QSize screen;
        void (TMainForm::*command)();
        QSize client;
        QSize video;
        QPoint returnButton;
        QPoint exitButton;
    } cases[] = {
        {"640*480 on a wide screen", {1280, 1024}, &TMainForm::N640_480_ScreenClick, {720, 540}, {640, 480},
         {640, 0}, {640, 60}},
        {"640*480 on a narrow screen", {720, 1024}, &TMainForm::N640_480_ScreenClick, {640, 540}, {640, 480},
         {560, 60}, {560, 120}},
        {"1024*768", {1280, 1024}, &TMainForm::N1024_768_ScreenClick, {1024, 828}, {1024, 768}, {640, 0}, {720, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openOn(c.screen);
        (MainForm->*c.command)();
        EXPECT_EQ(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), c.client);
        EXPECT_EQ(MainForm->Left(), (c.screen.width() - MainForm->Width()) / 2);
        EXPECT_EQ(MainVideoCamera->geometry(), QRect(QPoint(0, 60), c.video));
        EXPECT_EQ(place(MainForm->DevicePlaceholder),
                  QPoint((c.video.width() - 400) / 2, (c.video.height() - 300) / 2 + 60));
        EXPECT_TRUE(MainForm->LargeViewMode);
        EXPECT_FALSE(MainForm->SizeChanging);
        EXPECT_EQ(MainForm->CoverPanel->size(), QSize(MainForm->Width(), MainForm->Height()));

        // The live video's buttons stay, the picture's leave; the flips and Return join them.
        EXPECT_EQ(place(MainForm->ReturnButton), c.returnButton);
        EXPECT_EQ(place(MainForm->ReturnButtonTwin), c.returnButton);
        EXPECT_EQ(place(MainForm->Exit_Btn), c.exitButton);
        EXPECT_EQ(place(MainForm->RecordVideo_Btn), QPoint(160, 0));
        EXPECT_EQ(place(MainForm->FlipButtonTwins[0]), QPoint(320, 0));
        EXPECT_FALSE(MainForm->ReturnButton->isHidden());
        // The cover hides the normal layout, its tool bars too; the video and the buttons lie over it.
        EXPECT_TRUE(stackedAbove(MainForm->CoverPanel, MainForm->ChangeMode_ToolBar));
        EXPECT_TRUE(stackedAbove(MainVideoCamera, MainForm->CoverPanel));
        EXPECT_TRUE(stackedAbove(MainForm->ReturnButtonTwin, MainVideoCamera));
        EXPECT_TRUE(stackedAbove(MainForm->ReturnButton, MainForm->ReturnButtonTwin));
        for (int index : {2, 3, 4, 7, 8}) {
            EXPECT_TRUE(MainForm->MainButtons[index]->isHidden()) << index;
            EXPECT_TRUE(MainForm->MainButtonPanels[index]->isHidden()) << index;
        }
        MainForm->Free();
    }
}

TEST_F(WindowSizesOfTheMainWindow, ByResolutionFollowsTheCameraSizeAndStaysCheckedInTheMenu)
{
    const struct {
        QSize capture;
        QSize screen;
        int mode;
        QSize client; // empty: full screen
    } cases[] = {
        {{640, 480}, {1920, 1080}, 1, {720, 540}},
        {{1600, 1200}, {1920, 1080}, 8, {}},
        {{1280, 1024}, {1920, 1080}, 9, {1280, 1084}},
        {{1280, 1024}, {1024, 768}, 9, {885, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capture.width() << " x " << c.capture.height() << " on "
                                        << c.screen.width() << " x " << c.screen.height());
        openOn(c.screen);
        CaptureWidth = c.capture.width();
        CaptureHeight = c.capture.height();
        choose(MainForm->NBy_Resolution);
        waitForLayout();
        EXPECT_EQ(MainForm->WindowSizeMode, c.mode);
        EXPECT_TRUE(MainForm->NBy_Resolution->Checked());
        EXPECT_TRUE(MainForm->LargeViewMode);
        if (c.client.isEmpty()) {
            EXPECT_TRUE(MainForm->FullScreenOn);
            EXPECT_TRUE(MainForm->isMaximized());
        } else {
            EXPECT_EQ(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), c.client);
        }
        MainForm->Free();
    }
}

// Every size of the menu on the screens that matter, with the camera's 640 x 480: the video
// keeps its proportions (a division of the micrometer as high as it is wide), lies in the
// client area under the strip of buttons, and is whole on the screen whenever the screen can
// hold it under the strip. "Full Screen" stretches the video over the whole window, as its
// name says; "Full Screen (4:3)" is the one that keeps it.
TEST_F(WindowSizesOfTheMainWindow, EverySizeShowsTheWholeVideoInItsProportionsOnTheScreensThatMatter)
{
    const QSize screens[] = {{1024, 768}, {1280, 800}, {1280, 1024}, {1366, 768}, {1600, 1200}, {1920, 1080}};
    for (const QSize screen : screens) {
        openOn(screen);
        for (int code = windowsize::Size640x480; code < windowsize::CodeCount; ++code) {
            if (code == windowsize::FullScreen || !MainForm->Sizes().MenuItems()[code]->Enabled())
                continue;
            SCOPED_TRACE(testing::Message() << "size " << code << " on " << screen.width() << " x "
                                            << screen.height());
            MainForm->Sizes().MenuClick(code);
            waitForLayout();
            const QRect view = MainVideoCamera->geometry();
            // 640 x 480 into w x h: the two scales differ by less than a pixel of the width.
            EXPECT_LE(std::abs(view.width() * 480 - view.height() * 640), 640) << view.width() << " x " << view.height();
            EXPECT_TRUE(QRect(QPoint(), MainForm->ClientArea->size()).contains(view));
            const bool underStrip = code != windowsize::FullScreen4x3;
            if (underStrip) {
                EXPECT_GE(view.top(), windowsize::ButtonStripHeight);
            }
            const bool roomOnScreen = !underStrip || windowsize::fixedVideoSize(code).height() +
                                                             windowsize::ButtonStripHeight <= screen.height();
            const QRect shown(MainVideoCamera->mapToGlobal(QPoint()), view.size());
            if (roomOnScreen) {
                EXPECT_TRUE(QRect(QPoint(), screen).contains(shown)) << "on the screen at " << shown.y();
            }
            // The strip of buttons is never above the screen.
            EXPECT_GE(MainForm->ClientArea->mapToGlobal(QPoint()).y(), 0);
        }
        MainForm->Free();
    }
}

TEST_F(WindowSizesOfTheMainWindow, NormalRestoresTheDesignLayoutAfterSeveralLargeSizes)
{
    openOn({1920, 1080});
    MainForm->N640_480_ScreenClick();
    // The second large size must not take the first one's layout as the normal one.
    MainForm->N1280_960_ScreenClick();
    EXPECT_EQ(place(MainForm->Exit_Btn), QPoint(720, 0));
    choose(MainForm->N800_600_Screen);

    MainForm->ReturnButton->click();
    EXPECT_EQ(MainForm->WindowSizeMode, 0);
    EXPECT_FALSE(MainForm->LargeViewMode);
    EXPECT_TRUE(MainForm->NNormal_Screen->Checked());
    EXPECT_FALSE(MainForm->N800_600_Screen->Checked());
    EXPECT_EQ(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), QSize(800, 553));
    EXPECT_EQ(QPoint(MainForm->Left(), MainForm->Top()),
              windowsize::centredOn({1920, 1080}, QSize(MainForm->Width(), MainForm->Height())));
    EXPECT_EQ(MainVideoCamera->geometry(), QRect(0, 64, 400, 300));
    EXPECT_EQ(place(MainForm->DevicePlaceholder), QPoint(0, 64));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(place(MainForm->MainButtons[i]), QPoint(80 * i, 0)) << i;
        EXPECT_EQ(place(MainForm->MainButtonPanels[i]), QPoint(80 * i, 0)) << i;
        EXPECT_FALSE(MainForm->MainButtonPanels[i]->isHidden()) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(MainForm->FlipButtons[i]->isHidden());
        EXPECT_TRUE(MainForm->FlipButtonTwins[i]->isHidden());
    }
    EXPECT_TRUE(MainForm->ReturnButton->isHidden());
    EXPECT_TRUE(MainForm->ReturnButtonTwin->isHidden());
    EXPECT_TRUE(MainForm->CoverPanel->isHidden());
}

TEST_F(WindowSizesOfTheMainWindow, MaximisingAndRestoringToggleFullScreen)
{
    openOn({1920, 1080});
    MainForm->N800_600_ScreenClick();
    // Past start-up: the window was activated and the first resize counted.
    MainForm->FormActivated = true;
    MainForm->ResizeCount = 1;

    MainForm->FormResize(true);
    waitForLayout();
    EXPECT_EQ(MainForm->WindowSizeMode, 8);
    EXPECT_EQ(MainForm->ModeBeforeFullScreen, 2);
    EXPECT_TRUE(MainForm->FullScreenOn);
    EXPECT_FALSE(MainForm->SizeChanging);
    EXPECT_TRUE(MainForm->isMaximized());
    // The view fills the window; the cover and the slots follow the maximised size.
    EXPECT_EQ(MainVideoCamera->size(), MainForm->ClientArea->size());
    EXPECT_EQ(MainForm->CoverPanel->size(), QSize(MainForm->Width(), MainForm->Height()));
    EXPECT_EQ(place(MainForm->ReturnButton), windowsize::buttonSlots(MainForm->Width(), MainForm->ClientWidth())[8]);

    // A size the window manager gives later still moves the buttons and the cover.
    MainForm->resize(700, 500);
    EXPECT_EQ(place(MainForm->ReturnButton), windowsize::buttonSlots(MainForm->Width(), MainForm->ClientWidth())[8]);
    EXPECT_EQ(MainForm->CoverPanel->size(), QSize(MainForm->Width(), MainForm->Height()));

    // Full screen chosen again in full screen goes back to full screen on a restore.
    MainForm->NFull_ScreenClick();
    waitForLayout();
    EXPECT_EQ(MainForm->ModeBeforeFullScreen, 8);
    MainForm->ModeBeforeFullScreen = 2;

    MainForm->FormResize(true);
    EXPECT_EQ(MainForm->WindowSizeMode, 2);
    EXPECT_FALSE(MainForm->FullScreenOn);
    EXPECT_FALSE(MainForm->isMaximized());
    EXPECT_EQ(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), QSize(800, 660));
}

TEST_F(WindowSizesOfTheMainWindow, FullScreenFourThreeCentresA4To3VideoAndKeepsTheDrawingsSize)
{
    openOn({1920, 1080});
    ViewWidth = 123;
    ViewHeight = 45;
    MainForm->NFull_Screen_4_3Click();
    waitForLayout();
    EXPECT_EQ(MainForm->WindowSizeMode, 7);
    EXPECT_TRUE(MainForm->FullScreenOn);
    EXPECT_EQ(MainVideoCamera->geometry(), windowsize::fourThreePicture(MainForm->ClientArea->size()));
    // The drawing's size from before both resizes is put back, not the one between them.
    EXPECT_EQ(ViewWidth, 123);
    EXPECT_EQ(ViewHeight, 45);

    // A size the window manager gives later: the picture stays whole and 4:3 in it, both
    // when the window is wider than 4:3 and when it is narrower.
    for (const QSize size : {QSize(1000, 600), QSize(700, 600)}) {
        MainForm->resize(size);
        EXPECT_EQ(MainVideoCamera->geometry(), windowsize::fourThreePicture(MainForm->ClientArea->size()))
            << size.width() << " x " << size.height();
    }
}

// While the ruler bar shows, the measurement drawing follows the video to each size: a line
// drawn in the 400 x 300 view lies in the 640 x 480 video's space at 800*600 and comes back.
TEST_F(WindowSizesOfTheMainWindow, TheMeasurementFollowsTheVideoToEachSizeWhileTheRulerBarShows)
{
    openOn({1280, 1024});
    SetDefaultDrawingState();
    OverlapMode = false;
    VideoWidth = 640;
    VideoHeight = 480;
    for (bool barShown : {true, false}) {
        SCOPED_TRACE(barShown);
        MainForm->DrawRuler_ToolBar->setVisible(barShown);
        DrawItemData& line = DrawState.WorkingItem;
        line.DrawType = dtLine;
        line.p1 = {100, 100};
        line.p2 = {200, 100};

        choose(MainForm->N800_600_Screen);
        EXPECT_EQ(MainForm->WindowSizeMode, 2);
        EXPECT_FLOAT_EQ(line.p1.x, barShown ? 160 : 100);
        EXPECT_FLOAT_EQ(line.p1.y, barShown ? 160 : 100);
        EXPECT_FLOAT_EQ(line.p2.x, barShown ? 320 : 200);
        if (barShown) {
            const QImage drawing = MainVideoCamera->DrawingLayer->Picture()->Bitmap()->image();
            EXPECT_EQ(drawing.size(), QSize(640, 480));
            EXPECT_NE(drawing.pixel(240, 160) & 0xFFFFFF, 0xFFFFFFu) << "drawn at its new place";
        }

        choose(MainForm->NNormal_Screen);
        EXPECT_FLOAT_EQ(line.p1.x, 100);
        EXPECT_FLOAT_EQ(line.p2.x, 200);
        EXPECT_FLOAT_EQ(line.p2.y, 100);
    }
    MainForm->DrawRuler_ToolBar->hide();
    SetDefaultDrawingState();
    VideoWidth = VideoHeight = 0;
}

TEST_F(WindowSizesOfTheMainWindow, NormalClosesTheImageViewAndTakesBackTheFiltersBarOnlyFromIt)
{
    for (const bool viewHoldsBar : {true, false}) {
        SCOPED_TRACE(viewHoldsBar ? "the image view holds the bar" : "the bar stayed home");
        openOn({1280, 1024});
        MainForm->N1024_768_ScreenClick();
        ImageViewForm->Show();
        QToolBar* bar = MainForm->ToolBar_ImageProcess;
        if (viewHoldsBar) {
            bar->setParent(ImageViewForm);
            bar->show();
        }
        MainForm->NNormal_ScreenClick();
        EXPECT_FALSE(MainForm->ImageViewWindowShowing());
        EXPECT_EQ(bar->parentWidget(), MainForm->ClientArea);
        EXPECT_EQ(bar->isHidden(), !viewHoldsBar);
        MainForm->Free();
    }
}

TEST_F(WindowSizesOfTheMainWindow, InALargeSizeOnlyTheImageViewAsksToSaveAndThenLeavesTheFilters)
{
    const struct {
        const char* what;
        bool large;
        bool imageView;
        bool asked;
        bool filtersLeft;
    } cases[] = {
        {"normal size", false, false, true, false},
        {"large size, no image view", true, false, false, false},
        {"large size, image view showing", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openOn({1280, 1024});
        if (c.large)
            MainForm->N640_480_ScreenClick();
        if (c.imageView)
            ImageViewForm->Show();
        MainForm->ImageProcess_BtnClick();
        ASSERT_TRUE(MainForm->IsImageProcessMode);
        QImage picture(8, 8, QImage::Format_RGB888);
        picture.fill(Qt::gray);
        MainForm->Image1->Picture()->Bitmap()->Assign(picture);
        MainForm->Pictures().undoRing().EditCount = 2;
        QStringList asked;
        ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                             asked << question.text;
                                             return 2;
                                         },
                                         {}});
        MainForm->WhetherSaveImageMessage();
        EXPECT_EQ(asked, c.asked ? QStringList{MessgeBoxData.WhetherSaveImage_MsgBox} : QStringList{});
        EXPECT_EQ(MainForm->IsImageProcessMode, !c.filtersLeft);
        ImageViewForm->Hide();
        MainForm->Free();
    }
}

} // namespace
