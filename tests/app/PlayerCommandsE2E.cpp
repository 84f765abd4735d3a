// Playing a video in the main window: the play button and its dialog, the media bar following
// the player, leaving it, a file that does not play, and a snapshot of the playing video.

#include "app/Globalvar.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"

#include "camera/VideoCameraDS.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "support/MainWindowWithCameras.h"
#include "support/VideoClips.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QToolBar>

namespace {

using graphtest::waitFor;

// Compares the button's picture pixel by pixel with the shipped bitmap, loaded afresh from the
// program folder, so the test sees what the user sees and not a state flag.
bool showsGlyph(TTntBitBtn* button, const char* name)
{
    TBitmap shipped;
    shipped.LoadFromFile(ui::programFolder() + "/Bitmap/MainButton/" + name + ".bmp");
    return button->Glyph()->image() == shipped.image();
}

// Each test starts with the main window shown, one playable clip in the video folder and the
// dialogs answered by the lambdas below. Nothing here connects a camera, so leaving the player
// must bring back the device placeholder.
class PlayerCommands : public MainWindowWithCameras<> {
protected:
    void SetUp() override
    {
        MainWindowWithCameras<>::SetUp();
        createWindows();
        MainForm->Show();
        ASSERT_TRUE(QDir().mkpath(LibraryFolders[2]));
        clip = LibraryFolders[2] + "/blue.avi";
        // Opaque ARGB: red 0x20, green 0x50, blue 0xd0. The snapshot test looks for this colour in
        // the picture it takes, so the two must change together.
        ASSERT_TRUE(testenv::makeVideoClip(clip, "0xff2050d0"));
    }
    void TearDown() override
    {
        // The snapshot test ends with its video still playing, so the player is left before the
        // base class tears down. MainForm is null if the windows were never created.
        if (MainForm)
            MainForm->ExitMediaPlayer();
        MainWindowWithCameras<>::TearDown();
    }

    // Play, Pause and Stop enabled as given.
    static void expectMediaButtons(bool play, bool pause, bool stop)
    {
        // The three states the tests expect: playing is (false, true, true), paused (true, false,
        // true), stopped (true, false, false).
        EXPECT_EQ(MainForm->MediaPlay_Btn->Enabled(), play);
        EXPECT_EQ(MainForm->MediaPause_Btn->Enabled(), pause);
        EXPECT_EQ(MainForm->MediaStop_Btn->Enabled(), stop);
    }

    QString clip;
    QList<ui::MessageBoxQuestion> questions;
    QList<ui::FileDialogQuestion> fileQuestions;
    // Left as constructed, this counts as a cancelled dialog; the first test relies on that before
    // it fills in a file.
    ui::FileDialogAnswer fileAnswer;
    // Declared last, so it is destroyed first: the lambdas write to the members above and must not
    // outlive them. The empty second entry is the exception box.
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return 1;
                                     },
                                     {},
                                     [this](const ui::FileDialogQuestion& q) {
                                         fileQuestions << q;
                                         return fileAnswer;
                                     }}};
};

