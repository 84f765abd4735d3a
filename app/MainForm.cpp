// The main window's construction: its controls, the camera view with its placeholder, the
// run-time buttons of the large window sizes, and the program-wide defaults it sets.

#include "MainForm.h"

#include "About.h"
#include "ButtonGlyphs.h"
#include "Globalvar.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Exception.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"

#include "platform/ui/Align.h"
#include "platform/ui/Components.h"

#include <QFileInfo>

// The current main window and its camera view, null while there is none. The constructor fills
// both and the destructor empties both.
TMainForm* MainForm = nullptr;
TVideoCameraDS* MainVideoCamera = nullptr;

namespace {

// Ten buttons of 80 pixels fill the 800-pixel client width, and ViewTop leaves a gap of 4 pixels
// under their 60-pixel row.
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 60;
constexpr int ViewTop = 64;

QString shippedFile(const QString& relative) { return ui::programFolder() + "/" + relative; }

// Entry i belongs to MainButtons[i], so this table and the names and fields tables in
// CreateMainButtons have to be reordered together.
const char* const MainButtonGlyphs[10] = {"connect",     "capture",   "Save",         "edit",    "delete",
                                          "videorecord", "playvideo", "imageprocess", "printer", "exit"};
const char* const FlipButtonGlyphs[4] = {"rightothers", "rightself", "leftothers", "leftself"};

} // namespace

TMainForm::TMainForm(QObject* owner) : TForm(owner)
{
    // Set at once, so that code run by the steps below can already reach the window through the
    // global pointer.
    MainForm = this;
    setObjectName("MainForm");
    // The design-time controls, as the window's form lays them out.
    CreateMainMenu();
    // Has to exist before the panels, buttons and tabs, which are created with it as their parent.
    ClientArea = new QWidget(this);
    ClientArea->setObjectName("ClientArea");
    ui::setAlign(ClientArea, alClient);
    CreateMainButtons();
    CreatePicturePanel();
    CreateViewPicture();
    textBox.CreateTextBox();
    CreateLibraryTabs();
    CreateLibraryControls();

    // Qt puts a new sibling widget above the earlier ones, so the place of this call, after the
    // library controls and before the camera view, decides what the panel can cover.
    CreateCoverPanel();
    CreateCameraView();
    CreateDevicePlaceholder();
    LoadLogoPicture();
    CreateLargeViewButtons();
    CreateChangeModeToolBar();
    CreateLiveVideoToolBars();
    CreateDrawRulerToolBar();
    CreateModeControls();
    GlyphFolder = "Bitmap/MainButton/";
    InitialRun();
    // PlaceOnScreen centres the window with these two numbers, so they are read first.
    const QSize screen = ui::screenSize(this);
    ScreenWidth = screen.width();
    ScreenHeight = screen.height();
    GetScreenResoultion();
    PlaceOnScreen();
    ResetSharedRecords();
    SetDrawingDefaults();
    // Made after ResetSharedRecords, which assigns an empty record to CommonData and would free a
    // bitmap put there earlier.
    CommonData.PopupThumbnail = std::make_unique<TBitmap>();
    ReadSettingsAndApplyLanguage();
    FileList(1);
    newDragSpot();
    textBox.SetDefaults();
    LargeViewMode = false;
    VmrAvailable = MainVideoCamera->CheckVMR_Functuon();
    ActivatedOnce = false;
    BindCameraAndActions();

    // Last, so that FormCreate can count on the controls, the screen size and the settings.
    RunCreateEvent();
}

TMainForm::~TMainForm()
{
    // A window that is no longer the current one leaves the pointers alone, so destroying it does
    // not cut off its successor. Only the pointers are cleared here; nothing is deleted.
    if (MainForm == this) {
        MainForm = nullptr;
        MainVideoCamera = nullptr;
    }
}

