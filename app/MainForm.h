/*
 * Gathers the whole main window in one class. A click or key arrives at a handler of the window,
 * which in most cases passes it, often with a fixed number or constant, to one of the feature
 * objects held at the end of the class; that object gets at the controls and state flags through
 * its reference to the window. The camera view and the language code call in through the two other
 * base classes. The constructor fills in the controls, so a handler may run only after the
 * controls it uses have been made.
 */
#pragma once

#include "app/ActionUpdate.h"
#include "app/CalibrateDlg.h"
#include "app/CameraDevices.h"
#include "app/CompareToolBar.h"
#include "app/CrossHairToolBar.h"
#include "app/ImageFilters.h"
#include "app/InterfaceLanguage.h"
#include "app/LibraryTabs.h"
#include "app/LiveToolBarSwitch.h"
#include "app/ModeCommands.h"
#include "app/PenStyleSamples.h"
#include "app/PictureCommands.h"
#include "app/PictureEditor.h"
#include "app/RulerToolBar.h"
#include "app/SelectFilter.h"
#include "app/TextAnnotationBox.h"
#include "app/VideoControlToolBar.h"
#include "app/WindowSizes.h"

#include "camera/CameraViewHost.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/StandardDialogs.h"
#include "platform/ui/TForm.h"
#include "platform/ui/WindowMessage.h"

#include <QIcon>
#include <QString>

#include <array>
#include <initializer_list>
#include <vector>

// Names are enough for classes held by pointer. The feature classes are members by value, so their
// full headers are included above.
class TBevel;
class TImage;
class TTntBitBtn;
class TTntComboBox;
class TTntPopupMenu;
class TTntToolButton;
class TTntImage;
class TTntLabel;
class TTntMainMenu;
class TTntMenuItem;
class TTntPageControl;
class TTntScrollBar;
class TTntTrackBar;
class TTntPanel;
class TTntTabSheet;
class TVideoCameraDS;
class QPlainTextEdit;
class QTimer;
class QToolBar;

// The main window: the ten main buttons, the camera view with its placeholder, the picture
// panel, the library tabs and the menus. The window holds its controls, the state flags the
// whole program reads, and the handlers the menus and buttons call; each feature (the view
// picture's commands, the camera devices, the action update, and the settings and language)
// is an object or unit of its own that the handlers forward to. A new feature goes the same
// way: its own class in app/, a member here, and one-line handlers.
class TMainForm : public TForm, public LanguageTarget, public CameraViewHost {
    Q_OBJECT
public:
    // Builds the window completely before returning: controls, glyphs, settings, language and the
    // first library listing. MainForm already points here while it runs.
    explicit TMainForm(QObject* owner);
    // Clears MainForm and MainVideoCamera when this window is the current one; code that can run
    // later has to test them for null.
    ~TMainForm() override;

    // The main buttons in their row, each in front of its gray twin panel and image, so
    // hiding a button shows its gray picture in its place.
    TTntBitBtn* Connect_Btn = nullptr;
    TTntBitBtn* CaptureImage_Btn = nullptr;
    TTntBitBtn* SaveImage_Btn = nullptr;
    TTntBitBtn* EditorImage_Btn = nullptr;
    TTntBitBtn* DelViewVideo_Btn = nullptr;
    TTntBitBtn* RecordVideo_Btn = nullptr;
    TTntBitBtn* PlayVideo_Btn = nullptr;
    TTntBitBtn* ImageProcess_Btn = nullptr;
    TTntBitBtn* PrinterImage_Btn = nullptr;
    TTntBitBtn* Exit_Btn = nullptr;
    // The ten buttons above by position, 0 for Connect_Btn to 9 for Exit_Btn. Panels and twins use
    // the same index, so hiding MainButtons[2] uncovers MainButtonPanels[2], the gray picture of
    // SaveImage_Btn.
    std::array<TTntBitBtn*, 10> MainButtons{};
    std::array<TTntPanel*, 10> MainButtonPanels{};   // Panel1_Bitbtn .. Panel10_Bitbtn
    std::array<TTntImage*, 10> MainButtonTwins{};    // Image1_Bitbtn .. Image10_Bitbtn

    // The picture panel and the logo it shows while no picture is loaded.
    TTntPanel* Panel1 = nullptr;
    // A child of Panel1, stretched over its whole 400 by 300 pixels.
    TTntImage* LogoImage_RW = nullptr;
    // The library tabs: BMP, JPG (shown at start), AVI.
    TTntPageControl* PageControl1 = nullptr;
    // Library calls count the tabs from 0: BMP is 0, JPG 1 and AVI 2, one less than the number in
    // the sheet's name.
    TTntTabSheet* TabSheet1 = nullptr;
    TTntTabSheet* TabSheet2 = nullptr;
    TTntTabSheet* TabSheet3 = nullptr;

    TTntMainMenu* MainMenu1 = nullptr;
    TTntMenuItem* Language = nullptr;
    TTntMenuItem* English = nullptr;
    TTntMenuItem* ChineseTradition = nullptr;
    TTntMenuItem* ChineseSimplified = nullptr;
    TTntMenuItem* Japanese = nullptr;
    TTntMenuItem* German = nullptr;
    TTntMenuItem* About = nullptr;

    // The area below the menu bar that the controls are placed in.
    QWidget* ClientArea = nullptr;

    // Run-time parts (the camera view is the program-wide MainVideoCamera).
    TTntPanel* CoverPanel = nullptr;
    // Takes the place and size the camera view has when the window is built; the picture and label
    // below are its children.
    TTntPanel* DevicePlaceholder = nullptr;
    TTntImage* PlaceholderImage = nullptr;
    TTntLabel* DeviceStatusLabel = nullptr;
    // The flip buttons of the large window sizes, in the order RightOthers, RightSelf,
    // LeftOthers, LeftSelf, and the button back to the normal size, each with its gray twin.
    std::array<TTntBitBtn*, 4> FlipButtons{};
    // Entry i of the twin panels and twin images belongs to FlipButtons[i], and each image fills
    // its panel.
    std::array<TTntPanel*, 4> FlipButtonTwins{};
    std::array<TTntImage*, 4> FlipButtonTwinImages{};
    TTntBitBtn* ReturnButton = nullptr;
    TTntPanel* ReturnButtonTwin = nullptr;
    TTntImage* ReturnButtonTwinImage = nullptr;

    // State flags.
    bool IsDevicePresent = false;
    // The feature objects share these flags through their window reference. They are plain members
    // that announce no change, so a reader sees a new value when it next looks.
    bool IsConnected = false;
    bool IsRecording = false;
    bool IsPlaying = false;
    bool IsImageProcessMode = false;
    bool IsImageEditMode = false;
    bool LargeViewMode = false;
    int WindowSizeMode = 0;
    bool FullScreenOn = false;
    int ModeBeforeFullScreen = 0;
    // Holds false until InitialRun, which turns it on during construction and puts ResizeCount at
    // 0.
    bool SizeChanging = false;
    int ResizeCount = 0;
    // Filled in the constructor from ui::screenSize, before PlaceOnScreen needs them.
    // PlaceOnScreen works with the stored numbers and does not ask the screen again.
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    // The camera view's answer to CheckVMR_Functuon, stored near the end of construction; until
    // then it reads false.
    bool VmrAvailable = false;
    bool ActivatedOnce = false;
    bool FormActivated = false;

