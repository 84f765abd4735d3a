// The main window's controls of the view picture: the picture itself, the File menu and the
// picture settings of the Setting menu, bound to the handlers that forward to PictureCommands.

#include "MainForm.h"

#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"

namespace {

const QString PictureFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg");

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
                        {&Exit, "Exit", &TMainForm::ExitClick}});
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
    Image1->SetSmoothScaling(true);
    // The hint carries the picture's file, not a tip for the user.
    Image1->SetShowHint(false);
    Image1->hide();
    // The editor's mouse; Qt's implicit grab keeps the moves coming while a button is held
    // outside the control, which the auto-scroll needs.
    Image1->OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        Image1MouseDown(button, shift, x, y);
    };
    Image1->OnMouseMove = [this](TShiftState shift, int x, int y) { Image1MouseMove(shift, x, y); };
    Image1->OnMouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
        Image1MouseUp(button, shift, x, y);
    };

    connect(CaptureImage_Btn, &QPushButton::clicked, this, [this] { CaptureImage_BtnClick(); });
    connect(SaveImage_Btn, &QPushButton::clicked, this, [this] { SaveImage_BtnClick(); });
    connect(DelViewVideo_Btn, &QPushButton::clicked, this, [this] { DelViewVideo_BtnClick(); });
    connect(PrinterImage_Btn, &QPushButton::clicked, this, [this] { PrinterImage_BtnClick(); });
    connect(Exit_Btn, &QPushButton::clicked, this, [this] { Exit_BtnClick(); });
}

TBitmap* TMainForm::Image1Bitmap() { return Image1->Picture()->Bitmap(); }
