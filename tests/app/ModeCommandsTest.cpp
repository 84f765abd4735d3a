// The main window's mode commands without a camera: the record command's dialog and its
// errors, a recording that ends by itself, the editor's and the filters' modes with the
// questions they ask about an edited picture, and the media bar's flips.

#include "app/ButtonGlyphs.h"
#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QToolBar>

namespace {

// Drives the main window's commands directly and checks what the user would see afterwards:
// glyphs, toolbars, the active page and the dialogs asked. The fixture builds and shows the
// windows before a test body runs. Its dialog handlers record the questions and return a prepared
// answer, so a test sets messageAnswer or fileAnswer first, runs a command, then reads questions
// or fileQuestions. The undo ring's EditCount ties the editor and filter tests together: 1 stands
// for an unmodified picture, a higher count for unsaved edits. Tests that count questions in a
// loop clear the list before the step they check.
class ModeCommands : public ProgramWindows {
protected:
    // The base class sets up first, then the windows are created, and MainForm is used last.
    // form() dereferences that global, so no test may use it before createWindows has run.
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
        MainForm->Show();
    }

    TMainForm& form() { return *MainForm; }
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const ui::MessageBoxQuestion& question : questions)
            texts << question.text;
        return texts;
    }
    // The view picture, so the editor has something to edit.
    void loadViewPicture()
    {
        QImage picture(16, 12, QImage::Format_BGR888);
        picture.fill(Qt::darkCyan);
        form().Image1->Picture()->Bitmap()->Assign(picture);
    }
    // Returns a reference into the undo ring, so a test can pretend that edits were made by
    // assigning a number instead of drawing on the picture.
    int& editCount() { return form().Pictures().undoRing().EditCount; }

    // Fixed at 2026-05-04 09:08:07, which is where the 20260504090807 in the expected recording
    // name comes from.
    ui::ScopedFixedClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 8, 7))};
    QList<ui::MessageBoxQuestion> questions;
    QList<ui::FileDialogQuestion> fileQuestions;
    // The answer 2 is Cancel and 1 is OK. The handler reads this member when a question is asked,
    // so a test can change it between two commands.
    int messageAnswer = 2;
    // Left as constructed, this acts as a cancelled file dialog, which the first test relies on.
    ui::FileDialogAnswer fileAnswer;
    // The handlers capture this and write to the members above. Being declared after them, this
    // object is destroyed before them, so no handler outlives the lists it fills.
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return messageAnswer;
                                     },
                                     {},
                                     [this](const ui::FileDialogQuestion& q) {
                                         fileQuestions << q;
                                         return fileAnswer;
                                     }}};
};

// The glyph the button shows is the shipped file of that name.
bool showsGlyph(TTntBitBtn* button, const char* name)
{
    // Compares pixels, not names: the shipped bitmap is loaded again and must equal the image now
    // on the button.
    TBitmap shipped;
    shipped.LoadFromFile(ui::programFolder() + "/Bitmap/MainButton/" + name + ".bmp");
    return button->Glyph()->image() == shipped.image();
}

TEST_F(ModeCommands, CancellingTheRecordDialogChangesNothing)
{
    // The active page is remembered because a recording that really starts or ends may switch
    // pages; a cancelled dialog must leave the user on the same one.
    const QWidget* pageBefore = form().PageControl1->ActivePage();
    form().RecordVideo_BtnClick();

    ASSERT_EQ(fileQuestions.size(), 1);
    const ui::FileDialogQuestion& asked = fileQuestions[0];
    EXPECT_TRUE(asked.save);
    // The suggested name is a fixed prefix followed by year, month, day, hour, minute and second
    // of the fixture's clock, without an extension.
    EXPECT_EQ(asked.fileName, "Vedio_20260504090807");
    EXPECT_EQ(asked.initialDir, LibraryFolders[2]);
    EXPECT_EQ(asked.filter, "Audio Video Interleave  (*.avi)|*.avi");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(form().IsRecording);
    EXPECT_TRUE(showsGlyph(form().RecordVideo_Btn, "videorecord"));
    EXPECT_EQ(form().PageControl1->ActivePage(), pageBefore);
}