    // Loading the glyphs and the window-size state.
    void InitialRun();
    // These three load pictures into existing buttons, so they run after the buttons and their
    // gray twins are made.
    void LoadMainButtonIcon();
    void LoadVideoCtlButtonIcon();
    void LoadSubMainButtonIcon();

    // Settings and data folders.
    void SysInfoUserSet();
    void SysInfoDefaultSet();
    void SysInfoDefaultGet();
    QString GetLocaleLanguage(QString& language);

    // The interface language.
    void UpdateInterface(const QString& language) { ::UpdateInterface(*this, language); }
    // The leading :: selects the free function of the same name. Without it the compiler would
    // find this member, which takes no window argument, and reject the call.
    void SetCheckedLang(const QString& language) { ::SetCheckedLang(*this, language); }
    void BtnLanguage_HintSet() { ::BtnLanguage_HintSet(*this); }
    void LabLanguage_CaptionSet() { ::LabLanguage_CaptionSet(*this); }
    void EnglishClick() { ChooseInterfaceLanguage(*this, "English"); }
    // The language is passed as ChineseTraditional although the menu item is named
    // ChineseTradition, so the key cannot be taken from the item's name.
    void ChineseTraditionClick() { ChooseInterfaceLanguage(*this, "ChineseTraditional"); }
    void ChineseSimplifiedClick() { ChooseInterfaceLanguage(*this, "ChineseSimplified"); }
    void JapaneseClick() { ChooseInterfaceLanguage(*this, "Japanese"); }
    void GermanClick() { ChooseInterfaceLanguage(*this, "German"); }
    // The About box, modally.
    void AboutClick();

    // The device label under the placeholder picture, found or not found.
    void ShowDeviceStatus();

    // What applying a language needs of the window.
    TForm& languageWindow() override { return *this; }
    QObject* languageCameraView() override;
    LanguageRunTimeControls languageRunTimeControls() override;
    // Reads the flag at the moment of the call, so applying a language again after a device came
    // or went uses the new state.
    bool languageDevicePresent() override { return IsDevicePresent; }
    bool languageLargeViewMode() override { return LargeViewMode; }

    // --- The view picture and the picture commands: snapshot, save, open, print, delete ---
    TTntImage* Image1 = nullptr;        // its hint is the file the picture came from or went to

    TTntMenuItem* File = nullptr;
    TTntMenuItem* OpenFile = nullptr;
    TTntMenuItem* SaveFile = nullptr;
    TTntMenuItem* N1 = nullptr;
    TTntMenuItem* PrintSet = nullptr;
    TTntMenuItem* PrintImage = nullptr;
    TTntMenuItem* N2 = nullptr;
    TTntMenuItem* Exit = nullptr;
    TTntMenuItem* JPG_Quality = nullptr;
    TTntMenuItem* NHeight_Q = nullptr;
    TTntMenuItem* NMiddle_Q = nullptr;
    TTntMenuItem* NLow_Q = nullptr;
    TTntMenuItem* AutoSave = nullptr;

    // The dialogs live as long as the window instead of being made for each use, and are shared
    // through the window's public members.
    TSavePictureDialog SavePictureDialog1;
    TOpenPictureDialog OpenPictureDialog1;
    TOpenDialog OpenDialog1;
    TPrintDialog PrintDialog1;
    TPrinterSetupDialog PrinterSetupDialog1;

    // Gives the window's own object, not a copy, so the reference must not outlive the window. The
    // const form serves callers that hold a const window.
    PictureCommands& Pictures() { return pictures; }
    const PictureCommands& Pictures() const { return pictures; }

    // The forwarders from here on work on the same object as Pictures(), so it makes no difference
    // to the state which way a caller takes.
    void Initial_Image1Parameter() { pictures.Initial_Image1Parameter(); }
    void UndoRedoRecrod() { pictures.UndoRedoRecrod(); }
    void RestartUndoRing() { pictures.RestartUndoRing(); }
    void DeleteImageMemory() { pictures.DeleteImageMemory(); }
    void ImgBar_UndoClick() { pictures.ImgBar_UndoClick(); }
    void ImgBar_RedoClick() { pictures.ImgBar_RedoClick(); }
    void CaptureImage_BtnClick() { pictures.CaptureImage_BtnClick(); }
    void SnapShotImageCom() { pictures.SnapShotImageCom(); }
    void CaptureImageCom() { pictures.CaptureImageCom(); }
    // Overrides the camera view's way of saving, so its pictures take the same path as the File
    // menu's. The bitmap comes from the caller here, while SaveFileClick supplies the view
    // picture's own.
    bool Save_ImageFile(TBitmap* picture) override { return pictures.Save_ImageFile(picture); }
    void SaveImage_BtnClick() { pictures.SaveImage_BtnClick(); }
    void SavePictureDialog1TypeChange() { pictures.SavePictureDialog1TypeChange(); }
    // Does nothing on a change of folder; the change of file type above is the one that is acted
    // on.
    void SavePictureDialog1FolderChange() {}
    void OpenFileClick() { pictures.OpenFileClick(); }
    void OpenBmpFileCom(const QString& file) { pictures.OpenBmpFileCom(file); }
    void OpenJpgFileCom(const QString& file) { pictures.OpenJpgFileCom(file); }
    void Initial_And_Reset_ImageList() { pictures.Initial_And_Reset_ImageList(); }
    void PrintImageCom() { pictures.PrintImageCom(); }
    void DeleteImage() { pictures.DeleteImage(); }
    void SaveFileClick() { pictures.Save_ImageFile(Image1Bitmap()); }
    void PrintImageClick() { pictures.PrintImageCom(); }
    // Goes straight to the dialog, with this window passed to Execute; PictureCommands has no part
    // in it.
    void PrintSetClick() { PrinterSetupDialog1.Execute(this); }
    void AutoSaveClick() { pictures.AutoSaveClick(); }
    // The item and its number go together: 100, 90 and 80 are the JPEG qualities of the three
    // entries. A new quality needs an item and a handler of its own.
    void NHeight_QClick() { pictures.SetJpegQuality(NHeight_Q, 100); }
    void NMiddle_QClick() { pictures.SetJpegQuality(NMiddle_Q, 90); }
    void NLow_QClick() { pictures.SetJpegQuality(NLow_Q, 80); }
    void WhetherSaveImageMessage() { pictures.WhetherSaveImageMessage(); }
    // The Delete and Print buttons run the same commands as DeleteImage and PrintImageCom, so a
    // change in those commands reaches each way in.
    void DelViewVideo_BtnClick() { pictures.DeleteImage(); }
    void PrinterImage_BtnClick() { pictures.PrintImageCom(); }
    // File > Exit and the Exit button: offers to save a modified picture, asks whether to
    // leave and closes the window on OK.
    void ExitClick() { Exit_BtnClick(); }
    void Exit_BtnClick();

