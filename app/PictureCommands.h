// The view picture and the commands around it: the snapshot, saving with its file names,
// opening, printing and deleting, the undo ring and the picture settings of the Setting menu.
// The main window's handlers of these commands forward here; the picture's state is this
// object's own, and what other features read of it goes through the accessors.
#pragma once

#include "app/ViewPicture.h"

#include "platform/ui/TBitmap.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TMainForm;
class TTntMenuItem;

// The name a picture is saved under, before the folder and extension are chosen. A measured
// picture carries the active scale's field of view ("v<vertical>h<horizontal>_" and a
// two-digit year); any other is "Bmp_" or "Jpg_" with the four-digit year. The save dialog
// starts on the type of the library tab in front: BMP for the first, JPG for the other two.
// A snapshot saved from the AVI tab brings the JPG tab to the front.
struct PictureSaveNames {
    QString bmpStem; // the file name without extension for a BMP
    QString jpgStem;
    int filterIndex = 0; // 1 BMP, 2 JPG; 0 for a tab that is none of the three
    bool showJpgTab = false;
    QString dialogStem() const { return filterIndex == 1 ? bmpStem : jpgStem; }
};
PictureSaveNames PictureSaveName(const QDateTime& moment, int tab, bool measured, int horizontal, int vertical);

class PictureCommands {
public:
    explicit PictureCommands(TMainForm& form);

    // Where snapshots come from; unset, the camera view takes them. Tests supply pictures.
    using SnapshotSourceFn = std::function<bool(TBitmap* picture, int kind, int mode)>;
    void setSnapshotSource(SnapshotSourceFn source) { SnapshotSource = std::move(source); }

    // What the other features read.
    int editCount() const { return UndoRing.EditCount; }
    bool imageProcessed() const { return ImageProcessed; }
    // The filters mark the view picture as changed by a filter.
    void setImageProcessed(bool processed) { ImageProcessed = processed; }
    bool canUndo() const { return UndoRing.CanUndo(); }
    bool canRedo() const { return UndoRing.CanRedo(); }
    bool snapshotFromButton() const { return SnapshotFromButton; }
    const TBitmap& workingPicture() const { return WorkingPicture; }
    // A filter's result is what the editor starts from.
    void setWorkingPicture(const TBitmap& picture) { WorkingPicture.Assign(picture); }
    // The editor records its steps and places the view through the ring.
    TUndoRing& undoRing() { return UndoRing; }
    // The editor's zoom steps and 1:1 command change the scale the fit set.
    TViewZoom& viewZoom() { return Zoom; }
    const TViewZoom& viewZoom() const { return Zoom; }

    void Initial_Image1Parameter();
    void UndoRedoRecrod();
    void RestartUndoRing();
    // The same, the picture's changes not saved yet still counted, `added` more with them.
    void RestartUndoRingKeepingEdits(int added);
    void DeleteImageMemory();
    void ImgBar_UndoClick();
    void ImgBar_RedoClick();

    void CaptureImage_BtnClick();
    void SnapShotImageCom();
    void CaptureImageCom();
    // Names and saves a picture. The shown picture then names the file and counts as saved;
    // any other (a measured picture the camera view rendered) is saved as SavePicturePart does.
    bool Save_ImageFile(TBitmap* picture);
    // Saves a part of the shown picture (the editor's selection) as Save_ImageFile does, with
    // its dialog, names and library refresh, but leaves the shown picture's name, edit count
    // and undo steps alone: the part is not what is shown.
    bool SavePicturePart(TBitmap* part);
    void SaveImage_BtnClick();
    void SavePictureDialog1TypeChange();
    void OpenFileClick();
    void OpenBmpFileCom(const QString& file);
    void OpenJpgFileCom(const QString& file);
    void Initial_And_Reset_ImageList();
    void PrintImageCom();
    void DeleteImage();
    // Empties the view picture and its hint, leaving nothing unsaved.
    void ClearViewPicture();
    void AutoSaveClick();
    // The JPEG quality item chosen from the Setting menu.
    void SetJpegQuality(TTntMenuItem* item, int quality);
    void WhetherSaveImageMessage();
    // Asks the save question for a modified picture and saves it on OK.
    void OfferToSaveModifiedPicture();

    // The view picture where there is one, the logo where there is none.
    void ShowViewPictureOrLogo();

private:
    TBitmap* ViewBitmap();
    // The view shows a state the undo ring gave back; a null one (nothing to go back or
    // forward to) changes nothing.
    void ShowUndoState(const QImage& state);
    // The view shows a picture read from file, which the view's hint then names.
    void ShowOpenedPicture(TBitmap& loaded, const QString& file);
    bool SavePicture(TBitmap* picture, bool shown);
    void SavedAs(int filterIndex, const QString& path, bool shown);

    TMainForm& form;
    SnapshotSourceFn SnapshotSource;
    TBitmap WorkingPicture; // the picture without any preview drawn over it
    TViewZoom Zoom;
    TUndoRing UndoRing;
    bool ImageProcessed = false;
    bool SnapshotFromButton = false;
};
