#pragma once

#include "InterfaceLanguage.h"

#include "ViewPicture.h"

#include "platform/ui/FileDialogs.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TBitmap.h"

#include <QEvent>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <cstdint>

class TImage;
class TTntBitBtn;
class TTntImage;
class TTntLabel;
class TTntMainMenu;
class TTntMenuItem;
class TTntPageControl;
class TTntPanel;
class TTntTabSheet;
class TVideoCameraDS;
class QTimer;

// A window message as the main window's dispatch receives it.
struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};
constexpr unsigned WM_DEVICECHANGE = 0x0219;
constexpr std::uintptr_t DBT_DEVICEARRIVAL = 0x8000;
constexpr std::uintptr_t DBT_DEVICEREMOVECOMPLETE = 0x8004;
constexpr std::uintptr_t DBT_DEVNODES_CHANGED = 0x0007;

// Carries a window message to the main window's dispatch, posted so that it runs whenever
// the window next takes messages.
class TMessageEvent : public QEvent {
public:
    explicit TMessageEvent(const TMessage& message) : QEvent(eventType()), message(message) {}
    static QEvent::Type eventType();
    TMessage message;
};

// The main window: the ten main buttons, the camera view with its placeholder, the picture
// panel, the library tabs and the menus. Its features live in files of their own
// (settings, language); this class holds the window's controls and state.
class TMainForm : public TForm, public LanguageTarget {
    Q_OBJECT
public:
    explicit TMainForm(QObject* owner);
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
    std::array<TTntBitBtn*, 10> MainButtons{};
    std::array<TTntPanel*, 10> MainButtonPanels{};   // Panel1_Bitbtn .. Panel10_Bitbtn
    std::array<TTntImage*, 10> MainButtonTwins{};    // Image1_Bitbtn .. Image10_Bitbtn

    // The picture panel and the logo it shows while no picture is loaded.
    TTntPanel* Panel1 = nullptr;
    TTntImage* LogoImage_RW = nullptr;
    // The library tabs: BMP, JPG (shown at start), AVI.
    TTntPageControl* PageControl1 = nullptr;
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

    // The area below the menu bar that the controls are placed in.
    QWidget* ClientArea = nullptr;

    // Run-time parts (the camera view is the program-wide MainVideoCamera).
    TTntPanel* CoverPanel = nullptr;
    TTntPanel* DevicePlaceholder = nullptr;
    TTntImage* PlaceholderImage = nullptr;
    TTntLabel* DeviceStatusLabel = nullptr;
    // The flip buttons of the large window sizes, in the order RightOthers, RightSelf,
    // LeftOthers, LeftSelf, and the button back to the normal size, each with its gray twin.
    std::array<TTntBitBtn*, 4> FlipButtons{};
    std::array<TTntPanel*, 4> FlipButtonTwins{};
    std::array<TTntImage*, 4> FlipButtonTwinImages{};
    TTntBitBtn* ReturnButton = nullptr;
    TTntPanel* ReturnButtonTwin = nullptr;
    TTntImage* ReturnButtonTwinImage = nullptr;

    // State flags.
    bool IsDevicePresent = false;
    bool IsConnected = false;
    bool IsRecording = false;
    bool IsPlaying = false;
    bool IsImageProcessMode = false;
    bool IsImageEditMode = false;
    bool SnapshotFromButton = false;
    bool LargeViewMode = false;
    int WindowSizeMode = 0;
    bool FullScreenOn = false;
    int ModeBeforeFullScreen = 0;
    bool SizeChanging = false;
    int ResizeCount = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    bool VmrAvailable = false;
    bool ActivatedOnce = false;
    bool FormActivated = false;

    // Loading the glyphs and the window-size state.
    void InitialRun();
    void LoadMainButtonIcon();
    void LoadVideoCtlButtonIcon();
    void LoadSubMainButtonIcon();

    // Settings and data folders.
    void SysInfoUserSet();
    void SysInfoDefaultSet();
    void SysInfoDefaultGet();
    QString GetLocaleLanguage(QString& language);