    // The filters' copy of the picture, and the image view window (MainFormImageView.cpp).
    void Imageprocess_CopyTemp() { imageFilters.Imageprocess_CopyTemp(); }
    void ImaProToolBtn_Reset() { imageFilters.ImaProToolBtn_Reset(); }
    // The image view window takes the picture again.
    void RefreshImage();
    // Shows the image view window, or brings it to the front when it is showing.
    void ShowImageViewWindow();
    bool ImageViewWindowShowing() const;
    void CopyToProcessSource() { imageFilters.CopyToProcessSource(); }
    void CopyFromProcessSource() { imageFilters.CopyFromProcessSource(); }
    // The active ruler scale's field of view in hundredths of a millimetre.
    void ActiveRulerScaleValues(int& horizontal, int& vertical) const;

private:
    // Part of the constructor's fixed sequence. CreateViewPicture follows CreatePicturePanel; the
    // two menu functions run from CreateMainMenu, with CreatePictureSettingItems after
    // CreateSettingMenu.
    void CreateFileMenu();
    void CreatePictureSettingItems();
    void CreateViewPicture();
    TBitmap* Image1Bitmap();

public:
    // --- The camera: Setting menu, device menu, connecting, hot-plug (MainFormDevices.cpp) ---
    TTntMenuItem* Setting = nullptr;
    TTntMenuItem* DevicesEnum = nullptr;
    TTntMenuItem* VideoFormat = nullptr;
    TTntMenuItem* VideoSource = nullptr;
    TTntMenuItem* N3 = nullptr;
    TTntMenuItem* VideoCompress = nullptr;

    bool ReSerachDevice() { return devices.ReSerachDevice(); }
    void NewMenuItem() { devices.NewMenuItem(); }
    // Receives the clicked item, so one handler can serve several entries. MenuEntry::click takes
    // no argument, so this handler cannot be listed in AddMenuItems and needs a connection of its
    // own.
    void SubDevicesClick(TTntMenuItem* sender) { devices.SubDevicesClick(sender); }
    void InitialGuid() { devices.InitialGuid(); }
    bool WMDeviceChange(TMessage& message) { return devices.WMDeviceChange(message); }
    void Connect_BtnClick() { devices.Connect_BtnClick(); }
    void VideoFormatClick() { devices.VideoFormatClick(); }
    void VideoSourceClick() { devices.VideoSourceClick(); }
    // Calls ChooseVideoCompressor and does not go through devices like the handlers above it.
    void VideoCompressClick() { ChooseVideoCompressor(); }
    // Ends a calibration in progress; does nothing when none runs.
    void QuitCalibrate() { if (CalibrateWindow) CalibrateWindow->QuitCalibrate(); }

    // --- The action update, timers and keys (MainFormActions.cpp) ---
    QTimer* ListImage_Timer = nullptr;
    QTimer* MediaPlayer_Timer = nullptr;
    void UpdateActions() { actions.UpdateActions(); }
    void ListImage_TimerTimer();
    void ListImageTimerCom();
    void MediaPlayer_TimerTimer();
    // True when the key was handled (and is not to reach the focused control).
    bool FormKeyDown(int key);
    void FormResize(bool fromWindowState);

    // What the camera view asks of its window, besides Save_ImageFile and ExitMediaPlayer.
    void CalibrationLengthChanged(float /*lengthInPixels*/) override {}  // the calibration window's length
    bool RulerToolBarVisible() const override;
    // The camera view reports player and recording changes here, and ModeCommands deals with them,
    // so the view needs no knowledge of the media bar.
    void SetPlayerButton(PlayerButton button, bool enabled, bool down) override
    {
        modes.SetPlayerButton(button, enabled, down);
    }
    void RecordingEnded(const RecordingEndReason& reason) override { modes.RecordingEnded(reason); }

public:
    // --- The library tabs: thumbnails, paging, their popup menu and folders (LibraryTabs) ---
    // Thumbnails 1 to 5 of each tab (Bmp_Image[0] is Bmp_Image1) in their raised frames.
    std::array<TTntImage*, 5> Bmp_Image{};
    // Index 0 is the first thumbnail. The picture and its frame share an index: Jpg_Bevel[2] goes
    // with Jpg_Image[2], the one the handlers call Jpg_Image3.
    std::array<TTntImage*, 5> Jpg_Image{};
    std::array<TTntImage*, 5> Avi_Image{};
    std::array<TBevel*, 5> Bmp_Bevel{};
    std::array<TBevel*, 5> Jpg_Bevel{};
    std::array<TBevel*, 5> Avi_Bevel{};
    TTntLabel* BmpNum_Label = nullptr;   // the page counters
    TTntLabel* JpgNum_Label = nullptr;
    TTntLabel* AviNum_Label = nullptr;
    TUpDown* ListBmp_UpDown = nullptr;   // the paging arrows
    TUpDown* ListJpg_UpDown = nullptr;
    TUpDown* ListAvi_UpDown = nullptr;
    TTntBitBtn* ListBmpPath_Btn = nullptr;
    TTntBitBtn* ListJpgPath_Btn = nullptr;
    TTntBitBtn* ListAviPath_Btn = nullptr;
    TTntPopupMenu* PopupMenu_ListView = nullptr;
    TTntMenuItem* OpenFile1 = nullptr;
    TTntMenuItem* DeleteFile1 = nullptr;
    TTntMenuItem* Tool = nullptr;
    TTntMenuItem* OpenDirector = nullptr;
    TTntMenuItem* BmpDir = nullptr;
    TTntMenuItem* JpgDir = nullptr;
    TTntMenuItem* AviDir = nullptr;
    TTntMenuItem* RestoreDefaultPath = nullptr;

