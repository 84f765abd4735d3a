// The view picture and the commands around it: snapshot, saving with its file names, opening,
// printing and deleting, the File menu and the picture settings of the Setting menu.

#include "MainForm.h"

#include "Globalvar.h"
#include "MessageBox.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Clock.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"

#include <QFileInfo>

namespace {

const QString PictureFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg");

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

void TMainForm::CreateFileMenu()
{
    File = new TTntMenuItem(this);
    File->SetName("File");
    MainMenu1->Add(File);
    AddMenuItems(File, {{&OpenFile, "OpenFile", &TMainForm::OpenFileClick},
                        {&SaveFile, "SaveFile", &TMainForm::SaveFileClick},
                        {&N1, "N1", nullptr},
                        {&PrintSet, "PrintSet", &TMainForm::PrintSetClick},
                        {&PrintImage, "PrintImage", &TMainForm::PrintImageClick},
                        {&N2, "N2", nullptr},
                        {&Exit, "Exit", nullptr}});
    N1->SetCaption("-");
    N2->SetCaption("-");
    OpenFile->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveFile->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PrintImage->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    SavePictureDialog1.Filter = PictureFilter;
    SavePictureDialog1.DefaultExt = ".bmp";
    SavePictureDialog1.OnTypeChange = [this] { SavePictureDialog1TypeChange(); };
    OpenPictureDialog1.Filter = PictureFilter;
    OpenDialog1.Filter = QStringLiteral("Audio Video Interleave  (*.avi)|*.avi");
}

void TMainForm::CreatePictureSettingItems()
{
    // The camera's items open the Setting menu; these come after them.
    TTntMenuItem* settingMenu = nullptr;
    for (int i = 0; i < MainMenu1->Count() && !settingMenu; ++i)
        if (MainMenu1->Items(i)->Name() == QLatin1String("Setting"))
            settingMenu = MainMenu1->Items(i);
    if (!settingMenu) {
        settingMenu = new TTntMenuItem(this);
        settingMenu->SetName("Setting");
        MainMenu1->Add(settingMenu);
    }
    AddMenuItems(settingMenu, {{&JPG_Quality, "JPG_Quality", nullptr}});
    AddMenuItems(JPG_Quality, {{&NHeight_Q, "NHeight_Q", &TMainForm::NHeight_QClick},
                               {&NMiddle_Q, "NMiddle_Q", &TMainForm::NMiddle_QClick},
                               {&NLow_Q, "NLow_Q", &TMainForm::NLow_QClick}});
    // Matches the view's own starting quality of 90; the choice is not kept between runs.
    NMiddle_Q->SetChecked(true);
    AddMenuItems(settingMenu, {{&AutoSave, "AutoSave", &TMainForm::AutoSaveClick}});
}

void TMainForm::CreateViewPicture()
{
    Image1 = new TTntImage(this, Panel1);
    Image1->SetName("Image1");
    Image1->SetBounds(0, 0, Panel1->width(), Panel1->height());
    Image1->SetAutoSize(false);
    Image1->SetStretch(true);
    // The hint carries the picture's file, not a tip for the user.
    Image1->SetShowHint(false);
    Image1->hide();

    connect(CaptureImage_Btn, &QPushButton::clicked, this, [this] { CaptureImage_BtnClick(); });
    connect(SaveImage_Btn, &QPushButton::clicked, this, [this] { SaveImage_BtnClick(); });
    connect(DelViewVideo_Btn, &QPushButton::clicked, this, [this] { DelViewVideo_BtnClick(); });
    connect(PrinterImage_Btn, &QPushButton::clicked, this, [this] { PrinterImage_BtnClick(); });
}

TBitmap* TMainForm::ViewBitmap() { return Image1->Picture()->Bitmap(); }

void TMainForm::ShowViewPictureOrLogo()
{
    const bool empty = ViewBitmap()->Empty();
    Image1->setVisible(!empty);
    LogoImage_RW->setVisible(empty);
}

// ---- The fit and the undo ring ----

void TMainForm::Initial_Image1Parameter()
{
    const QRect fitted = FitViewPicture(QSize(ViewBitmap()->Width(), ViewBitmap()->Height()),
                                        QSize(Panel1->width(), Panel1->height()));
    Image1->SetBounds(fitted.x(), fitted.y(), fitted.width(), fitted.height());
    FittedWidth = float(fitted.width());
    FittedHeight = float(fitted.height());
    ZoomDivisor = 1.0f;
    Panel1->update();
}

void TMainForm::UndoRedoRecrod()
{
    UndoRing.Record(ViewBitmap()->image());
    WorkingPicture.Assign(UndoRing.Slots[UndoRing.CurrentSlot]);
}

void TMainForm::RestartUndoRing()
{
    UndoRing.Restart(ViewBitmap()->image());
    WorkingPicture.Assign(UndoRing.Slots[UndoRing.CurrentSlot]);
}

void TMainForm::DeleteImageMemory() { UndoRing.DeleteImageMemory(); }

void TMainForm::ImgBar_UndoClick() { ShowUndoState(UndoRing.Undo()); }

void TMainForm::ImgBar_RedoClick() { ShowUndoState(UndoRing.Redo()); }

void TMainForm::ShowUndoState(const QImage& state)
{
    if (state.isNull())
        return;
    ViewBitmap()->Assign(state);
    WorkingPicture.Assign(state);
    Image1->move(UndoRing.UndoViewLeft, UndoRing.UndoViewTop);
}

// ---- Snapshot ----

void TMainForm::CaptureImage_BtnClick()
{
    if (!IsConnected)
        return;
    SnapshotFromButton = true;
    struct ResetFlag {
        bool& flag;
        ~ResetFlag() { flag = false; }
    } reset{SnapshotFromButton};
    SnapShotImageCom();
}

void TMainForm::SnapShotImageCom()
{
    TBitmap* picture = ViewBitmap();
    const bool taken = SnapshotSource ? SnapshotSource(picture, SnapCombineFlag, CompareMode)
                                      : MainVideoCamera->VideoSnapShot(picture, SnapCombineFlag, CompareMode);
    if (!taken) {
        askUser(MessgeBoxData.CannotSnapShot_MsgBox, MessgeBoxData.ErrorTitle_MsgBox, TMessageBoxDlg::IconError, 0);
        return;
    }
    CaptureImageCom();
}

void TMainForm::CaptureImageCom()
{
    bool saved = false;
    const bool autoSave = AutoSave->Checked() && SnapshotFromButton;
    if (autoSave) {
        // A snapshot that could not be written is still a snapshot: the error is shown and the
        // picture stays in the view as unsaved, so nothing the user took is lost.
        try {
            saved = Save_ImageFile(ViewBitmap());
        } catch (...) {
            ui::showException(std::current_exception());
        }
    }
    Image1->SetAutoSize(false);
    Image1->SetStretch(true);
    Initial_Image1Parameter();
    Image1->SetHint(QString());
    RestartUndoRing();
    Imageprocess_CopyTemp();
    ImaProToolBtn_Reset();
    if (!saved)
        UndoRing.EditCount = 2;
    ShowViewPictureOrLogo();
    if (LargeViewMode) {
        if (!ImageViewWindowShowing())
            ShowImageViewWindow();
        else
            RefreshImage();
    }
}

// ---- Saving ----

bool TMainForm::Save_ImageFile(TBitmap* picture)
{
    const QDateTime moment = ui::now();
    const QString bmpFolder = LibraryFolders[0];
    const QString jpgFolder = LibraryFolders[1];
    const int tab = PageControl1->ActivePageIndex();
    QString bmpPath;
    QString jpgPath;
    QString name;
    if (DrawState.WorkingItem.SavingImage) {
        int horizontal = 0;
        int vertical = 0;
        ActiveRulerScaleValues(horizontal, vertical);
        const QString stem = "v" + QString::number(vertical) + "h" + QString::number(horizontal) + "_" +
                             moment.toString("yyMMddHHmmss");
        bmpPath = bmpFolder + "/" + stem + ".bmp";
        jpgPath = jpgFolder + "/" + stem + ".jpg";
        if (tab == 0) {
            SavePictureDialog1.FilterIndex = 1;
            SavePictureDialog1.InitialDir = bmpFolder;
            SavePictureDialog1.FileName = stem;
        } else if (tab == 1 || tab == 2) {
            SavePictureDialog1.FilterIndex = 2;
            SavePictureDialog1.InitialDir = jpgFolder;
            SavePictureDialog1.FileName = stem;
        }
    } else {
        const QString stamp = moment.toString("yyyyMMddHHmmss");
        bmpPath = bmpFolder + "/Bmp_" + stamp + ".bmp";
        jpgPath = jpgFolder + "/Jpg_" + stamp + ".jpg";
        if (tab == 0) {
            SavePictureDialog1.FilterIndex = 1;
            SavePictureDialog1.InitialDir = bmpFolder;
            SavePictureDialog1.FileName = "Bmp_" + stamp;
            name = bmpFolder + "/Bmp_" + stamp;
        } else if (tab == 1 || tab == 2) {
            SavePictureDialog1.FilterIndex = 2;
            SavePictureDialog1.InitialDir = jpgFolder;
            SavePictureDialog1.FileName = "Jpg_" + stamp;
            name = jpgFolder + "/Jpg_" + stamp;
            if (tab == 2) {
                PageControl1->SetActivePage(TabSheet2);
                FileList(1);
            }
        }
    }

    auto savedAsBmp = [this](const QString& path) {
        Image1->SetHint(path);
        BmpListDate.LastSaved = path;
        BmpListDate.JustSaved = true;
        PageControl1->SetActivePage(TabSheet1);
        FileList(0);
    };
    auto savedAsJpg = [this](const QString& path) {
        Image1->SetHint(path);
        JpgListDate.LastSaved = path;
        JpgListDate.JustSaved = true;
        PageControl1->SetActivePage(TabSheet2);
        FileList(1);
    };

    if (AutoSave->Checked() && SnapshotFromButton) {
        if (SavePictureDialog1.FilterIndex == 1) {
            const QString path = firstFreeName(name, ".bmp");
            MainVideoCamera->SaveBmpFile(path, picture);
            savedAsBmp(path);
        } else if (SavePictureDialog1.FilterIndex == 2) {
            const QString path = firstFreeName(name, ".jpg");
            MainVideoCamera->SaveJpgFile(path, picture);
            savedAsJpg(path);
        } else {
            return false;
        }
    } else {
        if (!SavePictureDialog1.Execute(this))
            return false;
        const QString chosen = SavePictureDialog1.FileName;
        const QString extension = QFileInfo(chosen).suffix().toUpper();
        // A type switched without switching the folder would put the picture among the other
        // type's; it goes to its own folder under the prepared name instead.
        if (extension == "JPG") {
            const QString path = chosen.contains(QStringLiteral("DATA/Image/Bmp")) ? jpgPath : chosen;
            MainVideoCamera->SaveJpgFile(path, picture);
            savedAsJpg(path);
        } else if (extension == "BMP") {
            const QString path = chosen.contains(QStringLiteral("DATA/Image/Jpg")) ? bmpPath : chosen;
            MainVideoCamera->SaveBmpFile(path, picture);
            savedAsBmp(path);
        } else {
            return false;
        }
    }
    RestartUndoRing();
    return true;
}

void TMainForm::SaveImage_BtnClick()
{
    if (ImageProcessToolBarVisible()) {
        if (ImageProcessed)
            CopyToProcessSource();
        ImageProcessed = false;
        ImaProToolBtn_Reset();
    }
    Save_ImageFile(ViewBitmap());
}

void TMainForm::SaveFileClick() { Save_ImageFile(ViewBitmap()); }

void TMainForm::SavePictureDialog1TypeChange()
{
    if (SavePictureDialog1.FilterIndex == 2)
        PageControl1->SetActivePageIndex(1);
    else if (SavePictureDialog1.FilterIndex == 1)
        PageControl1->SetActivePageIndex(0);
}

void TMainForm::WhetherSaveImageMessage()
{
    if (!LargeViewMode || ImageViewWindowShowing()) {
        if (!ViewBitmap()->Empty() && (UndoRing.EditCount > 1 || ImageProcessed)) {
            if (askUser(MessgeBoxData.WhetherSaveImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                        TMessageBoxDlg::IconQuestion, 1) == 1)
                Save_ImageFile(ViewBitmap());
        }
    }
    if (LargeViewMode && ImageViewWindowShowing())
        ExitProcessMode();
}

// ---- Opening ----

void TMainForm::OpenFileClick()
{
    if (LargeViewMode && PageControl1->ActivePageIndex() == 2)
        PageControl1->SetActivePage(TabSheet2);
    const int tab = PageControl1->ActivePageIndex();
    if (tab == 0 || tab == 1) {
        if (UndoRing.EditCount > 1 || ImageProcessed) {
            if (askUser(MessgeBoxData.WhetherSaveImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                        TMessageBoxDlg::IconQuestion, 1) == 1)
                Save_ImageFile(ViewBitmap());
        }
        OpenPictureDialog1.FilterIndex = tab + 1;
        OpenPictureDialog1.FileName = QString();
        OpenPictureDialog1.InitialDir = DataRootDir + (tab == 0 ? "DATA/Image/Bmp/" : "DATA/Image/Jpg/");
        if (!OpenPictureDialog1.Execute(this))
            return;
        if (OpenPictureDialog1.FilterIndex == 1)
            OpenBmpFileCom(OpenPictureDialog1.FileName);
        else if (OpenPictureDialog1.FilterIndex == 2)
            OpenJpgFileCom(OpenPictureDialog1.FileName);
    } else if (tab == 2) {
        OpenDialog1.FileName = QString();
        OpenDialog1.InitialDir = DataRootDir + "DATA/Video";
        if (OpenDialog1.Execute(this))
            PlayerVideoCom(OpenDialog1.FileName);
    }
}

// Decoded aside first: a file that does not read leaves the view as it was.
void TMainForm::OpenBmpFileCom(const QString& file)
{
    TBitmap loaded;
    loaded.LoadFromFile(file);
    ShowOpenedPicture(loaded, file);
}

void TMainForm::OpenJpgFileCom(const QString& file)
{
    TJPEGImage jpeg;
    jpeg.LoadFromFile(file);
    TBitmap loaded;
    loaded.Assign(jpeg.image());
    ShowOpenedPicture(loaded, file);
}

void TMainForm::ShowOpenedPicture(TBitmap& loaded, const QString& file)
{
    loaded.SetPixelFormat(pf24bit);
    ViewBitmap()->Assign(loaded);
    WorkingPicture.Assign(loaded);
    Image1->SetAutoSize(false);
    Image1->SetStretch(true);
    Image1->SetHint(file);
    Initial_And_Reset_ImageList();
    ImageProcessed = false;
}

void TMainForm::Initial_And_Reset_ImageList()
{
    Initial_Image1Parameter();
    RestartUndoRing();
    Imageprocess_CopyTemp();
    ImaProToolBtn_Reset();
    ui::Clipboard::Clear();
    ShowViewPictureOrLogo();
}

// ---- Printing and deleting ----

void TMainForm::PrintImageCom()
{
    if (!PrintDialog1.Execute(this))
        return;
    // Printed from a copy in memory: nothing is left behind in whatever folder is current.
    const QImage copy = ViewBitmap()->image().copy();
    TPrinter* printer = Printer();
    printer->BeginDoc();
    printer->StretchDraw(PrintRectangle(copy.size()), copy);
    printer->EndDoc();
}

void TMainForm::PrintImageClick() { PrintImageCom(); }

void TMainForm::PrinterImage_BtnClick() { PrintImageCom(); }

void TMainForm::PrintSetClick() { PrinterSetupDialog1.Execute(this); }

void TMainForm::DeleteImage()
{
    const QString path = Image1->Hint();
    if (askUser(MessgeBoxData.WhetherDeleteImage_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                TMessageBoxDlg::IconInfo, 1) != 1)
        return;
    ImageProcessed = false;
    UndoRing.EditCount = 1;
    if (!path.isEmpty())
        MainVideoCamera->DeleteFileA(path, true);
    Image1->Picture()->Assign(nullptr);
    Image1->SetHint(QString());
    Image1->update();
    ShowViewPictureOrLogo();
    ExitImageEdit();
    ExitImageProcess();
    FileList(0);
    FileList(1);
}

void TMainForm::DelViewVideo_BtnClick() { DeleteImage(); }

// ---- Setting menu: JPEG quality and automatic saving ----

void TMainForm::SetJpegQuality(TTntMenuItem* item, int quality)
{
    if (item->Checked())
        return;
    MainVideoCamera->SetCompressionQ(quality);
    for (TTntMenuItem* other : {NHeight_Q, NMiddle_Q, NLow_Q})
        other->SetChecked(other == item);
}

void TMainForm::NHeight_QClick() { SetJpegQuality(NHeight_Q, 100); }
void TMainForm::NMiddle_QClick() { SetJpegQuality(NMiddle_Q, 90); }
void TMainForm::NLow_QClick() { SetJpegQuality(NLow_Q, 80); }

void TMainForm::AutoSaveClick() { AutoSave->SetChecked(!AutoSave->Checked()); }