void TMainForm::CreateMainMenu()
{
    MainMenu1 = new TTntMainMenu(this, this);
    MainMenu1->SetName("MainMenu1");
    CreateFileMenu();
    CreateSettingMenu();
    CreatePictureSettingItems();
    CreateToolMenu();
    CreateWindowSizeMenu();
    Language = new TTntMenuItem(this);
    Language->SetName("Language");
    MainMenu1->Add(Language);
    AddMenuItems(Language, {{&English, "English", &TMainForm::EnglishClick},
                            {&ChineseTradition, "ChineseTradition", &TMainForm::ChineseTraditionClick},
                            {&ChineseSimplified, "ChineseSimplified", &TMainForm::ChineseSimplifiedClick},
                            {&Japanese, "Japanese", &TMainForm::JapaneseClick},
                            {&German, "German", &TMainForm::GermanClick}});
    About = new TTntMenuItem(this);
    About->SetName("About");
    About->OnClick = [this] { AboutClick(); };
    MainMenu1->Add(About);
    SetMenu(MainMenu1);
}

void TMainForm::AboutClick() { AboutKvalaDlg->ShowModal(); }

void TMainForm::AddMenuItems(TTntMenuItem* menu, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry& entry : entries) {
        auto* item = new TTntMenuItem(this);
        item->SetName(entry.name);
        // The lambda copies entry.click, because entry refers to an element of the initializer
        // list, which is gone by the time the item is clicked.
        if (entry.click)
            item->OnClick = [this, click = entry.click] { (this->*click)(); };
        menu->Add(item);
        *entry.item = item;
    }
}

// Builds the row in one loop over parallel tables. For i = 3 it makes Panel4_Bitbtn with
// Image4_Bitbtn at x = 240, puts EditorImage_Btn over them at the same place and stores it both in
// MainButtons[3] and in the EditorImage_Btn field.
void TMainForm::CreateMainButtons()
{
    const char* const names[10] = {"Connect_Btn",     "CaptureImage_Btn", "SaveImage_Btn",    "EditorImage_Btn",
                                   "DelViewVideo_Btn", "RecordVideo_Btn", "PlayVideo_Btn",    "ImageProcess_Btn",
                                   "PrinterImage_Btn", "Exit_Btn"};
    TTntBitBtn** fields[10] = {&Connect_Btn,      &CaptureImage_Btn, &SaveImage_Btn, &EditorImage_Btn,
                               &DelViewVideo_Btn, &RecordVideo_Btn,  &PlayVideo_Btn, &ImageProcess_Btn,
                               &PrinterImage_Btn, &Exit_Btn};
    for (int i = 0; i < 10; ++i) {
        // The gray twin is made before the button, since the later sibling lies on top in Qt.
        auto* panel = new TTntPanel(this, ClientArea);
        panel->SetName(QString("Panel%1_Bitbtn").arg(i + 1));
        panel->SetBevelOuter(bvNone);
        panel->SetBounds(i * ButtonWidth, 0, ButtonWidth, ButtonHeight);
        auto* twin = new TTntImage(this, panel);
        twin->SetName(QString("Image%1_Bitbtn").arg(i + 1));
        twin->SetBounds(0, 0, ButtonWidth, ButtonHeight);
        twin->SetShowHint(true);

        auto* button = new TTntBitBtn(this, ClientArea);
        button->SetName(names[i]);
        button->SetBounds(i * ButtonWidth, 0, ButtonWidth, ButtonHeight);
        button->SetShowHint(true);
        MainButtonPanels[i] = panel;
        MainButtonTwins[i] = twin;
        MainButtons[i] = button;
        *fields[i] = button;
    }
}

void TMainForm::CreatePicturePanel()
{
    Panel1 = new TTntPanel(this, ClientArea);
    Panel1->SetName("Panel1");
    // Fills the right half of the 800-pixel client width and ends at 64 + 300 = 364, the top of
    // the live-video tool bars.
    Panel1->SetBounds(400, ViewTop, 400, 300);
    Panel1->SetBevelOuter(bvNone);
    LogoImage_RW = new TTntImage(this, Panel1);
    LogoImage_RW->SetName("LogoImage_RW");
    LogoImage_RW->SetBounds(0, 0, 400, 300);
    LogoImage_RW->SetStretch(true);
}