// "V" records in any camera state: unconnected, the start fails and says in the user's
// language what to do, as the placeholder does.
TEST_F(ModeCommands, AFailedStartShowsTheRecordingErrorAndStaysIdle)
{
    const struct {
        bool devicePresent;
        QString advice;
    } cases[] = {
        {false, LabelCaptionData.DeviceNotToFound_Lab},
        {true, LabelCaptionData.DeviceToFound_Lab},
    };
    // If no language had been applied, the labels would be empty and the comparisons below could
    // match without proving anything, so the test stops here.
    ASSERT_FALSE(LabelCaptionData.DeviceToFound_Lab.isEmpty()) << "the language is applied";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devicePresent ? "a camera found" : "no camera");
        questions.clear();
        form().IsDevicePresent = c.devicePresent;
        // The dialog is confirmed with a usable path, so the error that follows comes from
        // starting the recording and not from the choice of file.
        fileAnswer = {true, LibraryFolders[2] + "/take.avi", 1};
        const QWidget* pageBefore = form().PageControl1->ActivePage();
        form().FormKeyDown(Qt::Key_V);

        // Exactly one message may appear. The assertion also has to stop the test on an empty
        // list, because the next lines index the first question.
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].text.toStdString(),
                  (MessgeBoxData.CannotRecordVideo_MsgBox + "\n" + c.advice).toStdString());
        EXPECT_EQ(questions[0].caption, MessgeBoxData.ErrorTitle_MsgBox);
        EXPECT_EQ(questions[0].icon, TMessageBoxDlg::IconError);
        EXPECT_FALSE(form().IsRecording);
        EXPECT_TRUE(showsGlyph(form().RecordVideo_Btn, "videorecord"));
        EXPECT_EQ(form().RecordVideo_Btn->Hint(), ButtonHintData.RecordVideo_Btn);
        EXPECT_EQ(form().PageControl1->ActivePage(), pageBefore);
    }
}

// The view finished the file on its own: the window shows the recording as over. A failed
// write is the user's business, with what became of the video, and so is a camera pulled out
// before anything was recorded.
TEST_F(ModeCommands, ARecordingThatEndedByItselfLeavesTheRecordingState)
{
    using Reason = CameraViewHost::RecordingEndReason;
    const QString take = "/data/take.avi";
    // A reason holds, in order, its kind, the system's error text, whether the disk is full, the
    // file and the recorded seconds. With a full disk the message names the file and rounds 1.64
    // seconds to "1.6", leaving the system's text out; for another write failure that text is put
    // between the two translated lines. An empty file with 0 seconds stands for nothing recorded.
    const struct {
        const char* what;
        Reason reason;
        QString message;  // empty: none
    } cases[] = {
        {"disconnected", {Reason::Disconnected, {}, false, take, 2.0}, {}},
        {"source failed", {Reason::SourceFailed, "Internal data stream error.", false, take, 2.0}, {}},
        {"camera pulled out after some frames", {Reason::CameraPulledOut, {}, false, take, 2.0}, {}},
        {"camera pulled out before the first frame", {Reason::CameraPulledOut, {}, false, {}, 0},
         MessgeBoxData.CameraPulledOut_MsgBox},
        {"disk full", {Reason::WriteFailed, "No space left on device", true, take, 1.64},
         MessgeBoxData.RecordingDiskFull_MsgBox + "\n" + MessgeBoxData.RecordingKept_MsgBox.arg(take, "1.6")},
        {"write failed before the first frame", {Reason::WriteFailed, "Input/output error", false, {}, 0},
         MessgeBoxData.RecordingWriteFailed_MsgBox + "\nInput/output error\n" + MessgeBoxData.NothingRecorded_MsgBox},
    };
    ASSERT_FALSE(MessgeBoxData.CameraPulledOut_MsgBox.isEmpty()) << "the language is applied";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        // No camera is recording here, so the state is built by hand: another page, the flag and
        // the stop glyph. All three must differ from the expected result, or the checks below
        // would pass even if RecordingEnded did nothing.
        form().PageControl1->SetActivePage(form().TabSheet1);
        form().IsRecording = true;
        LoadGlyph(form().RecordVideo_Btn, "stopvideo");

        form().RecordingEnded(c.reason);

        EXPECT_FALSE(form().IsRecording);
        EXPECT_TRUE(showsGlyph(form().RecordVideo_Btn, "videorecord"));
        EXPECT_EQ(form().PageControl1->ActivePage(), form().TabSheet3);
        // Ends that need no explanation must stay silent, so the count is checked in both cases
        // before the text is looked at.
        ASSERT_EQ(questions.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(questions[0].text.toStdString(), c.message.toStdString());
            EXPECT_EQ(questions[0].icon, TMessageBoxDlg::IconError);
        }
    }
    // A report after the recording was stopped by hand changes nothing.
    questions.clear();
    // The last round left IsRecording false, which is the state after a stop by hand. TabSheet1 is
    // chosen because a handled report would move the window to TabSheet3.
    form().PageControl1->SetActivePage(form().TabSheet1);
    form().RecordingEnded({Reason::WriteFailed, "late", true, take, 1.0});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(form().PageControl1->ActivePage(), form().TabSheet1);
}

