#include "app/PictureCommands.h"

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Clock.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"

#include <QFileInfo>

#include <algorithm>

namespace {

int askUser(const QString& text, const QString& caption, int icon, int buttons)
{
    return MessageBoxDlg ? MessageBoxDlg->ShowMessageBox(text, caption, icon, buttons) : 2;
}

// Two automatic snapshots within one second would get the same stamp; the second takes the
// first free "_1", "_2", ... rather than replacing the first without a word.
QString firstFreeName(const QString& stem, const QString& extension)
{
    QString path = stem + extension;
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = stem + "_" + QString::number(n) + extension;
    return path;
}

} // namespace

PictureSaveNames PictureSaveName(const QDateTime& moment, int tab, bool measured, int horizontal, int vertical)
{
    PictureSaveNames names;
    if (measured) {
        const QString stem = "v" + QString::number(vertical) + "h" + QString::number(horizontal) + "_" +
                             moment.toString("yyMMddHHmmss");
        names.bmpStem = stem;
        names.jpgStem = stem;
    } else {
        const QString stamp = moment.toString("yyyyMMddHHmmss");
        names.bmpStem = "Bmp_" + stamp;
        names.jpgStem = "Jpg_" + stamp;
    }
    if (tab == 0)
        names.filterIndex = 1;
    else if (tab == 1 || tab == 2)
        names.filterIndex = 2;
    names.showJpgTab = !measured && tab == 2;
    return names;
}

PictureCommands::PictureCommands(TMainForm& form) : form(form) {}

TBitmap* PictureCommands::ViewBitmap() { return form.Image1->Picture()->Bitmap(); }

void PictureCommands::ShowViewPictureOrLogo()
{
    const bool empty = ViewBitmap()->Empty();
    form.Image1->setVisible(!empty);
    form.LogoImage_RW->setVisible(empty);
}

// ---- The fit and the undo ring ----

void PictureCommands::Initial_Image1Parameter()
{
    const QRect fitted = FitViewPicture(QSize(ViewBitmap()->Width(), ViewBitmap()->Height()),
                                        QSize(form.Panel1->width(), form.Panel1->height()));
    form.Image1->SetBounds(fitted.x(), fitted.y(), fitted.width(), fitted.height());
    Zoom.FittedWidth = float(fitted.width());
    Zoom.FittedHeight = float(fitted.height());
    Zoom.ZoomDivisor = 1.0f;
    form.Panel1->update();
}

void PictureCommands::UndoRedoRecrod()
{
    UndoRing.Record(ViewBitmap()->image());
    WorkingPicture.Assign(UndoRing.Slots[UndoRing.CurrentSlot]);
}

void PictureCommands::RestartUndoRing()
{
    UndoRing.Restart(ViewBitmap()->image());
    WorkingPicture.Assign(UndoRing.Slots[UndoRing.CurrentSlot]);
}

void PictureCommands::RestartUndoRingKeepingEdits(int added)
{
    const int edits = UndoRing.EditCount;
    RestartUndoRing();
    UndoRing.EditCount = std::max(UndoRing.EditCount, edits + added);
}

void PictureCommands::DeleteImageMemory() { UndoRing.DeleteImageMemory(); }

void PictureCommands::ImgBar_UndoClick() { ShowUndoState(UndoRing.Undo()); }

void PictureCommands::ImgBar_RedoClick() { ShowUndoState(UndoRing.Redo()); }

void PictureCommands::ShowUndoState(const QImage& state)
{
    if (state.isNull())
        return;
    ViewBitmap()->Assign(state);
    WorkingPicture.Assign(state);
    form.Image1->move(UndoRing.UndoViewLeft, UndoRing.UndoViewTop);
}

// ---- Snapshot ----

void PictureCommands::CaptureImage_BtnClick()
{
    // A playing video is snapped as the live picture is: the frame the view shows.
    if (!form.IsConnected && !form.IsPlaying)
        return;
    SnapshotFromButton = true;
    struct ResetFlag {
        bool& flag;
        ~ResetFlag() { flag = false; }
    } reset{SnapshotFromButton};
    SnapShotImageCom();
}

void PictureCommands::SnapShotImageCom()
{
    // The editor's preview belongs to the picture the snapshot replaces.
    form.Editor().RemovePreview();
    TBitmap* picture = ViewBitmap();
    const int combined = form.CompareBar().SnapCombineFlag();
    const int compareMode = form.CompareBar().CompareMode();
    const bool taken = SnapshotSource ? SnapshotSource(picture, combined, compareMode)
                                      : MainVideoCamera->VideoSnapShot(picture, combined, compareMode);
    if (!taken) {
        askUser(MessgeBoxData.CannotSnapShot_MsgBox, MessgeBoxData.ErrorTitle_MsgBox, TMessageBoxDlg::IconError, 0);
        return;
    }
    CaptureImageCom();
}