    LibraryTabs& Library() { return library; }
    // Counts the tabs from 0, as the calls below do. The constructor lists tab 1, JPG, the page
    // that CreateLibraryTabs makes active.
    void FileList(int tab) { library.FileList(tab); }
    void PageControl1Change() { library.PageControl1Change(); }
    // One function pages all three lists: the first argument picks the list, 0 BMP, 1 JPG, 2 AVI,
    // and the button type tells which arrow was clicked.
    void ListBmp_UpDownClick(TUDBtnType button) { library.UpDownClick(0, button); }
    void ListJpg_UpDownClick(TUDBtnType button) { library.UpDownClick(1, button); }
    void ListAvi_UpDownClick(TUDBtnType button) { library.UpDownClick(2, button); }
    // Tab first, then position, both from 0 while the names count from 1: Bmp_Image4DblClick
    // passes 0 and 3, which is Bmp_Image[3].
    void Bmp_Image1DblClick() { library.ThumbnailDblClick(0, 0); }
    void Bmp_Image2DblClick() { library.ThumbnailDblClick(0, 1); }
    void Bmp_Image3DblClick() { library.ThumbnailDblClick(0, 2); }
    void Bmp_Image4DblClick() { library.ThumbnailDblClick(0, 3); }
    void Bmp_Image5DblClick() { library.ThumbnailDblClick(0, 4); }
    // The same pattern with tab 1. A wrong number here would mean a file of another tab or place,
    // and the compiler cannot notice it.
    void Jpg_Image1DblClick() { library.ThumbnailDblClick(1, 0); }
    void Jpg_Image2DblClick() { library.ThumbnailDblClick(1, 1); }
    void Jpg_Image3DblClick() { library.ThumbnailDblClick(1, 2); }
    void Jpg_Image4DblClick() { library.ThumbnailDblClick(1, 3); }
    void Jpg_Image5DblClick() { library.ThumbnailDblClick(1, 4); }
    void Avi_Image1DblClick() { library.ThumbnailDblClick(2, 0); }
    void Avi_Image2DblClick() { library.ThumbnailDblClick(2, 1); }
    void Avi_Image3DblClick() { library.ThumbnailDblClick(2, 2); }
    void Avi_Image4DblClick() { library.ThumbnailDblClick(2, 3); }
    void Avi_Image5DblClick() { library.ThumbnailDblClick(2, 4); }
    // The context popup handlers carry the same tab and position as the double clicks, so
    // Avi_Image2 is 2 and 1 in both.
    void Bmp_Image1ContextPopup() { library.ThumbnailContextPopup(0, 0); }
    void Bmp_Image2ContextPopup() { library.ThumbnailContextPopup(0, 1); }
    void Bmp_Image3ContextPopup() { library.ThumbnailContextPopup(0, 2); }
    void Bmp_Image4ContextPopup() { library.ThumbnailContextPopup(0, 3); }
    void Bmp_Image5ContextPopup() { library.ThumbnailContextPopup(0, 4); }
    void Jpg_Image1ContextPopup() { library.ThumbnailContextPopup(1, 0); }
    void Jpg_Image2ContextPopup() { library.ThumbnailContextPopup(1, 1); }
    void Jpg_Image3ContextPopup() { library.ThumbnailContextPopup(1, 2); }
    void Jpg_Image4ContextPopup() { library.ThumbnailContextPopup(1, 3); }
    void Jpg_Image5ContextPopup() { library.ThumbnailContextPopup(1, 4); }
    void Avi_Image1ContextPopup() { library.ThumbnailContextPopup(2, 0); }
    void Avi_Image2ContextPopup() { library.ThumbnailContextPopup(2, 1); }
    void Avi_Image3ContextPopup() { library.ThumbnailContextPopup(2, 2); }
    void Avi_Image4ContextPopup() { library.ThumbnailContextPopup(2, 3); }
    void Avi_Image5ContextPopup() { library.ThumbnailContextPopup(2, 4); }
    // These two carry no tab or position, unlike the thumbnail handlers, so which file they act on
    // is left to the state LibraryTabs keeps.
    void OpenFile1Click() { library.OpenFile1Click(); }
    void DeleteFile1Click() { library.DeleteFile1Click(); }
    // Path buttons and folder entries count the tabs the same way, so 2 stands for AVI in
    // ListPathBtnClick and in OpenDirectorClick.
    void ListBmpPath_BtnClick() { library.ListPathBtnClick(0); }
    void ListJpgPath_BtnClick() { library.ListPathBtnClick(1); }
    void ListAviPath_BtnClick() { library.ListPathBtnClick(2); }
    void BmpDirClick() { library.OpenDirectorClick(0); }
    void JpgDirClick() { library.OpenDirectorClick(1); }
    void AviDirClick() { library.OpenDirectorClick(2); }
    void RestoreDefaultPathClick() { library.RestoreDefaultPathClick(); }

private:
    // CreateLibraryControls runs after CreateLibraryTabs, so the tab sheets exist by then.
    // CreateToolMenu runs much earlier, with the main menu.
    void CreateLibraryControls();
    void CreateToolMenu();

public:
    // --- Recording, playing, the editor's and the filters' modes (ModeCommands) ---
    // The media bar over the place of the live video's tool bars while a video plays.
    QToolBar* ToolBar_MideaPlay = nullptr;
    TTntToolButton* MediaPlay_Btn = nullptr;
    TTntToolButton* MediaPause_Btn = nullptr;
    TTntToolButton* MediaStop_Btn = nullptr;
    TTntToolButton* MediaRewind_Btn = nullptr;
    TTntToolButton* MediaRightOthers_Btn = nullptr;
    TTntToolButton* MediaRightSelf_Btn = nullptr;
    TTntToolButton* MediaLeftOthers_Btn = nullptr;
    TTntToolButton* MediaLeftSelf_Btn = nullptr;
    TTntToolButton* MediaExit_Btn = nullptr;
    // The editor's two bars and the filters' bar under the view picture; the editor and the
    // filters fill them.
    QToolBar* ToolBar_ImageEdit1 = nullptr;
    QToolBar* ToolBar_ImageEdit2 = nullptr;
    QToolBar* ToolBar_ImageProcess = nullptr;
    TTntScrollBar* ScrollBar_ImageProcess = nullptr;
    TSaveDialog SaveDialog1;

    ModeCommands& Modes() { return modes; }
    void RecordVideo_BtnClick() { modes.RecordVideo_BtnClick(); }
    void PlayVideo_BtnClick() { modes.PlayVideo_BtnClick(); }
    void PlayerVideoCom(const QString& file) { modes.PlayerVideoCom(file); }
    // The camera view can end playing through this override, and MediaExit_BtnClick runs the same
    // command.
    void ExitMediaPlayer() override { modes.ExitMediaPlayer(); }
    void EditorImage_BtnClick() { modes.EditorImage_BtnClick(); }
    void ExitImageEdit() { modes.ExitImageEdit(); }
    void ImageProcess_BtnClick() { modes.ImageProcess_BtnClick(); }
    void EntryImageProcess() { modes.EntryImageProcess(); }
    void ExitImageProcess() { modes.ExitImageProcess(); }
    void ExitProcessMode() { modes.ExitProcessMode(); }
    bool ImageProcessToolBarVisible() const { return modes.ImageProcessToolBarVisible(); }
    void MediaPlay_BtnClick() { modes.MediaPlay_BtnClick(); }
    void MediaPause_BtnClick() { modes.MediaPause_BtnClick(); }
    void MediaStop_BtnClick() { modes.MediaStop_BtnClick(); }
    void MediaRewind_BtnClick() { modes.MediaRewind_BtnClick(); }
    // The flip numbers are 3 for RightOthers, 2 for RightSelf, 0 for LeftOthers and 1 for
    // LeftSelf. FlipButtons has another order, RightOthers at 0 to LeftSelf at 3, so an index of
    // that array must not be passed here as a flip number.
    void MediaRightOthers_BtnClick() { modes.MediaFlipClick(3); }
    void MediaRightSelf_BtnClick() { modes.MediaFlipClick(2); }
    void MediaLeftOthers_BtnClick() { modes.MediaFlipClick(0); }
    void MediaLeftSelf_BtnClick() { modes.MediaFlipClick(1); }
    void MediaExit_BtnClick() { modes.ExitMediaPlayer(); }

private:
    void CreateModeControls();

public:
    // --- The filter bar: five filters of the view picture and its parameter (MainFormFilters.cpp) ---
    TTntToolButton* ImaPro_Original_Btn = nullptr;
    TTntToolButton* ImaPro_GrayLevel_Btn = nullptr;
    TTntToolButton* ImaPro_Complement_Btn = nullptr;
    TTntToolButton* ImaPro_EdgeDetection_Btn = nullptr;
    TTntToolButton* ImaPro_Binary_Btn = nullptr;
    TTntToolButton* ImaPro_HightPassFilter_Btn = nullptr;
    TTntToolButton* ImaPro_Exit_Btn = nullptr;