// The editor button is a toggle: the first click enters the mode and the second leaves it. The
// save question belongs to leaving and depends on EditCount, so the test changes the count between
// the clicks.
TEST_F(ModeCommands, EditorModeBarsAndTheSaveQuestionOnLeaving)
{
    loadViewPicture();
    const QString save = MessgeBoxData.WhetherSaveImage_MsgBox;
    const struct {
        const char* what;
        int edits; // EditCount while editing
        QStringList asked;
    } cases[] = {
        {"nothing edited", 1, {}},
        {"edited", 2, {save}},  // answered Cancel: the change stays unsaved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        form().EditorImage_Btn->click();
        ASSERT_TRUE(form().IsImageEditMode);
        EXPECT_EQ(editCount(), 1);
        EXPECT_TRUE(showsGlyph(form().EditorImage_Btn, "exitedit"));
        // The two bars are stacked at the same left edge. The first ends at 364 + 29 = 393 and the
        // second begins at 392, so they overlap by one pixel row.
        EXPECT_EQ(form().ToolBar_ImageEdit1->geometry(), QRect(400, 364, 400, 29));
        EXPECT_EQ(form().ToolBar_ImageEdit2->geometry(), QRect(400, 392, 400, 29));
        EXPECT_FALSE(form().ToolBar_ImageEdit1->isHidden());
        EXPECT_FALSE(form().ToolBar_ImageEdit2->isHidden());
        editCount() = c.edits;

        form().EditorImage_Btn->click();

        EXPECT_EQ(askedTexts(), c.asked);
        EXPECT_FALSE(form().IsImageEditMode);
        EXPECT_TRUE(form().ToolBar_ImageEdit1->isHidden());
        EXPECT_TRUE(form().ToolBar_ImageEdit2->isHidden());
        EXPECT_TRUE(showsGlyph(form().EditorImage_Btn, "edit"));
        // Cancel must not mark the picture as saved: a count of 2 is still 2 after leaving, so the
        // question can come again later.
        EXPECT_EQ(editCount(), c.edits);
        // The next round expects a count of 1 on entering the editor, and an unsaved count from
        // this round would carry over.
        editCount() = 1;
    }
}

TEST_F(ModeCommands, SwitchingBetweenEditorAndFilters)
{
    loadViewPicture();
    const QString keep = MessgeBoxData.WhetherModifyImage;

    // From the editor to the filters: no question, the picture stays marked as edited.
    form().EditorImage_Btn->click();
    // Three is above the unmodified value, so a question would be due if this were an ordinary
    // exit from the editor. Switching straight to the filters must keep both the silence and the
    // count.
    editCount() = 3;
    form().ImageProcess_Btn->click();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(form().IsImageEditMode);
    EXPECT_TRUE(form().IsImageProcessMode);
    EXPECT_TRUE(form().ToolBar_ImageEdit1->isHidden());
    EXPECT_FALSE(form().ToolBar_ImageProcess->isHidden());
    EXPECT_EQ(form().ToolBar_ImageProcess->pos(), QPoint(400, 364));
    EXPECT_FALSE(form().ScrollBar_ImageProcess->Enabled());
    EXPECT_TRUE(showsGlyph(form().ImageProcess_Btn, "imageprocessexit"));
    EXPECT_EQ(editCount(), 3);

    // From the filters with a filtered picture to the editor: the keep question, asked once
    // the editor's bars show; OK marks the picture edited, Cancel leaves it as recorded.
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        // The first round starts in filter mode, left so by the steps above. The second starts
        // with both modes off, because the round before ended by leaving the editor, so the
        // filters have to be entered again.
        if (!form().IsImageProcessMode)
            form().ImageProcess_Btn->click();
        // The flag is set by hand in place of running a filter; it is what makes the switch ask.
        form().Pictures().setImageProcessed(true);
        questions.clear();
        messageAnswer = answer;
        bool editorBarsShownWhenAsked = false;
        // This handler takes over from the fixture's for one round, so that the bar's visibility
        // can be sampled at the moment of the question. Checking after the click could not show
        // which of the two came first.
        ui::ScopedDialogAnswers asking({[&](const ui::MessageBoxQuestion& q) {
            questions << q;
            editorBarsShownWhenAsked = !form().ToolBar_ImageEdit1->isHidden();
            return answer;
        }});
        form().EditorImage_Btn->click();
        EXPECT_EQ(askedTexts(), QStringList{keep});
        EXPECT_TRUE(editorBarsShownWhenAsked);
        EXPECT_TRUE(form().IsImageEditMode);
        EXPECT_FALSE(form().IsImageProcessMode);
        EXPECT_TRUE(form().ToolBar_ImageProcess->isHidden());
        EXPECT_TRUE(showsGlyph(form().ImageProcess_Btn, "imageprocess"));
        // OK turns the filtered picture into an edit, raising the count from 1 to 2; Cancel leaves
        // it at 1.
        EXPECT_EQ(editCount(), answer == 1 ? 2 : 1);
        // The flag and the count are reset before the editor is left, otherwise the closing click
        // would ask the save question after the OK round.
        form().Pictures().setImageProcessed(false);
        editCount() = 1;
        form().EditorImage_Btn->click();
    }
}