TEST_F(PlayerCommands, ThePlayButtonPlaysAVideoWithTheMediaBarAndLeavesItAgain)
{
    // Cancelled: nothing happens.
    MainForm->PlayVideo_Btn->click();
    // An assertion, because the next lines index the list. It also shows that one click opened
    // exactly one file dialog.
    ASSERT_EQ(fileQuestions.size(), 1);
    EXPECT_FALSE(fileQuestions[0].save);
    EXPECT_EQ(fileQuestions[0].initialDir, LibraryFolders[2]);
    EXPECT_FALSE(MainForm->IsPlaying);
    EXPECT_TRUE(MainForm->ToolBar_MideaPlay->isHidden());

    fileAnswer = {true, clip, 1};
    MainForm->PlayVideo_Btn->click();
    ASSERT_TRUE(MainForm->IsPlaying);
    EXPECT_FALSE(MainForm->ToolBar_MideaPlay->isHidden());
    EXPECT_EQ(MainForm->ToolBar_MideaPlay->geometry(), QRect(0, 364, 400, 29));
    EXPECT_TRUE(MainForm->DevicePlaceholder->isHidden());
    EXPECT_TRUE(showsGlyph(MainForm->PlayVideo_Btn, "stopplay"));
    EXPECT_EQ(MainForm->PlayVideo_Btn->Hint(), ButtonHintData.StopPlayVideo_Btn);
    EXPECT_EQ(MainForm->PageControl1->ActivePage(), MainForm->TabSheet3);
    EXPECT_TRUE(MainForm->MediaRightOthers_Btn->Down());
    expectMediaButtons(false, true, true);

    MainForm->MediaPause_Btn->click();
    expectMediaButtons(true, false, true);
    // This button works as a switch for RepeatPlay. It stays down through Stop, and only leaving
    // the player releases it, as checked further down.
    MainForm->MediaRewind_Btn->click();
    EXPECT_TRUE(RepeatPlay);
    EXPECT_TRUE(MainForm->MediaRewind_Btn->Down());
    MainForm->MediaStop_Btn->click();
    expectMediaButtons(true, false, false);
    EXPECT_TRUE(MainForm->MediaRewind_Btn->Down());
    // A disabled button does nothing, even when its handler is called.
    MainForm->MediaStop_BtnClick();
    // Play was already enabled by the stop, and the extra stop call must not have changed that:
    // playback starts again from the stopped state.
    MainForm->MediaPlay_Btn->click();
    expectMediaButtons(false, true, true);

    // The same button now leaves the player. The dialog answer still names the clip, so a click
    // that opened the file again would leave IsPlaying true.
    MainForm->PlayVideo_Btn->click();
    EXPECT_FALSE(MainForm->IsPlaying);
    EXPECT_TRUE(MainForm->ToolBar_MideaPlay->isHidden());
    EXPECT_FALSE(MainForm->MediaRewind_Btn->Down());
    EXPECT_TRUE(showsGlyph(MainForm->PlayVideo_Btn, "playvideo"));
    // The camera is not connected: its placeholder comes back.
    EXPECT_FALSE(MainForm->DevicePlaceholder->isHidden());
    EXPECT_TRUE(questions.isEmpty()) << questions.value(0).text.toStdString();
}

// Whether a video played before or not, a file that does not play leaves the window without
// a player: no media bar over an empty panel.
TEST_F(PlayerCommands, AFileThatDoesNotPlayShowsThePlayingErrorAndLeavesNoPlayer)
{
    const QString broken = LibraryFolders[2] + "/broken.avi";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first four bytes are those of a real AVI and the extension fits, but there is no video
    // behind them.
    file.write("RIFF but not a video");
    file.close();

    for (const bool playingBefore : {false, true}) {
        SCOPED_TRACE(playingBefore ? "while another plays" : "nothing playing");
        // The list keeps growing across passes; without this the second pass would count two
        // errors instead of one.
        questions.clear();
        if (playingBefore) {
            MainForm->PlayerVideoCom(clip);
            // Switches repeat on, so that the later check for a released button proves something
            // in this pass.
            MainForm->MediaRewind_Btn->click();
            ASSERT_TRUE(MainForm->IsPlaying);
        }

        // In the second pass the clip is still playing here. It must not carry on after the
        // failure: the window ends up with no player at all.
        MainForm->PlayerVideoCom(broken);

        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].text, MessgeBoxData.CannotPlayVideo_MsgBox);
        EXPECT_EQ(questions[0].icon, TMessageBoxDlg::IconError);
        EXPECT_FALSE(MainForm->IsPlaying);
        EXPECT_FALSE(CapData.PlayerOpen);
        EXPECT_TRUE(MainForm->ToolBar_MideaPlay->isHidden());
        EXPECT_FALSE(MainForm->MediaRewind_Btn->Down());
        EXPECT_FALSE(MainForm->DevicePlaceholder->isHidden());
        EXPECT_TRUE(showsGlyph(MainForm->PlayVideo_Btn, "playvideo"));

        // The next file plays.
        MainForm->PlayerVideoCom(clip);
        EXPECT_TRUE(MainForm->IsPlaying);
        // Leaves nothing playing, which is what the next pass or test starts from.
        MainForm->ExitMediaPlayer();
    }
}