void PictureCommands::CaptureImageCom()
{
    bool saved = false;
    const bool autoSave = form.AutoSave->Checked() && SnapshotFromButton;
    if (autoSave) {
        // A snapshot that could not be written is still a snapshot: the error is shown and the
        // picture stays in the view as unsaved, so nothing the user took is lost.
        try {
            saved = Save_ImageFile(ViewBitmap());
        } catch (...) {
            ui::showException(std::current_exception());
        }
    }
    form.Image1->SetAutoSize(false);
    form.Image1->SetStretch(true);
    Initial_Image1Parameter();
    form.Image1->SetHint(QString());
    RestartUndoRing();
    form.Imageprocess_CopyTemp();
    form.ImaProToolBtn_Reset();
    if (!saved)
        UndoRing.EditCount = 2;
    ShowViewPictureOrLogo();
    if (form.LargeViewMode) {
        if (!form.ImageViewWindowShowing()) {
            form.ShowImageViewWindow();
        } else {
            form.RefreshImage();
            form.ShowImageViewWindow();  // to the front, with the focus
        }
    }
}

// ---- Saving ----

bool PictureCommands::Save_ImageFile(TBitmap* picture) { return SavePicture(picture, picture == ViewBitmap()); }

bool PictureCommands::SavePicturePart(TBitmap* part) { return SavePicture(part, false); }

// Names and writes a picture, refreshing its library tab. Only the shown picture takes the
// saved file's name and counts as saved from then on; a part of it leaves it as it was.
bool PictureCommands::SavePicture(TBitmap* picture, bool shown)
{
    // A frame or a paste the editor shows is no part of the picture, and the saved picture
    // becomes the clean copy that undo and every later preview start from.
    if (shown)
        form.Editor().RemovePreview();
    const QString bmpFolder = LibraryFolders[0];
    const QString jpgFolder = LibraryFolders[1];
    int horizontal = 0;
    int vertical = 0;
    const bool measured = DrawState.WorkingItem.SavingImage;
    if (measured)
        form.ActiveRulerScaleValues(horizontal, vertical);
    const PictureSaveNames names =
        PictureSaveName(ui::now(), form.PageControl1->ActivePageIndex(), measured, horizontal, vertical);
    TSavePictureDialog& dialog = form.SavePictureDialog1;
    if (names.filterIndex != 0) {
        dialog.FilterIndex = names.filterIndex;
        dialog.InitialDir = names.filterIndex == 1 ? bmpFolder : jpgFolder;
        dialog.FileName = names.dialogStem();
    }
    if (names.showJpgTab) {
        form.PageControl1->SetActivePage(form.TabSheet2);
        form.FileList(1);
    }
    const QString bmpStem = bmpFolder + "/" + names.bmpStem;
    const QString jpgStem = jpgFolder + "/" + names.jpgStem;

    if (form.AutoSave->Checked() && SnapshotFromButton) {
        if (dialog.FilterIndex == 1) {
            const QString path = firstFreeName(bmpStem, ".bmp");
            MainVideoCamera->SaveBmpFile(path, picture);
            SavedAs(1, path, shown);
        } else if (dialog.FilterIndex == 2) {
            const QString path = firstFreeName(jpgStem, ".jpg");
            MainVideoCamera->SaveJpgFile(path, picture);
            SavedAs(2, path, shown);
        } else {
            return false;
        }
    } else {
        if (!dialog.Execute(&form))
            return false;
        const QString chosen = dialog.FileName;
        const QString extension = QFileInfo(chosen).suffix().toUpper();
        // A type switched without switching the folder would put the picture among the other
        // type's; it goes to its own folder under the prepared name instead.
        if (extension == "JPG") {
            const QString path = chosen.contains(QStringLiteral("DATA/Image/Bmp")) ? jpgStem + ".jpg" : chosen;
            MainVideoCamera->SaveJpgFile(path, picture);
            SavedAs(2, path, shown);
        } else if (extension == "BMP") {
            const QString path = chosen.contains(QStringLiteral("DATA/Image/Jpg")) ? bmpStem + ".bmp" : chosen;
            MainVideoCamera->SaveBmpFile(path, picture);
            SavedAs(1, path, shown);
        } else {
            return false;
        }
    }
    if (shown)
        RestartUndoRing();
    return true;
}

// The saved file's library tab comes to the front, and the shown picture is that file's
// from now on when it was the one saved.
void PictureCommands::SavedAs(int filterIndex, const QString& path, bool shown)
{
    const bool bmp = filterIndex == 1;
    if (shown)
        form.Image1->SetHint(path);
    form.Library().MarkSaved(bmp ? 0 : 1, path);
    form.PageControl1->SetActivePage(bmp ? form.TabSheet1 : form.TabSheet2);
    form.FileList(bmp ? 0 : 1);
}

void PictureCommands::SaveImage_BtnClick()
{
    if (form.ImageProcessToolBarVisible()) {
        if (ImageProcessed)
            form.CopyToProcessSource();
        ImageProcessed = false;
        form.ImaProToolBtn_Reset();
    }
    Save_ImageFile(ViewBitmap());
}

void PictureCommands::SavePictureDialog1TypeChange()
{
    const int filterIndex = form.SavePictureDialog1.FilterIndex;
    if (filterIndex == 2)
        form.PageControl1->SetActivePageIndex(1);
    else if (filterIndex == 1)
        form.PageControl1->SetActivePageIndex(0);
}

