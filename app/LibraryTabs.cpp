/*
 * Fills three tabs of five thumbnails from the files in LibraryFolders and carries out the
 * commands given on them. FileList is the centre: paging, tab changes, deletion and folder changes
 * lead to it, and it rereads the folder, settles the page and refills the five slots. MarkSaved
 * only leaves a request that the tab's next FileList answers. The popup commands work from
 * CommonData, so ThumbnailContextPopup has to run before OpenFile1Click or DeleteFile1Click. A
 * slot's hint carries its file's path and is empty when the slot shows no file.
 */
#include "LibraryTabs.h"

#include "FileLibrary.h"
#include "Globalvar.h"
#include "MainForm.h"
#include "MessageBox.h"
#include "SelectImageDirector.h"

#include "camera/VideoCameraDS.h"
#include "platform/system/ShellOpen.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TBevel.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntPageControl.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

const char* const Extensions[LibraryTabs::TabCount] = {"bmp", "jpg", "avi"};
const char* const PathDialogKinds[LibraryTabs::TabCount] = {"Bmp", "Jpg", "Avi"};
// The frame of a video its thumbnail shows: past the first few, which are often dark.
constexpr unsigned VideoThumbnailFrame = 8;

bool samePath(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // Two empty paths do not count as the same file, so a view without a hint never matches.
    // Cleaning makes "a//b.bmp" equal to "a/b.bmp".
    return !a.isEmpty() && !b.isEmpty() && QString::compare(QDir::cleanPath(a), QDir::cleanPath(b), cs) == 0;
}

// Where `path` stands in the list: the exact name first, for Linux keeps a.jpg and A.jpg
// apart, else the first name that differs in case only; -1 when absent.
int positionOf(const QStringList& files, const QString& path)
{
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 0; i < files.size(); ++i)
            if (samePath(files[i], path, cs))
                return i;
    return -1;
}

QImage loadBitmapFile(const QString& path)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    return bitmap.image();
}

} // namespace

