// A window size over the live simulated camera: the video alone at "1024*768" with the live
// buttons, the four flips and Return in their slots over the cover, and Return back to the
// normal layout.

#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "support/MainWindowWithCameras.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPixmap>

namespace {

class WindowSizesLive : public MainWindowWithCameras<> {
protected:
    void SetUp() override
    {
        MainWindowWithCameras<>::SetUp();
        ui::setScreenSizeForTesting({1280, 1024});
    }
    void TearDown() override
    {
        MainWindowWithCameras<>::TearDown();
        ui::setScreenSizeForTesting(QSize());
    }
    ui::ScopedDialogAnswers answers{{[](const ui::MessageBoxQuestion&) { return 1; }, [](const QString&) {}}};
};

TEST_F(WindowSizesLive, TheLiveVideoAloneAt1024x768AndReturnBackToTheNormalLayout)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    ASSERT_TRUE(MainForm->VmrAvailable);
    MainForm->N1024_768_Screen->action()->trigger();
    MainForm->UpdateActions();

    EXPECT_EQ(MainVideoCamera->geometry(), QRect(0, 60, 1024, 768));
    EXPECT_FALSE(MainForm->CoverPanel->isHidden());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(MainForm->FlipButtons[i]->isHidden());
        EXPECT_EQ(MainForm->FlipButtons[i]->pos(), QPoint(320 + 80 * i, 0));
    }
    EXPECT_FALSE(MainForm->ReturnButton->isHidden());
    EXPECT_EQ(MainForm->ReturnButton->pos(), QPoint(640, 0));
    EXPECT_EQ(MainForm->Exit_Btn->pos(), QPoint(720, 0));
    for (TTntBitBtn* gone : {MainForm->SaveImage_Btn, MainForm->EditorImage_Btn, MainForm->ImageProcess_Btn})
        EXPECT_TRUE(gone->isHidden());
    // The live picture fills the large view: the microscope field's light ground, not black.
    EXPECT_TRUE(graphtest::waitFor([] {
        const QImage shown = MainVideoCamera->grab().toImage();
        return shown.size() == QSize(1024, 768) && qGray(shown.pixel(1000, 700)) > 100;
    }));

    MainForm->ReturnButton->click();
    MainForm->UpdateActions();
    EXPECT_EQ(MainForm->WindowSizeMode, 0);
    EXPECT_EQ(MainVideoCamera->geometry(), QRect(0, 64, 400, 300));
    EXPECT_TRUE(MainForm->CoverPanel->isHidden());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(MainForm->FlipButtons[i]->isHidden());
        EXPECT_TRUE(MainForm->FlipButtonTwins[i]->isHidden());
    }
    EXPECT_TRUE(MainForm->ReturnButton->isHidden());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(MainForm->MainButtons[i]->pos(), QPoint(80 * i, 0)) << i;
}

} // namespace