    // The interface language.
    void UpdateInterface(const QString& language);
    void SetCheckedLang(const QString& language);
    void BtnLanguage_HintSet();
    void LabLanguage_CaptionSet();
    void EnglishClick();
    void ChineseTraditionClick();
    void ChineseSimplifiedClick();
    void JapaneseClick();
    void GermanClick();

    // The device label under the placeholder picture, found or not found.
    void ShowDeviceStatus();

    // What applying a language needs of the window.
    TForm& languageWindow() override { return *this; }
    QObject* languageCameraView() override;
    LanguageRunTimeControls languageRunTimeControls() override;
    bool languageDevicePresent() override { return IsDevicePresent; }
    bool languageLargeViewMode() override { return LargeViewMode; }

    // --- The view picture and the picture commands: snapshot, save, open, print, delete
    // (MainFormPictures.cpp) ---
    TTntImage* Image1 = nullptr;        // its hint is the file the picture came from or went to
    TBitmap WorkingPicture;             // the picture without any preview drawn over it
    float ZoomDivisor = 1.0f;
    float FittedWidth = 0;
    float FittedHeight = 0;
    TUndoRing UndoRing;
    bool ImageProcessed = false;
    int SnapCombineFlag = 0;
    int CompareMode = 0;
    struct TListDate {
        QString LastSaved;
        bool JustSaved = false;
    };
    TListDate BmpListDate;
    TListDate JpgListDate;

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

    TSavePictureDialog SavePictureDialog1;
    TOpenPictureDialog OpenPictureDialog1;
    TOpenDialog OpenDialog1;
    TPrintDialog PrintDialog1;
    TPrinterSetupDialog PrinterSetupDialog1;

    // Where snapshots come from; unset, the camera view takes them. Tests supply pictures.
    std::function<bool(TBitmap* picture, int kind, int mode)> SnapshotSource;

    void Initial_Image1Parameter();
    void UndoRedoRecrod();
    void RestartUndoRing();
    void DeleteImageMemory();
    bool CanUndo() const { return UndoRing.CanUndo(); }
    bool CanRedo() const { return UndoRing.CanRedo(); }
    void ImgBar_UndoClick();
    void ImgBar_RedoClick();

    void CaptureImage_BtnClick();
    void SnapShotImageCom();
    void CaptureImageCom();
    bool Save_ImageFile(TBitmap* picture);
    void SaveImage_BtnClick();
    void SavePictureDialog1TypeChange();
    void SavePictureDialog1FolderChange() {}
    void OpenFileClick();
    void OpenBmpFileCom(const QString& file);
    void OpenJpgFileCom(const QString& file);
    void Initial_And_Reset_ImageList();
    void PrintImageCom();
    void DeleteImage();
    void SaveFileClick();
    void PrintImageClick();
    void PrintSetClick();
    void AutoSaveClick();
    void NHeight_QClick();
    void NMiddle_QClick();
    void NLow_QClick();
    void WhetherSaveImageMessage();
    void DelViewVideo_BtnClick();
    void PrinterImage_BtnClick();

    // Parts of the library, the filters, the editor, the player, the rulers and the image
    // view window that are still to come.
    void FileList(int /*tab*/) {}
    void Imageprocess_CopyTemp() {}
    void ImaProToolBtn_Reset() {}
    void PlayerVideoCom(const QString& /*file*/) {}
    void ExitImageEdit() {}
    void ExitImageProcess() {}
    void ExitProcessMode() {}
    void RefreshImage() {}
    void ShowImageViewWindow() {}
    bool ImageViewWindowShowing() const { return false; }
    bool ImageProcessToolBarVisible() const { return false; }
    void CopyToProcessSource() {}
    // The active ruler scale's field of view in hundredths of a millimetre.
    void ActiveRulerScaleValues(int& horizontal, int& vertical) const { horizontal = vertical = 0; }

private:
    void CreateFileMenu();
    void CreatePictureSettingItems();
    void CreateViewPicture();
    void SetJpegQuality(TTntMenuItem* item, int quality);
    // The view shows a state the undo ring gave back; a null one (nothing to go back or
    // forward to) changes nothing.
    void ShowUndoState(const QImage& state);
    // The view shows a picture read from file, which the view's hint then names.
    void ShowOpenedPicture(TBitmap& loaded, const QString& file);
    void ShowViewPictureOrLogo();
    TBitmap* ViewBitmap();

public:
    // --- end of the view picture members ---

