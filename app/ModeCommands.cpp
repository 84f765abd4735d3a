#include "ModeCommands.h"

#include "ButtonGlyphs.h"
#include "Globalvar.h"
#include "LanguageRecords.h"
#include "MainForm.h"
#include "MessageBox.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Clock.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"

#include <QDir>
#include <QFileInfo>
#include <QToolBar>

namespace {

// Where the mode bars stand: the media bar over the live video's tool bars, the editor's and
// the filters' under the view picture.
constexpr QPoint MediaBarPlace(0, 364);
constexpr QPoint ImageBarPlace(400, 364);
constexpr QPoint SecondImageBarPlace(400, 392);

int askUser(const QString& text, const QString& caption, int icon, int buttons)
{
    return MessageBoxDlg ? MessageBoxDlg->ShowMessageBox(text, caption, icon, buttons) : 2;
}

bool visible(const QWidget* bar) { return bar && !bar->isHidden(); }

void showAt(QWidget* bar, QPoint place)
{
    bar->move(place);
    bar->show();
    bar->raise();
}

} // namespace

ModeCommands::ModeCommands(TMainForm& form) : form(form) {}

void ModeCommands::ShowModeButton(TTntBitBtn* button, const char* glyph, const QString& hint)
{
    LoadGlyph(button, glyph);
    button->SetHint(hint);
}

void ModeCommands::ShowRecordingError(const QString& reason)
{
    QString text = MessgeBoxData.CannotRecordVideo_MsgBox;
    if (!reason.isEmpty())
        text += "\n" + reason;
    askUser(text, MessgeBoxData.ErrorTitle_MsgBox, TMessageBoxDlg::IconError, 0);
}

// ---- Recording ----

void ModeCommands::RecordVideo_BtnClick()
{
    if (form.IsRecording) {
        MainVideoCamera->VideoCaptureAviStop();
        RecordingStopped();
        return;
    }
    TSaveDialog& dialog = form.SaveDialog1;
    dialog.InitialDir = LibraryFolders[2];
    dialog.FileName = "Vedio_" + ui::now().toString("yyyyMMddHHmmss");
    if (!dialog.Execute(&form))
        return;
    const QString file = dialog.FileName;
    if (!MainVideoCamera->VideoCaptureAvi(file)) {
        using Cause = CameraViewHost::RecordingFailureCause;
        switch (MainVideoCamera->RecordingFailureCause()) {
        case Cause::CameraGone:
            askUser(MessgeBoxData.CameraPulledOut_MsgBox, MessgeBoxData.ErrorTitle_MsgBox, TMessageBoxDlg::IconError, 0);
            break;
        case Cause::NotConnected:
            // What the placeholder says, in the user's language.
            ShowRecordingError(form.IsDevicePresent ? LabelCaptionData.DeviceToFound_Lab
                                                    : LabelCaptionData.DeviceNotToFound_Lab);
            break;
        case Cause::TooLittleRoom:
            // The disk is not full yet: the system's "No space left on device" would mislead.
            ShowRecordingError(MessgeBoxData.RecordingNoRoom_MsgBox.arg(
                QDir::toNativeSeparators(QFileInfo(file).absolutePath()),
                QString::number(TVideoCameraDS::RecordingRoomMegabytes())));
            break;
        default:
            ShowRecordingError(MainVideoCamera->RecordingFailure());
        }
        return;
    }
    // The window records from here on, before the listing below, which must leave the file
    // being written unread.
    form.IsRecording = true;
    ShowModeButton(form.RecordVideo_Btn, "stopvideo", ButtonHintData.RecordStopVideo_Btn);
    form.PageControl1->SetActivePage(form.TabSheet3);
    // The AVI tab turns to the page of the new file, which shows the recording picture.
    form.Library().MarkSaved(2, file);
    form.FileList(2);
}

void ModeCommands::RecordingStopped()
{
    ShowModeButton(form.RecordVideo_Btn, "videorecord", ButtonHintData.RecordVideo_Btn);
    form.IsRecording = false;
    form.PageControl1->SetActivePage(form.TabSheet3);
    form.FileList(2);
}