QImage ScaleViewImage(const QImage& source)
{
    if (source.isNull())
        return PlaceholderThumbnail().convertToFormat(QImage::Format_BGR888);
    // The proportions are given up to fill the cell: 1600 x 1200 and 1600 x 900 both become 128 x
    // 96. The result has the same pixel format as the placeholder.
    return source.convertToFormat(QImage::Format_RGB32)
        .scaled(ThumbnailWidth, ThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

LibraryTabs::LibraryTabs(TMainForm& form) : form(form) {}

TTntImage* LibraryTabs::Thumbnail(int tab, int slot) const
{
    // The order of this table is the tab numbering. Neither index is checked here, so callers must
    // pass tab 0 to 2 and slot 0 to 4.
    const std::array<TTntImage*, 5>* images[TabCount] = {&form.Bmp_Image, &form.Jpg_Image, &form.Avi_Image};
    return (*images[tab])[slot];
}

QWidget* LibraryTabs::Frame(int tab, int slot) const
{
    const std::array<TBevel*, 5>* frames[TabCount] = {&form.Bmp_Bevel, &form.Jpg_Bevel, &form.Avi_Bevel};
    return (*frames[tab])[slot];
}

void LibraryTabs::MarkSaved(int tab, const QString& path)
{
    // Nothing is listed yet; a tab outside 0 to 2 makes at() throw.
    FileListDate& list = lists_.at(tab);
    list.LastSaved = path;
    list.JustSaved = true;
}

// ---- The refresh ----

void LibraryTabs::FileList(int tab)
{
    if (tab < 0 || tab >= TabCount)
        return;
    const QStringList files = FindFiles(LibraryFolders[tab], QString::fromLatin1(Extensions[tab]));
    const int count = int(files.size());
    FileListDate& list = lists_[tab];
    if (list.JustSaved) {
        // File 7 of the list gives page 7 / 5 = 1, where it stands in slot 2. The flag is cleared
        // below, so later refreshes leave the user's paging alone.
        list.FoundIndex = positionOf(files, list.LastSaved);
        list.CurrentPage = list.FoundIndex / FileListDate::PageSize; // absent: page 0
        TUpDown* const upDowns[TabCount] = {form.ListBmp_UpDown, form.ListJpg_UpDown, form.ListAvi_UpDown};
        upDowns[tab]->SetPosition(list.CurrentPage);
        list.JustSaved = false;
    }
    // Both truncate toward zero: an empty folder has page 0 and remainder -1.
    list.PageCount = (count - 1) / FileListDate::PageSize;
    list.RemainderCount = (count - 1) % FileListDate::PageSize;
    // Files may have gone since the last refresh. With six files and page 1 shown, deleting one
    // leaves PageCount (5 - 1) / 5 = 0, and the tab falls back to page 0.
    if (list.CurrentPage > list.PageCount)
        list.CurrentPage = list.PageCount;

    for (int k = 0; k < FileListDate::PageSize; ++k) {
        const int i = FileListDate::PageSize * list.CurrentPage + k;
        TTntImage* image = Thumbnail(tab, k);
        // The slots past the last file are emptied. Clearing the hint matters most: PageFiles
        // keeps its old path here, and ThumbnailDblClick tells an empty slot by the hint alone.
        if (i >= count) {
            image->Picture()->Assign(nullptr);
            image->update();
            image->SetHint(QString());
            image->SetPopupMenu(nullptr);
            continue;
        }
        const QString& path = files[i];
        image->Picture()->Bitmap()->Assign(ThumbnailPicture(tab, path));
        // Only the picture tabs are sized and centred again; a video thumbnail keeps its place.
        if (tab != 2)
            Initial_Bar_Image1Rotate(image, Frame(tab, k));
        list.PageFiles[k] = path;
        image->SetHint(path);
        image->update();
        image->SetPopupMenu(form.PopupMenu_ListView);
    }
}

QImage LibraryTabs::ThumbnailPicture(int tab, const QString& path) const
{
    // A file that does not read still fills its slot, so that it can be seen and deleted,
    // and the rest of the page is still shown.
    try {
        if (tab == 0)
            return ScaleViewImage(loadBitmapFile(path));
        if (tab == 1)
            return ScaleViewImage(ui::jpeg::loadScaled(path, QSize(ThumbnailWidth, ThumbnailHeight)));
        return VideoThumbnail(path);
    } catch (const std::exception&) {
        return PlaceholderThumbnail().convertToFormat(QImage::Format_BGR888);
    }
}

QImage LibraryTabs::VideoThumbnail(const QString& path) const
{
    // The file being recorded is not read while it is written.
    if (!IsBeingRecorded(path) && MainVideoCamera) {
        // The camera object also reads frames out of saved files, so without one every video gets
        // the recording picture. A call that succeeds but yields an empty frame is treated as a
        // failure.
        TBitmap frame;
        if (MainVideoCamera->GetAviFrame(path, &frame, VideoThumbnailFrame) && !frame.Empty())
            return ScaleViewImage(frame.image());
    }
    // Too short, still being recorded or unreadable: the recording picture, as it is.
    return loadBitmapFile(ui::programFolder() + "/Bitmap/ShowMap/Recording.bmp");
}

bool LibraryTabs::IsBeingRecorded(const QString& path) const
{
    // The recording is known only as tab 2's LastSaved, so this depends on MarkSaved having been
    // given the path of the file being written.
    return form.IsRecording && samePath(path, lists_[2].LastSaved);
}

void LibraryTabs::Initial_Bar_Image1Rotate(QWidget* image, const QWidget* frame)
{
    image->resize(ThumbnailWidth, ThumbnailHeight);
    // Half the spare space goes on each side: a frame 138 wide at x = 10 puts the image at 10 + 10
    // / 2 = 15.
    image->move(frame->x() + std::abs(frame->width() - ThumbnailWidth) / 2,
                frame->y() + std::abs(frame->height() - ThumbnailHeight) / 2);
}

void LibraryTabs::ShowPageCounter()
{
    const int tab = form.PageControl1->ActivePageIndex();
    if (tab < 0 || tab >= TabCount)
        return;
    char text[32];
    // Pages count from 0 inside and from 1 on the label, so an empty folder reads "001/001".
    std::snprintf(text, sizeof text, "%3.3d/%3.3d", lists_[tab].CurrentPage + 1, lists_[tab].PageCount + 1);
    TTntLabel* const labels[TabCount] = {form.BmpNum_Label, form.JpgNum_Label, form.AviNum_Label};
    TTntLabel* label = labels[tab];
    // An unchanged text is not set again, so this can be called repeatedly at little cost.
    if (label->Caption() != QLatin1String(text))
        label->SetCaption(QString::fromLatin1(text));
}

// ---- Tabs and paging ----

void LibraryTabs::PageControl1Change()
{
    const int tab = form.PageControl1->ActivePageIndex();
    if (tab < 0 || tab >= TabCount)
        return;
    FileList(tab);
    // The save dialog's file type follows the picture tab in front; the video tab leaves the last
    // choice standing.
    if (tab == 0)
        form.SavePictureDialog1.FilterIndex = 1;
    else if (tab == 1)
        form.SavePictureDialog1.FilterIndex = 2;
}

void LibraryTabs::UpDownClick(int tab, TUDBtnType button)
{
    if (form.PageControl1->ActivePageIndex() != tab)
        return;
    FileListDate& list = lists_.at(tab);
    // PageCount comes from the last refresh, and FileList limits the page again after rereading
    // the folder. At either end the click does nothing, not even a refresh.
    if (button == btPrev && list.CurrentPage > 0)
        --list.CurrentPage;
    else if (button == btNext && list.CurrentPage < list.PageCount)
        ++list.CurrentPage;
    else
        return;
    FileList(tab);
}

// ---- Opening and deleting from a thumbnail ----

void LibraryTabs::ThumbnailDblClick(int tab, int slot)
{
    if (Thumbnail(tab, slot)->Hint().isEmpty())
        return;
    const QString path = lists_.at(tab).PageFiles.at(slot);
    if (tab == 2) {
        form.PlayerVideoCom(path);
        return;
    }
    // The offer comes first because opening replaces the picture in the view.
    form.Pictures().OfferToSaveModifiedPicture();
    OpenIntoView(tab, path);
}

void LibraryTabs::OpenIntoView(int tab, const QString& path)
{
    if (tab == 1)
        form.OpenJpgFileCom(path);
    else
        form.OpenBmpFileCom(path);
}

void LibraryTabs::ThumbnailContextPopup(int tab, int slot)
{
    TTntImage* image = Thumbnail(tab, slot);
    CommonData.PopupFile = image->Hint();
    CommonData.PopupTab = form.PageControl1->ActivePageIndex();
    // Picture thumbnails are copied for OpenFile1Click, which refuses to open when the copy is
    // empty. Videos need none, as they go straight to the player.
    if (CommonData.PopupTab != 2 && CommonData.PopupThumbnail) {
        if (image->Picture()->HasBitmap())
            CommonData.PopupThumbnail->Assign(*image->Picture()->Bitmap());
        else
            CommonData.PopupThumbnail->Assign(QImage());
    }
}

void LibraryTabs::OpenFile1Click()
{
    if (CommonData.PopupTab == 2) {
        form.PlayerVideoCom(CommonData.PopupFile);
        return;
    }
    if (!CommonData.PopupThumbnail || CommonData.PopupThumbnail->Empty())
        return;
    form.Pictures().OfferToSaveModifiedPicture();
    OpenIntoView(CommonData.PopupTab, CommonData.PopupFile);
}

void LibraryTabs::DeleteFile1Click()
{
    // The tab and file are copied to locals because PopupFile is cleared after the deletion, while
    // both are still needed to check the view and refresh the list.
    const int tab = CommonData.PopupTab;
    // Playback ends before the question is asked, whichever video is playing and whatever the
    // answer.
    if (tab == 2 && form.IsPlaying)
        form.ExitMediaPlayer();
    bool deleted = false;
    QString file = CommonData.PopupFile;
    // The file being recorded stays: in the trash it would go on growing unseen.
    if (!file.isEmpty() && !(tab == 2 && IsBeingRecorded(file))) {
        if (MessageBoxDlg &&
            MessageBoxDlg->ShowMessageBox(MessgeBoxData.WhetherDeleteImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                                          TMessageBoxDlg::IconInfo, 1) == 1) {
            deleted = MainVideoCamera->DeleteFileA(file, true);
            CommonData.PopupFile.clear();
        }
    }
    // The view picture goes only when it is the deleted file; another, maybe edited, stays.
    if (deleted && (tab == 0 || tab == 1) && samePath(form.Image1->Hint(), file)) {
        form.Pictures().ClearViewPicture();
        form.ExitImageEdit();
        form.ExitImageProcess();
    }
    // The list is refreshed even when nothing was deleted, which also picks up changes made
    // outside the program.
    FileList(tab);
}

// ---- Folders ----

void LibraryTabs::ListPathBtnClick(int tab)
{
    // The kind must be set before the dialog runs, since FolderChosen finds the tab by it.
    PathDialogKind = QString::fromLatin1(PathDialogKinds[tab]);
    if (SelectImageDirectorDlg)
        SelectImageDirectorDlg->ShowModal();
}

void LibraryTabs::FolderChosen(const QString& folder)
{
    for (int tab = 0; tab < TabCount; ++tab) {
        if (PathDialogKind != QLatin1String(PathDialogKinds[tab]))
            continue;
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        LibraryFolders[tab] = folder;
        FileList(tab);
        return;
    }
}

void LibraryTabs::OpenDirectorClick(int tab) { sys::ShellOpen(LibraryFolders[tab]); }

void LibraryTabs::RestoreDefaultPathClick()
{
    // The settings calls come first because FileList reads LibraryFolders afresh at each call.
    form.SysInfoDefaultGet();
    form.SysInfoUserSet();
    for (int tab = 0; tab < TabCount; ++tab)
        FileList(tab);
}