// Leaving asks when a filtered picture exists and the view is not in large size. The rows vary
// these two conditions, and the mode must end whether or not a question was asked.
TEST_F(ModeCommands, LeavingTheFiltersAsksOnlyWhereTheFilteredPictureIsSeen)
{
    loadViewPicture();
    const struct {
        const char* what;
        bool processed;
        bool large;
        bool asked;
    } cases[] = {
        {"filtered picture", true, false, true},
        {"nothing filtered", false, false, false},
        {"large size, image view hidden", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        form().LargeViewMode = false;
        form().ImageProcess_Btn->click();
        ASSERT_TRUE(form().IsImageProcessMode);
        form().Pictures().setImageProcessed(c.processed);
        // Large size is switched on after the filters are entered, so the third row differs from
        // the first just in the view at the moment of leaving.
        form().LargeViewMode = c.large;

        form().ExitProcessMode();

        EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
        EXPECT_FALSE(form().IsImageProcessMode);
        EXPECT_TRUE(form().ToolBar_ImageProcess->isHidden());
        form().Pictures().setImageProcessed(false);
    }
    form().LargeViewMode = false;
}

TEST_F(ModeCommands, MediaBarFlipsAreOneGroupAndLeaveTheRememberedFlipMode)
{
    QToolBar* bar = form().ToolBar_MideaPlay;
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->size(), QSize(400, 29));
    TTntToolButton* const flips[] = {form().MediaRightOthers_Btn, form().MediaRightSelf_Btn,
                                     form().MediaLeftOthers_Btn, form().MediaLeftSelf_Btn};
    EXPECT_TRUE(flips[0]->Down());
    EXPECT_TRUE(form().MediaRewind_Btn->isCheckable());
    // The remembered mode is set to a value other than the one restored at the end, so a media bar
    // button that wrote to it would be noticed. It is a global, hence the reset after the loop.
    CurrentFlipMode = fmMirrored;
    for (TTntToolButton* pressed : flips) {
        SCOPED_TRACE(pressed->Name().toStdString());
        // After a click all four buttons are compared, which proves both that the pressed one is
        // down and that the previous one came up.
        pressed->click();
        for (TTntToolButton* flip : flips)
            EXPECT_EQ(flip->Down(), flip == pressed);
        EXPECT_EQ(CurrentFlipMode, fmMirrored);
    }
    CurrentFlipMode = fmNormal;
}

// The view sets the player's buttons: enabled as told, and the repeat button pressed exactly
// while the clip repeats.
TEST_F(ModeCommands, PlayerButtonsFollowTheView)
{
    using Button = CameraViewHost::PlayerButton;
    form().SetPlayerButton(Button::MediaPlay_Btn, false, false);
    form().SetPlayerButton(Button::MediaPause_Btn, true, false);
    form().SetPlayerButton(Button::MediaRewind_Btn, true, true);
    EXPECT_FALSE(form().MediaPlay_Btn->Enabled());
    EXPECT_TRUE(form().MediaPause_Btn->Enabled());
    EXPECT_TRUE(form().MediaRewind_Btn->Down());
    form().SetPlayerButton(Button::MediaRewind_Btn, true, false);
    EXPECT_FALSE(form().MediaRewind_Btn->Down());
    // The third argument concerns the repeat button alone: passed as true for the play button, it
    // must not make that button stay down.
    form().SetPlayerButton(Button::MediaPlay_Btn, true, true);
    EXPECT_TRUE(form().MediaPlay_Btn->Enabled());
    EXPECT_FALSE(form().MediaPlay_Btn->Down());
}

} // namespace