    ImageFilters& Filters() { return imageFilters; }
    // Has a function of its own that takes neither filter nor button, as it is not one of
    // FilterButtonClick's filters.
    void ImaPro_Original_BtnClick() { imageFilters.ImaPro_Original_BtnClick(); }
    // Each filter handler passes a filter constant together with the button that stands for it.
    // The two arguments are independent, so they must be kept naming the same filter.
    void ImaPro_GrayLevel_BtnClick() { imageFilters.FilterButtonClick(filters::GrayLevel, ImaPro_GrayLevel_Btn); }
    void ImaPro_Complement_BtnClick() { imageFilters.FilterButtonClick(filters::Complement, ImaPro_Complement_Btn); }
    void ImaPro_EdgeDetection_BtnClick()
    {
        imageFilters.FilterButtonClick(filters::EdgeDetection, ImaPro_EdgeDetection_Btn);
    }
    void ImaPro_Binary_BtnClick() { imageFilters.FilterButtonClick(filters::Binary, ImaPro_Binary_Btn); }
    void ImaPro_HightPassFilter_BtnClick()
    {
        imageFilters.FilterButtonClick(filters::HighPass, ImaPro_HightPassFilter_Btn);
    }
    // Leaves through ModeCommands and not through ImageFilters, because closing the filter bar
    // ends a mode of the window.
    void ImaPro_Exit_BtnClick() { modes.ExitImageProcess(); }
    void ScrollBar_ImageProcessChange() { imageFilters.ScrollBar_ImageProcessChange(); }
    void ImageProcess_Function() { imageFilters.ImageProcess_Function(); }
    void RefreshImageViewForm() { imageFilters.RefreshImageViewForm(); }

private:
    void CreateFilterToolBar();

public:
    // --- The picture editor: its two tool bars and the view picture's mouse (MainFormEditor.cpp) ---
    // ToolBar_ImageEdit1, left to right.
    TTntToolButton* ImgBar_NormalMode = nullptr;
    TTntToolButton* ImgBar_Move = nullptr;
    TTntToolButton* ImgBar_NewFile = nullptr;
    TTntToolButton* ImgBar_Save = nullptr;
    TTntToolButton* ImgBar_RotateLeft = nullptr;
    TTntToolButton* ImgBar_RotateRight = nullptr;
    TTntToolButton* ImgBar_ZoomFit = nullptr;
    TTntToolButton* ImgBar_ZoomIn = nullptr;
    TTntToolButton* ImgBar_ZoomOut = nullptr;
    TTntToolButton* ImgBar_Undo = nullptr;
    TTntToolButton* ImgBar_Redo = nullptr;
    TTntToolButton* ImgBar_LineSize = nullptr;
    TTntToolButton* ImgBar_Color = nullptr;
    TTntToolButton* ImgBar_DeleteToolBar = nullptr;
    TTntToolButton* ImgBar_ExitToolBar = nullptr;
    // ToolBar_ImageEdit2, left to right; the text controls are the text box's.
    TTntToolButton* ImgBar_OriginalFit = nullptr;
    TTntToolButton* ImgBar_Text = nullptr;
    TTntToolButton* ImgBar_TextColor = nullptr;
    TTntToolButton* ImgBar_TextBgColor = nullptr;
    TTntToolButton* ImgBar_TextBgTransparent = nullptr;
    // Sits among the editor's buttons, but its change goes to the text box object, as do the
    // clicks of the three text buttons before it.
    TTntComboBox* ImgBar_ComboBox_TextSize = nullptr;
    TTntToolButton* ImgBar_Sketch = nullptr;
    TTntToolButton* ImgBar_Line = nullptr;
    TTntToolButton* ImgBar_Rect = nullptr;
    TTntToolButton* ImgBar_Ellipse = nullptr;
    TTntToolButton* ImgBar_SelectRang = nullptr;
    TTntToolButton* ImgBar_Cut = nullptr;
    TTntToolButton* ImgBar_Copy = nullptr;
    TTntToolButton* ImgBar_Paste = nullptr;
    TTntToolButton* ImgBar_SelectSave = nullptr;
    // Text colour and text background have dialogs of their own further down, so a colour chosen
    // in one dialog does not alter another's.
    TColorDialog Draw_ColorDialog;

    PictureEditor& Editor() { return editor; }
    const PictureEditor& Editor() const { return editor; }
    void ImgBar_NewFileClick() { editor.NewFileClick(); }
    void ImgBar_SaveClick() { editor.SaveClick(); }
    void ImgBar_NormalModeClick() { editor.NormalModeClick(); }
    // Seven tool buttons share ToolClick and differ in the PictureEditor constant alone.
    // ImgBar_NormalMode is not one of them and has its own function, as have zooming, rotating and
    // the cut, copy and paste commands.
    void ImgBar_SketchClick() { editor.ToolClick(PictureEditor::SketchTool); }
    void ImgBar_LineClick() { editor.ToolClick(PictureEditor::LineTool); }
    void ImgBar_RectClick() { editor.ToolClick(PictureEditor::RectTool); }
    void ImgBar_EllipseClick() { editor.ToolClick(PictureEditor::EllipseTool); }
    void ImgBar_SelectRangClick() { editor.ToolClick(PictureEditor::SelectTool); }
    void ImgBar_TextClick() { editor.ToolClick(PictureEditor::TextTool); }
    void ImgBar_MoveClick() { editor.ToolClick(PictureEditor::MoveTool); }
    void ImgBar_ZoomInClick() { editor.ZoomInClick(); }
    void ImgBar_ZoomOutClick() { editor.ZoomOutClick(); }
    void ImgBar_ZoomFitClick() { editor.ZoomFitClick(); }
    void ImgBar_OriginalFitClick() { editor.OriginalFitClick(); }
    // The argument is the direction: true for left, false for right.
    void ImgBar_RotateLeftClick() { editor.RotateClick(true); }
    void ImgBar_RotateRightClick() { editor.RotateClick(false); }
    void ImgBar_CutClick() { editor.CutClick(); }
    void ImgBar_CopyClick() { editor.CopyClick(); }
    void ImgBar_PasteClick() { editor.PasteClick(); }
    void ImgBar_SelectSaveClick() { editor.SelectSaveClick(); }
    void ImgBar_LineSizeClick() { editor.LineSizeClick(); }
    void ImgBar_ColorClick() { editor.ColorClick(); }
    void ImgBar_DeleteToolBarClick() { editor.DeleteToolBarClick(); }
    void ImgBar_ExitToolBarClick() { editor.ExitToolBarClick(); }
    // Coordinates pass through unchanged, so the editor gets them as the caller reports them and
    // any conversion to picture pixels is its own business.
    void Image1MouseDown(TMouseButton button, TShiftState shift, int x, int y) { editor.MouseDown(button, shift, x, y); }
    void Image1MouseMove(TShiftState shift, int x, int y) { editor.MouseMove(shift, x, y); }
    void Image1MouseUp(TMouseButton button, TShiftState shift, int x, int y) { editor.MouseUp(button, shift, x, y); }

private:
    void CreateImageEditToolBars();

public:
    // --- The text box of the editor's text tool and its drag spots (MainFormTextBox.cpp) ---
    QPlainTextEdit* RichEdit_TextOut = nullptr;
    // Eight null pointers when construction begins. The constructor calls newDragSpot late, after
    // CreateTextBox and the first library listing, so earlier steps cannot count on the spots.
    std::array<TTntPanel*, 8> DragSpots{};
    TColorDialog Text_ColorDialog;
    TColorDialog TextBg_ColorDialog;