void TMainForm::CreateLibraryTabs()
{
    PageControl1 = new TTntPageControl(this, ClientArea);
    PageControl1->SetName("PageControl1");
    // The tabs end at 400 + 153 = 553, the client height that PlaceOnScreen sets.
    PageControl1->SetBounds(0, 400, 801, 153);
    TTntTabSheet** sheets[3] = {&TabSheet1, &TabSheet2, &TabSheet3};
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new TTntTabSheet(this, PageControl1);
        sheet->SetName(QString("TabSheet%1").arg(i + 1));
        sheet->SetPageControl(PageControl1);
        *sheets[i] = sheet;
    }
    PageControl1->SetActivePage(TabSheet2);
}

void TMainForm::CreateCoverPanel()
{
    // Lies in front of the design-time controls and behind the run-time ones; shown only
    // in the large window sizes.
    CoverPanel = new TTntPanel(this, ClientArea);
    CoverPanel->SetName("CoverPanel");
    CoverPanel->SetBevelOuter(bvNone);
    // A first size: PlaceOnScreen fits the panel again once it has set the client area.
    CoverPanel->SetBounds(0, 0, ClientWidth(), ClientHeight());
    CoverPanel->hide();
}

void TMainForm::CreateCameraView()
{
    MainVideoCamera = new TVideoCameraDS(ClientArea, this);
    ui::setOwner(MainVideoCamera, this);
    MainVideoCamera->SetHandle(this);
    MainVideoCamera->move(0, ViewTop);
}

void TMainForm::CreateDevicePlaceholder()
{
    DevicePlaceholder = new TTntPanel(this, ClientArea);
    DevicePlaceholder->SetName("DevicePlaceholder");
    DevicePlaceholder->SetBevelOuter(bvNone);
    // Copies the camera view's rectangle, so the view has to be created and placed first.
    DevicePlaceholder->SetBounds(MainVideoCamera->x(), MainVideoCamera->y(), MainVideoCamera->width(),
                                 MainVideoCamera->height());
    DevicePlaceholder->SetColor(clBtnHighlight);

    PlaceholderImage = new TTntImage(this, DevicePlaceholder);
    PlaceholderImage->SetName("PlaceholderImage");
    PlaceholderImage->Picture()->Bitmap()->LoadFromFile(shippedFile("Bitmap/ShowMap/LeftWindowMap.bmp"));
    PlaceholderImage->SetBounds(0, 0, DevicePlaceholder->width(), DevicePlaceholder->height());

    DeviceStatusLabel = new TTntLabel(this, DevicePlaceholder);
    DeviceStatusLabel->SetName("DeviceStatusLabel");
    DeviceStatusLabel->SetAutoSize(false);
    // Sits at the foot of the picture with 10 pixels to spare: in a picture 300 high the 40-pixel
    // label starts at 250.
    DeviceStatusLabel->SetBounds(0, PlaceholderImage->height() - 40 - 10, 400, 40);
    DeviceStatusLabel->SetAlignment(taCenter);
    DeviceStatusLabel->SetLayout(tlCenter);
    DeviceStatusLabel->SetFontSize(10);
    DeviceStatusLabel->SetFontColor(clBackground);
    DeviceStatusLabel->SetTransparent(true);
}

void TMainForm::LoadLogoPicture()
{
    LogoImage_RW->Picture()->Bitmap()->LoadFromFile(shippedFile("Bitmap/ShowMap/RightWindowMap.bmp"));
}