void PictureCommands::OfferToSaveModifiedPicture()
{
    if (UndoRing.EditCount > 1 || ImageProcessed) {
        if (askUser(MessgeBoxData.WhetherSaveImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                    TMessageBoxDlg::IconQuestion, 1) == 1)
            Save_ImageFile(ViewBitmap());
    }
}

void PictureCommands::WhetherSaveImageMessage()
{
    if (!form.LargeViewMode || form.ImageViewWindowShowing()) {
        if (!ViewBitmap()->Empty())
            OfferToSaveModifiedPicture();
    }
    if (form.LargeViewMode && form.ImageViewWindowShowing())
        form.ExitProcessMode();
}

// ---- Opening ----

void PictureCommands::OpenFileClick()
{
    if (form.LargeViewMode && form.PageControl1->ActivePageIndex() == 2)
        form.PageControl1->SetActivePage(form.TabSheet2);
    const int tab = form.PageControl1->ActivePageIndex();
    if (tab == 0 || tab == 1) {
        OfferToSaveModifiedPicture();
        TOpenPictureDialog& dialog = form.OpenPictureDialog1;
        dialog.FilterIndex = tab + 1;
        dialog.FileName = QString();
        dialog.InitialDir = DataRootDir + (tab == 0 ? "DATA/Image/Bmp/" : "DATA/Image/Jpg/");
        if (!dialog.Execute(&form))
            return;
        if (dialog.FilterIndex == 1)
            OpenBmpFileCom(dialog.FileName);
        else if (dialog.FilterIndex == 2)
            OpenJpgFileCom(dialog.FileName);
    } else if (tab == 2) {
        form.OpenDialog1.FileName = QString();
        form.OpenDialog1.InitialDir = DataRootDir + "DATA/Video";
        if (form.OpenDialog1.Execute(&form))
            form.PlayerVideoCom(form.OpenDialog1.FileName);
    }
}

// Decoded aside first: a file that does not read leaves the view as it was.
void PictureCommands::OpenBmpFileCom(const QString& file)
{
    TBitmap loaded;
    loaded.LoadFromFile(file);
    ShowOpenedPicture(loaded, file);
}

void PictureCommands::OpenJpgFileCom(const QString& file)
{
    TJPEGImage jpeg;
    jpeg.LoadFromFile(file);
    TBitmap loaded;
    loaded.Assign(jpeg.image());
    ShowOpenedPicture(loaded, file);
}

void PictureCommands::ShowOpenedPicture(TBitmap& loaded, const QString& file)
{
    loaded.SetPixelFormat(pf24bit);
    ViewBitmap()->Assign(loaded);
    WorkingPicture.Assign(loaded);
    form.Image1->SetAutoSize(false);
    form.Image1->SetStretch(true);
    form.Image1->SetHint(file);
    Initial_And_Reset_ImageList();
    ImageProcessed = false;
}

void PictureCommands::Initial_And_Reset_ImageList()
{
    Initial_Image1Parameter();
    RestartUndoRing();
    form.Imageprocess_CopyTemp();
    form.ImaProToolBtn_Reset();
    ui::Clipboard::Clear();
    ShowViewPictureOrLogo();
}

// ---- Printing and deleting ----

void PictureCommands::PrintImageCom()
{
    if (!form.PrintDialog1.Execute(&form))
        return;
    form.Editor().RemovePreview();
    // Printed from a copy in memory: nothing is left behind in whatever folder is current.
    const QImage copy = ViewBitmap()->image().copy();
    TPrinter* printer = Printer();
    printer->BeginDoc();
    printer->StretchDraw(PrintRectangle(copy.size()), copy);
    printer->EndDoc();
}

void PictureCommands::DeleteImage()
{
    const QString path = form.Image1->Hint();
    if (askUser(MessgeBoxData.WhetherDeleteImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                TMessageBoxDlg::IconInfo, 1) != 1)
        return;
    if (!path.isEmpty())
        MainVideoCamera->DeleteFileA(path, true);
    ClearViewPicture();
    form.ExitImageEdit();
    form.ExitImageProcess();
    form.FileList(0);
    form.FileList(1);
}

void PictureCommands::ClearViewPicture()
{
    ImageProcessed = false;
    UndoRing.EditCount = 1;
    form.Image1->Picture()->Assign(nullptr);
    form.Image1->SetHint(QString());
    form.Image1->update();
    ShowViewPictureOrLogo();
}

// ---- Setting menu: JPEG quality and automatic saving ----

void PictureCommands::SetJpegQuality(TTntMenuItem* item, int quality)
{
    if (item->Checked())
        return;
    MainVideoCamera->SetCompressionQ(quality);
    for (TTntMenuItem* other : {form.NHeight_Q, form.NMiddle_Q, form.NLow_Q})
        other->SetChecked(other == item);
}

void PictureCommands::AutoSaveClick() { form.AutoSave->SetChecked(!form.AutoSave->Checked()); }
