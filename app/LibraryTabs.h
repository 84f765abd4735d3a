// The library under the main window: three tabs (BMP, JPG, AVI) of five thumbnails each,
// paged, with the commands of their popup menu, the folder buttons and the Tool menu.
#pragma once

#include "platform/ui/TUpDown.h"

#include <QImage>
#include <QString>

#include <array>

class TMainForm;
class TTntImage;

// The state of one library tab.
struct FileListDate {
    static constexpr int PageSize = 5;

    int PageCount = 0;      // index of the last page: 0 for an empty folder
    int RemainderCount = 0; // (files - 1) modulo 5, -1 for an empty folder
    int CurrentPage = 0;    // the page shown, from 0
    int FoundIndex = 0;     // where LastSaved stood at the last refresh that looked, -1 absent
    // The files thumbnails 1 to 5 show; a slot a refresh leaves empty keeps its last value.
    std::array<QString, PageSize> PageFiles;
    QString LastSaved;      // the tab's file saved or recorded last
    bool JustSaved = false; // the next refresh turns to LastSaved's page
};

// The thumbnail's picture: `source` squeezed whole into the 128 x 96 cell, smoothly, whatever
// its own proportions.
QImage ScaleViewImage(const QImage& source);

class LibraryTabs {
public:
    explicit LibraryTabs(TMainForm& form);

    static constexpr int TabCount = 3;

    // Tab 0 BMP, 1 JPG, 2 AVI.
    const FileListDate& ListDate(int tab) const { return lists_.at(tab); }
    // A picture saved or a video recorded into the tab's folder: its next refresh shows the
    // page that holds it.
    void MarkSaved(int tab, const QString& path);

    // Refreshes tab 0 (BMP), 1 (JPG) or 2 (AVI).
    void FileList(int tab);
    // Sizes thumbnail `image` to the cell and centres it in its frame.
    static void Initial_Bar_Image1Rotate(QWidget* image, const QWidget* frame);
    // The page counter of the tab in front: "001/003" for the first of three pages.
    void ShowPageCounter();

    void PageControl1Change();
    void UpDownClick(int tab, TUDBtnType button);
    void ThumbnailDblClick(int tab, int slot);
    void ThumbnailContextPopup(int tab, int slot);
    void OpenFile1Click();
    void DeleteFile1Click();
    // Shows the folder dialog for the tab's folder.
    void ListPathBtnClick(int tab);
    // The folder dialog's OK: the tab PathDialogKind names ("Bmp", "Jpg" or "Avi", exactly)
    // takes `folder` and is listed again. An empty path or one that is no existing folder
    // keeps the tab's folder, which would otherwise be saved pointing at nothing.
    void FolderChosen(const QString& folder);
    // Opens the tab's folder in the desktop's file browser.
    void OpenDirectorClick(int tab);
    void RestoreDefaultPathClick();

private:
    TTntImage* Thumbnail(int tab, int slot) const;
    QWidget* Frame(int tab, int slot) const;
    // The picture thumbnail `slot` of `tab` shows for `path`: the placeholder cell when the
    // file gives none.
    QImage ThumbnailPicture(int tab, const QString& path) const;
    QImage VideoThumbnail(const QString& path) const;
    bool IsBeingRecorded(const QString& path) const;
    // Loads the library file into the view picture; a file that does not read leaves the view,
    // its hint and the undo ring as they were and raises the error.
    void OpenIntoView(int tab, const QString& path);

    TMainForm& form;
    std::array<FileListDate, TabCount> lists_;
};