// Makes the buttons of the large sizes and their gray twins. They start hidden and all at 0,0:
// they get a size here, but no place of their own.
void TMainForm::CreateLargeViewButtons()
{
    for (int i = 0; i < 4; ++i) {
        auto* button = new TTntBitBtn(this, ClientArea);
        button->SetBounds(0, 0, ButtonWidth, ButtonHeight);
        button->SetShowHint(true);
        button->hide();
        FlipButtons[i] = button;
    }
    // Made after the buttons, so these twins lie above them, the reverse of the main row.
    for (int i = 0; i < 4; ++i) {
        auto* twin = new TTntPanel(this, ClientArea);
        twin->SetBevelOuter(bvNone);
        twin->SetBounds(0, 0, ButtonWidth, ButtonHeight);
        twin->hide();
        auto* image = new TTntImage(this, twin);
        image->SetAlign(alClient);
        image->SetStretch(true);
        image->SetShowHint(true);
        FlipButtonTwins[i] = twin;
        FlipButtonTwinImages[i] = image;
    }
    ReturnButton = new TTntBitBtn(this, ClientArea);
    ReturnButton->SetBounds(0, 0, ButtonWidth, ButtonHeight);
    ReturnButton->SetShowHint(true);
    ReturnButton->hide();
    connect(ReturnButton, &QPushButton::clicked, this, [this] { NNormal_ScreenClick(); });
    ReturnButtonTwin = new TTntPanel(this, ClientArea);
    ReturnButtonTwin->SetBevelOuter(bvNone);
    ReturnButtonTwin->SetBounds(0, 0, ButtonWidth, ButtonHeight);
    ReturnButtonTwin->hide();
    ReturnButtonTwinImage = new TTntImage(this, ReturnButtonTwin);
    ReturnButtonTwinImage->SetAlign(alClient);
    ReturnButtonTwinImage->SetStretch(true);
    ReturnButtonTwinImage->SetShowHint(true);
}

// Needs the buttons and twins from CreateMainButtons and CreateLargeViewButtons, since it loads a
// picture into each, and puts the window-size state at its start values.
void TMainForm::InitialRun()
{
    LoadMainButtonIcon();
    LoadVideoCtlButtonIcon();
    LoadSubMainButtonIcon();
    FullScreenOn = false;
    WindowSizeMode = 0;
    ModeBeforeFullScreen = 0;
    SizeChanging = true;
    ResizeCount = 0;
}

void TMainForm::LoadMainButtonIcon()
{
    for (int i = 0; i < 10; ++i)
        LoadGlyph(MainButtons[i], MainButtonGlyphs[i]);
    // The twins take the same names by the same index, so the gray picture matches the button it
    // stands in for.
    for (int i = 0; i < 10; ++i)
        LoadGrayTwin(MainButtonTwins[i], MainButtonGlyphs[i]);
}

void TMainForm::LoadVideoCtlButtonIcon()
{
    for (int i = 0; i < 4; ++i)
        LoadGlyph(FlipButtons[i], FlipButtonGlyphs[i]);
    for (int i = 0; i < 4; ++i)
        LoadGrayTwin(FlipButtonTwinImages[i], FlipButtonGlyphs[i]);
}

void TMainForm::LoadSubMainButtonIcon()
{
    LoadGlyph(ReturnButton, "returntomain");
    LoadGrayTwin(ReturnButtonTwinImage, "returntomain");
}

void TMainForm::PlaceOnScreen()
{
    // The client area the window always had below its menu bar, centred by its outer frame
    // (halves truncated, so a small screen gives a negative position).
    SetClientWidth(800);
    SetClientHeight(553);
    // The cover keeps a fixed rectangle of its own, so it has to be fitted to the client area just
    // set.
    CoverPanel->SetBounds(0, 0, ClientWidth(), ClientHeight());
    // Works on the outer frame, so it comes after the client size is set. With a screen 1024 wide
    // and a frame 806 wide the left edge is (1024 - 806) / 2 = 109; on a 640-pixel screen it is
    // -83.
    SetLeft((ScreenWidth - Width()) / 2);
    SetTop((ScreenHeight - Height()) / 2);
}

void TMainForm::ResetSharedRecords()
{
    // Assigning an empty value replaces the whole record, so anything stored in it before this
    // call is lost.
    DefaultData = {};
    CommonData = {};
}

void TMainForm::SetDrawingDefaults()
{
    ActiveRulerScale = {};
    SetDefaultDrawingState();
}

void TMainForm::ActiveRulerScaleValues(int& horizontal, int& vertical) const
{
    horizontal = ActiveRulerScale.HorizontalValue;
    vertical = ActiveRulerScale.VerticalValue;
}