// The view has already finished the file; the window only catches up. A write failure is the
// user's to know (the disk filled, say), with what became of the video; a camera that went
// away ends the recording silently, unless that left nothing at all.
void ModeCommands::RecordingEnded(const CameraViewHost::RecordingEndReason& reason)
{
    if (!form.IsRecording)
        return;
    RecordingStopped();
    using Reason = CameraViewHost::RecordingEndReason;
    QString text;
    if (reason.kind == Reason::WriteFailed) {
        text = reason.diskFull ? MessgeBoxData.RecordingDiskFull_MsgBox
                               : MessgeBoxData.RecordingWriteFailed_MsgBox + "\n" + reason.detail;
        text += "\n";
        text += reason.file.isEmpty()
                    ? MessgeBoxData.NothingRecorded_MsgBox
                    : MessgeBoxData.RecordingKept_MsgBox.arg(reason.file, QString::number(reason.seconds, 'f', 1));
    } else if (reason.kind == Reason::CameraPulledOut && reason.file.isEmpty()) {
        text = MessgeBoxData.CameraPulledOut_MsgBox;
    }
    if (!text.isEmpty())
        askUser(text, MessgeBoxData.ErrorTitle_MsgBox, TMessageBoxDlg::IconError, 0);
}

// ---- Playing ----

void ModeCommands::PlayVideo_BtnClick()
{
    if (form.IsPlaying) {
        ExitMediaPlayer();
        return;
    }
    TOpenDialog& dialog = form.OpenDialog1;
    dialog.InitialDir = LibraryFolders[2];
    if (!dialog.Execute(&form))
        return;
    PlayerVideoCom(dialog.FileName);
    form.PageControl1->SetActivePage(form.TabSheet3);
    form.FileList(2);
}

void ModeCommands::PlayerVideoCom(const QString& file)
{
    if (form.IsConnected)
        form.Connect_BtnClick();
    if (form.IsRecording)
        RecordVideo_BtnClick();
    // Left whole, not just closed: a file that then does not play finds the window as a
    // failed open from the live view does, without a media bar over an empty panel.
    if (form.IsPlaying)
        ExitMediaPlayer();
    if (!MainVideoCamera->OpenPlayer(file)) {
        askUser(MessgeBoxData.CannotPlayVideo_MsgBox, MessgeBoxData.ErrorTitle_MsgBox, TMessageBoxDlg::IconError, 0);
        return;
    }
    form.DevicePlaceholder->hide();
    showAt(form.ToolBar_MideaPlay, MediaBarPlace);
    ShowModeButton(form.PlayVideo_Btn, "stopplay", ButtonHintData.StopPlayVideo_Btn);
    form.MediaPlay_Btn->SetEnabled(false);
    form.MediaPause_Btn->SetEnabled(true);
    form.MediaStop_Btn->SetEnabled(true);
    form.MediaRightOthers_Btn->SetDown(true);
    form.IsPlaying = true;
}

void ModeCommands::ExitMediaPlayer()
{
    if (!visible(form.ToolBar_MideaPlay))
        return;
    form.IsPlaying = false;
    ShowModeButton(form.PlayVideo_Btn, "playvideo", ButtonHintData.PlayVideo_Btn);
    form.ToolBar_MideaPlay->hide();
    form.MediaRewind_Btn->SetDown(false);
    if (!MainVideoCamera->ClosePlayer())
        form.DevicePlaceholder->show();
}

void ModeCommands::MediaPlay_BtnClick()
{
    if (form.MediaPlay_Btn->Enabled())
        MainVideoCamera->VideoPlay();
}

void ModeCommands::MediaPause_BtnClick()
{
    if (form.MediaPause_Btn->Enabled())
        MainVideoCamera->VideoPause();
}

void ModeCommands::MediaStop_BtnClick()
{
    if (form.MediaStop_Btn->Enabled())
        MainVideoCamera->VideoStop();
}

void ModeCommands::MediaRewind_BtnClick() { MainVideoCamera->ReVideoPlay(); }

void ModeCommands::MediaFlipClick(int mode) { MainVideoCamera->SetFlipMode(mode); }

void ModeCommands::SetPlayerButton(int button, bool enabled, bool down)
{
    TTntToolButton* const buttons[] = {form.MediaPlay_Btn, form.MediaPause_Btn, form.MediaStop_Btn,
                                       form.MediaRewind_Btn};
    if (button < 0 || button >= int(std::size(buttons)))
        return;
    buttons[button]->SetEnabled(enabled);
    // Only the repeat button keeps a pressed look; it shows whether the clip repeats.
    if (button == CameraViewHost::MediaRewind_Btn)
        buttons[button]->SetDown(down);
}