// The Exit of the player's own popup menu leaves the player as the media bar's Exit does.
TEST_F(PlayerCommands, ThePlayersPopupExitLeavesThePlayer)
{
    MainForm->PlayerVideoCom(clip);
    ASSERT_TRUE(MainForm->IsPlaying);
    ASSERT_EQ(MainVideoCamera->PopupMenu(), MainVideoCamera->PlayerMenu);
    // Waits for a first rendered picture, so that the pause has a frame to put on the still layer.
    ASSERT_TRUE(waitFor([] { return MainVideoCamera->VideoWindow->GetRenderedImage(nullptr); }));
    MainForm->MediaPause_Btn->click();
    // The pause fills the still layer. Checked here because the last line of the test, which
    // expects it empty, would otherwise pass without anything having been cleared.
    ASSERT_FALSE(MainVideoCamera->StillLayer->Picture()->Bitmap()->Empty());

    // Triggers the menu entry's action directly, so no popup has to be open.
    MainVideoCamera->PopupVideoExit->action()->trigger();

    EXPECT_FALSE(MainForm->IsPlaying);
    EXPECT_FALSE(CapData.PlayerOpen);
    EXPECT_TRUE(MainForm->ToolBar_MideaPlay->isHidden());
    EXPECT_TRUE(showsGlyph(MainForm->PlayVideo_Btn, "playvideo"));
    EXPECT_FALSE(MainForm->DevicePlaceholder->isHidden());
    EXPECT_EQ(MainVideoCamera->PopupMenu(), nullptr);
    EXPECT_TRUE(MainVideoCamera->StillLayer->Picture()->Bitmap()->Empty());
}

// Space and the snapshot button take the frame the player shows, and Auto Save saves it.
TEST_F(PlayerCommands, ASnapshotWhileAVideoPlaysTakesTheFrameShown)
{
    // The click toggles the option; the assertion after it makes sure it ended up on.
    MainForm->AutoSaveClick();
    ASSERT_TRUE(MainForm->AutoSave->Checked());
    MainForm->PlayerVideoCom(clip);
    ASSERT_TRUE(MainForm->IsPlaying);
    // With no camera connected, the snapshot can only come from the player.
    ASSERT_FALSE(MainForm->IsConnected);
    MainForm->MediaPause_Btn->click();

    const struct {
        const char* what;
        std::function<void()> take;
    } ways[] = {
        {"Space", [] { MainForm->FormKeyDown(Qt::Key_Space); }},
        {"the button", [] { MainForm->CaptureImage_Btn->click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        const int savedBefore = int(QDir(LibraryFolders[1]).entryList(QDir::Files).size());
        // Emptied for each way, or the second one could pass on the picture the first one left
        // behind.
        MainForm->Image1->Picture()->Assign(nullptr);

        way.take();

        const QImage taken = MainForm->Image1->Picture()->Bitmap()->image();
        ASSERT_FALSE(taken.isNull());
        const QColor centre = taken.pixelColor(taken.width() / 2, taken.height() / 2);
        // Encoding and colour conversion shift the values a little: red 0x20 is 32, so 16 to 48
        // passes.
        EXPECT_NEAR(centre.red(), 0x20, 16);
        EXPECT_NEAR(centre.green(), 0x50, 16);
        EXPECT_NEAR(centre.blue(), 0xd0, 16);
        // Exactly one more file than before this way, so a snapshot saved twice fails as well as
        // one not saved.
        EXPECT_EQ(QDir(LibraryFolders[1]).entryList(QDir::Files).size(), savedBefore + 1);
        EXPECT_TRUE(questions.isEmpty()) << questions.value(0).text.toStdString();
    }
}

} // namespace
