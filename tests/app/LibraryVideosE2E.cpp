// The AVI tab with the player: a video plays from its thumbnail and from the popup menu, and
// deleting a video leaves the player first, whatever the answer to the question.

#include "app/Globalvar.h"
#include "app/MainForm.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPageControl.h"
#include "support/MainWindowWithCameras.h"
#include "support/VideoClips.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Plays and deletes one generated clip through the AVI tab of the main window. SetUp creates the
// windows, writes the clip and only then lists the folder, so the clip sits in the first thumbnail
// when a test begins. TearDown leaves the player before the base class takes the windows down.
// Questions are counted and answered with the current value of answer, where 1 agrees and 2
// refuses.
class LibraryVideos : public MainWindowWithCameras<> {
protected:
    void SetUp() override
    {
        MainWindowWithCameras<>::SetUp();
        createWindows();
        MainForm->Show();
        ASSERT_TRUE(QDir().mkpath(LibraryFolders[2]));
        clip = LibraryFolders[2] + "/Vedio_20260101120000.avi";
        ASSERT_TRUE(testenv::makeVideoClip(clip, "0xff2050d0"));
        MainForm->PageControl1->SetActivePageIndex(2);
        MainForm->FileList(2);
        ASSERT_EQ(MainForm->Avi_Image[0]->Hint(), clip);
    }
    void TearDown() override
    {
        // The window can be missing if SetUp stopped before creating it.
        if (MainForm)
            MainForm->ExitMediaPlayer();
        MainWindowWithCameras<>::TearDown();
    }
    void rightClickThenCommand(void (TMainForm::*command)())
    {
        // Remembers the first thumbnail's file, which the command then acts on.
        MainForm->Avi_Image1ContextPopup();
        (MainForm->*command)();
    }

    QString clip;
    int answer = 1;
    int questions = 0;
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion&) {
                                         ++questions;
                                         return answer;
                                     },
                                     {}}};
};

TEST_F(LibraryVideos, AVideoPlaysFromItsThumbnailAndItsMenu)
{
    MainForm->Avi_Image2DblClick(); // empty
    EXPECT_FALSE(MainForm->IsPlaying);
    MainForm->Avi_Image1DblClick();
    EXPECT_TRUE(MainForm->IsPlaying);
    MainForm->ExitMediaPlayer();
    ASSERT_FALSE(MainForm->IsPlaying);

    rightClickThenCommand(&TMainForm::OpenFile1Click);
    EXPECT_TRUE(MainForm->IsPlaying);
    EXPECT_EQ(questions, 0);
}

TEST_F(LibraryVideos, DeletingAVideoLeavesThePlayerEvenWhenRefused)
{
    // Refusing comes first because agreeing removes the clip, and the second round still needs it
    // to play.
    for (int refused : {2, 1}) {
        SCOPED_TRACE(refused == 2 ? "refused" : "agreed");
        MainForm->Avi_Image1DblClick();
        ASSERT_TRUE(MainForm->IsPlaying);
        answer = refused;
        rightClickThenCommand(&TMainForm::DeleteFile1Click);
        EXPECT_FALSE(MainForm->IsPlaying);
        EXPECT_EQ(QFileInfo::exists(clip), refused == 2);
    }
    EXPECT_TRUE(MainForm->Avi_Image[0]->Hint().isEmpty());
}

} // namespace