    TextAnnotationBox& TextBox() { return textBox; }
    void newDragSpot() { textBox.newDragSpot(); }
    void CreateDragSpot(int index, Qt::CursorShape cursor) { textBox.CreateDragSpot(index, cursor); }
    void SetDragSpotPos() { textBox.SetDragSpotPos(); }
    void VisibleDragSpotPos(bool visible) { textBox.VisibleDragSpotPos(visible); }
    void ImgBar_ComboBox_TextSizeChange() { textBox.ComboBox_TextSizeChange(); }
    void ImgBar_TextColorClick() { textBox.TextColorClick(); }
    void ImgBar_TextBgColorClick() { textBox.TextBgColorClick(); }
    void ImgBar_TextBgTransparentClick() { textBox.TextBgTransparentClick(); }
    // The three mouse handlers carry no sender, so which control is being dragged has to be known
    // to the text box object.
    void ControlVCLMouseDown(TMouseButton button, TShiftState shift, int x, int y)
    {
        textBox.ControlVCLMouseDown(button, shift, x, y);
    }
    void ControlVCLMouseMove(TShiftState shift, int x, int y) { textBox.ControlVCLMouseMove(shift, x, y); }
    void ControlVCLMouseUp(TMouseButton button, TShiftState shift, int x, int y)
    {
        textBox.ControlVCLMouseUp(button, shift, x, y);
    }
    void RichEdit_TextOutChange() { textBox.RichEdit_TextOutChange(); }

public:
    // --- The live-video switch bar and the ruler tool bar with its shape menu (MainFormRulers.cpp) ---
    QToolBar* ChangeMode_ToolBar = nullptr;
    TTntToolButton* ChangeModeTB_Compare = nullptr;
    TTntToolButton* ChangeModeTB_Cross = nullptr;
    TTntToolButton* ChangeModeTB_VideoCtrl = nullptr;
    TTntToolButton* ChangeModeTB_Draw = nullptr;

    void ChangeModeTB_CompareClick() { modeSwitch.CompareClick(); }
    void ChangeModeTB_CrossClick() { modeSwitch.CrossClick(); }
    void ChangeModeTB_VideoCtrlClick() { modeSwitch.VideoCtrlClick(); }
    // The one switch that enters measurement mode; the other three leave it.
    void ChangeModeTB_DrawClick() { modeSwitch.DrawClick(); }
    // Resets the first of the cross-hair, compare, ruler and video-control bars that is not
    // hidden, so it has to run while the bar being left still shows. If all four are hidden, it
    // just sets the default cursor and turns drawing off.
    void ChangeModeTB_ChangeReset() { modeSwitch.ChangeReset(); }

    QToolBar* DrawRuler_ToolBar = nullptr;
    TTntToolButton* DrawRulerTB_LockFrame = nullptr;
    TTntToolButton* DrawRulerTB_LoadImage = nullptr;
    TTntToolButton* DrawRulerTB_SaveImage = nullptr;
    TTntToolButton* DrawRulerTB_CopyImage = nullptr;
    TTntToolButton* DrawRulerTB_SetScale = nullptr;
    TTntToolButton* DrawRulerTB_SetShowInfo = nullptr;
    TTntToolButton* DrawRulerTB_DrawStyle = nullptr;
    TTntToolButton* DrawRulerTB_Overlap = nullptr;
    TTntToolButton* DrawRulerTB_Undo = nullptr;
    TTntToolButton* DrawRulerTB_Redo = nullptr;
    TTntComboBox* DrawRulerTB_PenStyle = nullptr;
    TTntToolButton* DrawRulerTB_SetColor = nullptr;
    TTntToolButton* DrawRulerTB_ClearFrame = nullptr;
    // Pictures 0-10 the buttons', 11-20 the shapes' in menu order.
    std::vector<QIcon> DrawRulerTB_ImageList;
    TTntPopupMenu* TntPM_DrawStyle = nullptr;
    TTntMenuItem* ST_None = nullptr;
    TTntMenuItem* ST_Line = nullptr;
    TTntMenuItem* ST_2PointsCircle = nullptr;
    TTntMenuItem* ST_3PointsCircle = nullptr;
    TTntMenuItem* ST_Ellipse = nullptr;
    TTntMenuItem* ST_Square = nullptr;
    TTntMenuItem* ST_Rectangle = nullptr;
    TTntMenuItem* ST_3PointsAngle = nullptr;
    TTntMenuItem* ST_3PointsFillet = nullptr;
    TTntMenuItem* ST_4PointsAngle = nullptr;
    TColorDialog LineColDlg_Center;

    // LiveToolBarSwitch reaches the ruler bar through here, both for its reset and to enter or
    // leave measurement mode.
    RulerToolBar& Rulers() { return rulers; }

    void DrawRulerTB_ReleaseFrame() { rulers.ReleaseFrame(); }
    void DrawRulerTB_LockFrameClick() { rulers.LockFrameClick(); }
    void DrawRulerTB_LoadImageClick() { rulers.LoadImageClick(); }
    void DrawRulerTB_SaveImageClick() { rulers.SaveImageClick(); }
    void DrawRulerTB_CopyImageClick() { rulers.CopyImageClick(); }
    void DrawRulerTB_SetScaleClick() { rulers.SetScaleClick(); }
    void DrawRulerTB_SetShowInfoClick() { rulers.SetShowInfoClick(); }
    void DrawRulerTB_OverlapClick() { rulers.OverlapClick(); }
    void DrawRulerTB_UndoClick() { rulers.UndoClick(); }
    void DrawRulerTB_RedoClick() { rulers.RedoClick(); }
    void DrawRulerTB_PenStyleChange() { rulers.PenStyleChange(); }
    // Needs no state of the ruler bar: PenStyleSamples::DrawItem is called without an object and
    // gets the canvas, the item index and the rectangle.
    void DrawRulerTB_PenStyleDrawItem(TCanvas& canvas, int index, const QRect& rect)
    {
        PenStyleSamples::DrawItem(canvas, index, rect);
    }
    void DrawRulerTB_SetColorClick() { rulers.SetColorClick(); }
    void DrawRulerTB_ClearFrameClick() { rulers.ClearFrameClick(); }
    void DrawRulerTB_DrawStyleSet() { rulers.DrawStyleSet(); }
    // The shapes are numbered 0 to 9 in the order in which their menu items are declared, with 0
    // for ST_None. There is one number for each of the ten shape pictures in
    // DrawRulerTB_ImageList; a shape inserted in the middle shifts those after it.
    void ST_NoneClick() { rulers.ShapeClick(0); }
    void ST_LineClick() { rulers.ShapeClick(1); }
    void ST_2PointsCircleClick() { rulers.ShapeClick(2); }
    void ST_3PointsCircleClick() { rulers.ShapeClick(3); }
    void ST_EllipseClick() { rulers.ShapeClick(4); }
    void ST_SquareClick() { rulers.ShapeClick(5); }
    void ST_RectangleClick() { rulers.ShapeClick(6); }
    void ST_3PointsAngleClick() { rulers.ShapeClick(7); }
    void ST_3PointsFilletClick() { rulers.ShapeClick(8); }
    void ST_4PointsAngleClick() { rulers.ShapeClick(9); }

private:
    // The constructor calls CreateChangeModeToolBar, then CreateLiveVideoToolBars, then
    // CreateDrawRulerToolBar, all after the camera view exists.
    void CreateChangeModeToolBar();
    void CreateDrawRulerToolBar();
    void CreateShapeMenu();
    void LoadToolBarPictures();
    // A tool button in `bar` with the picture, the handler and, for a check button, the
    // pressed look that stays.
    TTntToolButton* AddToolButton(QToolBar* bar, const char* name, const QIcon& picture, void (TMainForm::*click)(),
                                  bool checkable);

public:
    // --- The cross-hair, compare and video-control bars under the live video (MainFormLiveBars.cpp) ---
    // The switch bar's two buttons that stay hidden and do nothing.
    TTntToolButton* ChangeModeTB_Manual = nullptr;
    TTntToolButton* ChangeModeTB_LED = nullptr;
    void ChangeModeTB_ManualClick() {}
    void ChangeModeTB_LEDClick() {}