    // --- The camera: Setting menu, device menu, connecting, hot-plug (MainFormDevices.cpp) ---
    TTntMenuItem* Setting = nullptr;
    TTntMenuItem* DevicesEnum = nullptr;
    TTntMenuItem* VideoFormat = nullptr;
    TTntMenuItem* VideoSource = nullptr;
    TTntMenuItem* N3 = nullptr;
    TTntMenuItem* VideoCompress = nullptr;

    bool ReSerachDevice();
    void NewMenuItem();
    void SubDevicesClick(TTntMenuItem* sender);
    void InitialGuid();
    bool WMDeviceChange(TMessage& message);
    void Connect_BtnClick();
    void VideoFormatClick();
    void VideoSourceClick();
    void VideoCompressClick() {}

    // --- The action update, timers and keys (MainFormActions.cpp) ---
    QTimer* ListImage_Timer = nullptr;
    QTimer* MediaPlayer_Timer = nullptr;
    void UpdateActions();
    void ListImage_TimerTimer();
    void ListImageTimerCom();
    void MediaPlayer_TimerTimer();
    // True when the key was handled (and is not to reach the focused control).
    bool FormKeyDown(int key);
    void FormResize(bool fromWindowState);

    // Commands of features still to come, called here already.
    void ChangeModeTB_ChangeReset() {}
    void DrawRulerTB_ReleaseFrame() {}
    void QuitCalibrate() {}
    void ExitMediaPlayer() {}
    void RecordVideo_BtnClick() {}
    void SetDragSpotPos() {}
    void VisibleDragSpotPos(bool) {}
    void GetScreenResoultion() {}
    void NNormal_ScreenClick() {}
    void N640_480_ScreenClick() {}
    void N800_600_ScreenClick() {}
    void N1024_768_ScreenClick() {}
    void N1280_800_ScreenClick() {}
    void N1280_960_ScreenClick() {}
    void N1600_1200_ScreenClick() {}
    void NFull_Screen_4_3Click() {}
    void NFull_ScreenClick() {}
    void NBy_ResolutionClick() {}

protected:
    void FormActivate() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateSettingMenu();
    void BindCameraAndActions();
    void BindActions();
    void ShowConnectGlyph(bool connected);
    void ReleaseFrozenStill();
    void Dispatch(TMessage& message);
    bool updatingActions_ = false;
    bool deviceNotifierConnected_ = false;
    // --- end of the camera and action members ---

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormDestroy() override;

private:
    void CreateMainButtons();
    void CreatePicturePanel();
    void CreateLibraryTabs();
    void CreateMainMenu();
    void CreateCoverPanel();
    void CreateCameraView();
    void CreateDevicePlaceholder();
    void LoadLogoPicture();
    void CreateLargeViewButtons();
    void PlaceOnScreen();
    void ResetSharedRecords();
    void SetDrawingDefaults();
    void ReadSettingsAndApplyLanguage();
    void LoadApplicationIcon();

    // A menu's items in order, each kept in its field; an entry without a command (a
    // separator, a submenu) is given no click.
    struct MenuEntry {
        TTntMenuItem** item;
        const char* name;
        void (TMainForm::*click)();
    };
    void AddMenuItems(TTntMenuItem* menu, std::initializer_list<MenuEntry> entries);

    // Loads a glyph and its gray twin from the glyph folder.
    void LoadGlyph(TTntBitBtn* button, const QString& baseName);
    void LoadGrayTwin(TImage* twin, const QString& baseName);
};

extern TMainForm* MainForm;
// The main window's camera view.
extern TVideoCameraDS* MainVideoCamera;