// ---- The editor's and the filters' modes ----

void ModeCommands::EditorImage_BtnClick()
{
    if (form.IsImageEditMode) {
        TBitmap* picture = form.Image1->Picture()->Bitmap();
        if (form.Pictures().editCount() > 1 && !picture->Empty() &&
            askUser(MessgeBoxData.WhetherSaveImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                    TMessageBoxDlg::IconQuestion, 1) == 1)
            form.Save_ImageFile(picture);
        ExitImageEdit();
        return;
    }
    ShowModeButton(form.EditorImage_Btn, "exitedit", ButtonHintData.EditorImageExit_Btn);
    form.IsImageEditMode = true;
    showAt(form.ToolBar_ImageEdit1, ImageBarPlace);
    showAt(form.ToolBar_ImageEdit2, SecondImageBarPlace);
    // The filters are settled before the picture is recorded: a filtered picture the user does
    // not keep must not become the editor's first state and clean copy.
    ExitImageProcess();
    // Records the view picture as the first state, which is also the editor's working copy. A
    // picture with changes not saved yet (a snapshot, an earlier edit, a kept filter) stays
    // marked as such.
    form.Pictures().RestartUndoRingKeepingEdits(0);
}

void ModeCommands::ExitImageEdit()
{
    if (!visible(form.ToolBar_ImageEdit1) || !visible(form.ToolBar_ImageEdit2))
        return;
    ShowModeButton(form.EditorImage_Btn, "edit", ButtonHintData.EditorImage_Btn);
    form.Imageprocess_CopyTemp();
    form.IsImageEditMode = false;
    form.ImaProToolBtn_Reset();
    form.ToolBar_ImageEdit1->hide();
    form.ToolBar_ImageEdit2->hide();
    form.DeleteImageMemory();
    TUndoRing& ring = form.Pictures().undoRing();
    ring.WriteSlot = ring.CurrentSlot = ring.UndoStop = ring.RedoStop = 0;
    ring.SlotValid = {};
    ring.SlotValidNext = {};
    // The edit count stays: a change the user can see and has not saved (the save question
    // answered Cancel, or the filters taking over) is still offered for saving, by the Save
    // button and on leaving the program.
}

void ModeCommands::ImageProcess_BtnClick()
{
    if (form.IsImageProcessMode) {
        ExitImageProcess();
        return;
    }
    form.IsImageProcessMode = true;
    EntryImageProcess();
    ExitImageEdit();
    ShowModeButton(form.ImageProcess_Btn, "imageprocessexit", ButtonHintData.ImageProcessExit_Btn);
}

void ModeCommands::EntryImageProcess()
{
    if (visible(form.ToolBar_ImageProcess))
        return;
    showAt(form.ToolBar_ImageProcess, ImageBarPlace);
    form.ScrollBar_ImageProcess->SetEnabled(false);
}

void ModeCommands::ExitImageProcess()
{
    if (!visible(form.ToolBar_ImageProcess))
        return;
    // In a large window size with the image view hidden nobody sees the picture to judge it:
    // the filtered one stays.
    if (form.Pictures().imageProcessed() && (!form.LargeViewMode || form.ImageViewWindowShowing())) {
        if (askUser(MessgeBoxData.WhetherModifyImage, MessgeBoxData.AttentionTitle_MsgBox,
                    TMessageBoxDlg::IconQuestion, 1) == 1) {
            form.CopyToProcessSource();
            form.Pictures().undoRing().EditCount = 2;
        } else {
            form.CopyFromProcessSource();
        }
    }
    form.ImaProToolBtn_Reset();
    form.IsImageProcessMode = false;
    form.ToolBar_ImageProcess->hide();
    ShowModeButton(form.ImageProcess_Btn, "imageprocess", ButtonHintData.ImageProcess_Btn);
}

void ModeCommands::ExitProcessMode()
{
    if (form.IsImageProcessMode)
        ExitImageProcess();
}

bool ModeCommands::ImageProcessToolBarVisible() const { return visible(form.ToolBar_ImageProcess); }