    QToolBar* Cross_ToolBar = nullptr;
    TTntToolButton* CrossTB_Cross = nullptr;
    // Each mark has a button and a scroll bar for its size, and the handlers address both by the
    // same CrossHairToolBar constant.
    TTntScrollBar* CrossTB_CrossSB = nullptr;
    TTntToolButton* CrossTB_Area = nullptr;
    TTntScrollBar* CrossTB_AreaSB = nullptr;
    TTntToolButton* CrossTB_Rect = nullptr;
    TTntScrollBar* CrossTB_RectSB = nullptr;
    TTntToolButton* CrossTB_Circle = nullptr;
    TTntScrollBar* CrossTB_CircleSB = nullptr;
    TTntToolButton* CrossTB_LineColor = nullptr;
    TTntToolButton* CrossTB_Clear = nullptr;

    CrossHairToolBar& CrossBar() { return crossBar; }
    void CrossTB_Command() { crossBar.Command(); }
    void CrossTB_CrossClick() { crossBar.MarkClick(CrossHairToolBar::Cross); }
    void CrossTB_AreaClick() { crossBar.MarkClick(CrossHairToolBar::Area); }
    void CrossTB_RectClick() { crossBar.MarkClick(CrossHairToolBar::Rect); }
    void CrossTB_CircleClick() { crossBar.MarkClick(CrossHairToolBar::Circle); }
    // A bar made with AddScrollBar runs its change handler for values set by the program as well,
    // so setting a value in code has the same effect as dragging.
    void CrossTB_CrossSBChange() { crossBar.SizeBarChange(CrossHairToolBar::Cross); }
    void CrossTB_AreaSBChange() { crossBar.SizeBarChange(CrossHairToolBar::Area); }
    void CrossTB_RectSBChange() { crossBar.SizeBarChange(CrossHairToolBar::Rect); }
    void CrossTB_CircleSBChange() { crossBar.SizeBarChange(CrossHairToolBar::Circle); }
    void CrossTB_LineColorClick() { crossBar.LineColorClick(); }
    // LiveToolBarSwitch::ChangeReset runs the same ClearClick when the cross-hair bar is left, so
    // a change to it affects switching bars as well as the button.
    void CrossTB_ClearClick() { crossBar.ClearClick(); }

    QToolBar* Compare_ToolBar = nullptr;
    TTntToolButton* CompareTB_AssignWindowsImage = nullptr;
    TTntToolButton* CompareTB_AssignFile = nullptr;
    TTntToolButton* CompareTB_Compare = nullptr;
    TTntToolButton* CompareTB_LeftRight = nullptr;
    TTntToolButton* CompareTB_RightLeft = nullptr;
    TTntToolButton* CompareTB_TopBottom = nullptr;
    TTntToolButton* CompareTB_BottomTop = nullptr;
    TTntScrollBar* CompareTB_SideRatioSB = nullptr;
    TTntScrollBar* CompareTB_TransparentSB = nullptr;
    TTntToolButton* CompareTB_knockoutColor = nullptr;
    TTntToolButton* CompareTB_CombineNone = nullptr;
    TColorDialog ColDlg_Center;
    TOpenPictureDialog OpenPicDlg_Compare;

    CompareToolBar& CompareBar() { return compareBar; }
    // Not the same as ResetOnLeave, which the switch calls when the compare bar is left.
    void CompareTB_Reset() { compareBar.Reset(); }
    void CompareTB_AssignWindowsImageClick() { compareBar.AssignWindowsImageClick(); }
    void CompareTB_AssignFileClick() { compareBar.AssignFileClick(); }
    // The five modes are numbered 0 to 4: CompareTB_Compare, then left-right, right-left,
    // top-bottom and bottom-top, in the order in which the buttons are declared.
    void CompareTB_CompareClick() { compareBar.ModeClick(0); }
    void CompareTB_LeftRightClick() { compareBar.ModeClick(1); }
    void CompareTB_RightLeftClick() { compareBar.ModeClick(2); }
    void CompareTB_TopBottomClick() { compareBar.ModeClick(3); }
    void CompareTB_BottomTopClick() { compareBar.ModeClick(4); }
    void CompareTB_SideRatioSBChange() { compareBar.SideRatioSBChange(); }
    void CompareTB_TransparentSBChange() { compareBar.TransparentSBChange(); }
    void CompareTB_knockoutColorClick() { compareBar.knockoutColorClick(); }
    void CompareTB_CombineNoneClick() { compareBar.CombineNoneClick(); }

    QToolBar* VideoCtrl_ToolBar = nullptr;
    TTntToolButton* VideoCtrlTB_RightOthers = nullptr;
    TTntToolButton* VideoCtrlTB_RightSelf = nullptr;
    TTntToolButton* VideoCtrlTB_LeftOthers = nullptr;
    TTntToolButton* VideoCtrlTB_LeftSelf = nullptr;
    TTntToolButton* VideoCtrlTB_Brightness = nullptr;
    TTntTrackBar* VideoCtrlTB_BrightnessTKB = nullptr;
    TTntToolButton* VideoCtrlTB_Contrast = nullptr;
    TTntTrackBar* VideoCtrlTB_ContrastTKB = nullptr;
    TTntToolButton* VideoCtrlTB_Exposure = nullptr;
    TTntTrackBar* VideoCtrlTB_ExposureTKB = nullptr;

    // The switch calls Open() through this when the bar is chosen and ResetOnLeave() when it is
    // left.
    VideoControlToolBar& VideoCtrlBar() { return videoCtrlBar; }
    // The flips are named constants of VideoControlToolBar here, while MediaFlipClick gets plain
    // numbers. Nothing in this class ties the two sets of values together.
    void VideoCtrlTB_LeftSelfClick() { videoCtrlBar.FlipClick(VideoControlToolBar::LeftSelf); }
    void VideoCtrlTB_LeftOthersClick() { videoCtrlBar.FlipClick(VideoControlToolBar::LeftOthers); }
    void VideoCtrlTB_RightSelfClick() { videoCtrlBar.FlipClick(VideoControlToolBar::RightSelf); }
    void VideoCtrlTB_RightOthersClick() { videoCtrlBar.FlipClick(VideoControlToolBar::RightOthers); }
    void VideoCtrlTB_BrightnessClick() { videoCtrlBar.BrightnessClick(); }
    void VideoCtrlTB_ContrastClick() { videoCtrlBar.ContrastClick(); }
    void VideoCtrlTB_ExposureClick() { videoCtrlBar.ExposureClick(); }
    void VideoCtrlTB_BrightnessTKBChange() { videoCtrlBar.BrightnessTKBChange(); }
    void VideoCtrlTB_ContrastTKBChange() { videoCtrlBar.ContrastTKBChange(); }
    void VideoCtrlTB_ExposureTKBChange() { videoCtrlBar.ExposureTKBChange(); }

private:
    // The constructor calls CreateLiveVideoToolBars; the three functions after it each cover a
    // single bar.
    void CreateLiveVideoToolBars();
    void CreateCrossToolBar();
    void CreateCompareToolBar();
    void CreateVideoCtrlToolBar();
    // A scroll bar in `bar` whose every change, the program's own included, runs `change`.
    TTntScrollBar* AddScrollBar(QToolBar* bar, const char* name, int maximum, int width, void (TMainForm::*change)());

public:
    // --- The window sizes of the Window menu and the large-size layout (MainFormWindowSizes.cpp) ---
    TTntMenuItem* WindowSize = nullptr;
    TTntMenuItem* NNormal_Screen = nullptr;
    TTntMenuItem* N640_480_Screen = nullptr;
    TTntMenuItem* N800_600_Screen = nullptr;
    TTntMenuItem* N1024_768_Screen = nullptr;
    TTntMenuItem* N1280_800_Screen = nullptr;
    TTntMenuItem* N1280_960_Screen = nullptr;
    TTntMenuItem* N1600_1200_Screen = nullptr;
    TTntMenuItem* NFull_Screen_4_3 = nullptr;
    TTntMenuItem* NFull_Screen = nullptr;
    TTntMenuItem* NBy_Resolution = nullptr;

    WindowSizes& Sizes() { return windowSizes; }
    // Called in the constructor after ScreenWidth and ScreenHeight are filled and before the
    // window is placed.
    void GetScreenResoultion() { windowSizes.GetScreenResoultion(); }
    // Serves the menu entry and ReturnButton, whose click is connected to it in
    // CreateLargeViewButtons.
    void NNormal_ScreenClick() { windowSizes.NNormal_ScreenClick(); }
    // Sizes 1 to 6 stand for 640x480, 800x600, 1024x768, 1280x800, 1280x960 and 1600x1200. The
    // number is passed and not the pixels, so WindowSizes has to keep to the same order.
    void N640_480_ScreenClick() { windowSizes.FixedSizeClick(1); }
    void N800_600_ScreenClick() { windowSizes.FixedSizeClick(2); }
    void N1024_768_ScreenClick() { windowSizes.FixedSizeClick(3); }
    void N1280_800_ScreenClick() { windowSizes.FixedSizeClick(4); }
    void N1280_960_ScreenClick() { windowSizes.FixedSizeClick(5); }
    void N1600_1200_ScreenClick() { windowSizes.FixedSizeClick(6); }
    // The two full-screen entries and the one by resolution are not numbered sizes, so each has a
    // function of its own in WindowSizes.
    void NFull_Screen_4_3Click() { windowSizes.NFull_Screen_4_3Click(); }
    void NFull_ScreenClick() { windowSizes.NFull_ScreenClick(); }
    void NBy_ResolutionClick() { windowSizes.NBy_ResolutionClick(); }
    void AdjustMainBtnAfter() { windowSizes.AdjustMainBtnAfter(); }
    void AdjustMainBtnBefore() { windowSizes.AdjustMainBtnBefore(); }
    // The client area the window opens with, centred on the screen; "Normal" returns to it.
    void PlaceOnScreen();

private:
    void CreateWindowSizeMenu();

protected:
    void FormActivate() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateSettingMenu();
    // Called near the end of construction, when the camera view, the controls and the settings are
    // in place.
    void BindCameraAndActions();
    void BindActions();
    void Dispatch(TMessage& message);

protected:
    // RunCreateEvent is the constructor's last call. By then the object already counts as a
    // TMainForm, so a virtual call lands in this override; the same call made from a base class
    // constructor would miss it.
    void FormCreate() override;
    void FormClose() override;
    void FormDestroy() override;

private:
    void CreateMainButtons();
    void CreatePicturePanel();
    void CreateLibraryTabs();
    // The first of the creating steps, and one that does not need ClientArea: the menu is made
    // with the window itself as its parent.
    void CreateMainMenu();
    void CreateCoverPanel();
    void CreateCameraView();
    void CreateDevicePlaceholder();
    void LoadLogoPicture();
    void CreateLargeViewButtons();
    void ResetSharedRecords();
    void SetDrawingDefaults();
    // Follows ResetSharedRecords and SetDrawingDefaults, so values it puts in place are not
    // overwritten by the defaults.
    void ReadSettingsAndApplyLanguage();
    void LoadApplicationIcon();

    // A menu's items in order, each kept in its field; an entry without a command (a
    // separator, a submenu) is given no click.
    struct MenuEntry {
        // Address of the window's field, written by AddMenuItems once the item exists; it must not
        // be null.
        TTntMenuItem** item;
        const char* name;
        // Called on the window that built the menu, with no information on which item was clicked.
        void (TMainForm::*click)();
    };
    // Returns nothing: the caller reaches the new items through the fields named in the entries.
    // The items are added to the menu in list order.
    void AddMenuItems(TTntMenuItem* menu, std::initializer_list<MenuEntry> entries);

    // The features, made after the controls they work on.
    PictureCommands pictures{*this};
    // These members are built before the constructor's body runs, while the control pointers above
    // are still null. A feature's constructor may therefore keep the window reference but must not
    // use a control. They are destroyed in reverse order, textBox first, after the window's
    // destructor body and before the base class deletes the child widgets.
    CameraDevices devices{*this};
    ActionUpdate actions{*this};
    RulerToolBar rulers{*this};
    LiveToolBarSwitch modeSwitch{*this};
    LibraryTabs library{*this};
    ModeCommands modes{*this};
    CrossHairToolBar crossBar{*this};
    CompareToolBar compareBar{*this};
    VideoControlToolBar videoCtrlBar{*this};
    WindowSizes windowSizes{*this};
    ImageFilters imageFilters{*this};
    PictureEditor editor{*this};
    TextAnnotationBox textBox{*this};
};

// Points to the current main window from the first statement of its constructor until its
// destructor, and is null before and after.
extern TMainForm* MainForm;
// The main window's camera view.
extern TVideoCameraDS* MainVideoCamera;
