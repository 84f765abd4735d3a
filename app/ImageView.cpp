#include "app/ImageView.h"

#include "app/Globalvar.h"
#include "app/InterfaceLanguage.h"
#include "app/MainForm.h"
#include "platform/ui/Align.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"

#include <QFile>
#include <QFrame>
#include <QScrollArea>
#include <QToolBar>

#include <algorithm>

TImageViewForm* ImageViewForm = nullptr;

namespace imageview {

namespace {
// A 2-pixel sunken edge on each side of the picture.
constexpr int FrameAllRound = 4;
// What a window's borders leave of the screen's width.
constexpr int ScreenWidthLeft = 8;
// What the title bar, borders and menu leave of the screen's height below the scroll box's top.
constexpr int ScreenHeightLeft = 57;
} // namespace

PartSizes FitPartSizes(QSize picture, QSize screen)
{
    PartSizes sizes;
    if (picture.height() > screen.height() || picture.width() > screen.width()) {
        sizes.coolBarWidth = screen.width() - ScreenWidthLeft;
        sizes.scrollBox = {screen.width() - ScreenWidthLeft, screen.height() - ScrollBoxTop - ScreenHeightLeft};
    } else {
        sizes.coolBarWidth = picture.width() + FrameAllRound;
        sizes.scrollBox = picture + QSize(FrameAllRound, FrameAllRound);
    }
    return sizes;
}

} // namespace imageview

namespace {
bool mainPictureEmpty()
{
    TPicture* picture = MainForm->Image1->Picture();
    return picture->Width() <= 0 || picture->Height() <= 0;
}
} // namespace

TImageViewForm::TImageViewForm(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    // A system menu and a minimise button; the window's size is its picture's, never maximised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("ImageView"));

    MainMenu = new TTntMainMenu(this, this);
    MainMenu->SetName("MainMenu");
    const auto item = [this](const char* name, const char* caption, void (TImageViewForm::*click)()) {
        auto* menuItem = new TTntMenuItem(this);
        menuItem->SetName(name);
        menuItem->SetCaption(QString::fromLatin1(caption));
        menuItem->OnClick = [this, click] { (this->*click)(); };
        MainMenu->Add(menuItem);
        return menuItem;
    };
    Open_Image = item("Open_Image", "Open", &TImageViewForm::Open_ImageClick);
    Save_Image = item("Save_Image", "Save", &TImageViewForm::Save_ImageClick);
    Delete_Image = item("Delete_Image", "Delete", &TImageViewForm::Delete_ImageClick);
    Image_Process = item("Image_Process", "Image Process", &TImageViewForm::Image_ProcessClick);
    Print_Image = item("Print_Image", "Print", &TImageViewForm::Print_ImageClick);
    Exit_Image = item("Exit_Image", "Exit", &TImageViewForm::Exit_ImageClick);
    SetMenu(MainMenu);

    client_ = new QWidget(this);
    client_->setObjectName("ClientArea");
    ui::setAlign(client_, alClient);

    CoolBar1 = new QFrame(client_);
    CoolBar1->setObjectName("CoolBar1");
    CoolBar1->setGeometry(0, 0, 644, 33);

    ScrollBox1 = new QScrollArea(client_);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox1->setLineWidth(2);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setGeometry(0, imageview::ScrollBoxTop, 644, 484);

    ImageViewMap = new TImage(this, nullptr);
    ImageViewMap->setObjectName("ImageViewMap");
    ImageViewMap->resize(640, 480);
    ImageViewMap->SetAutoSize(true);
    ScrollBox1->setWidget(ImageViewMap);

    SetClientWidth(644);
    SetClientHeight(516);
    RunCreateEvent();
}

// The copy of an earlier run, or of a window that ended without tidying up, goes.
void TImageViewForm::FormCreate() { QFile::remove(ImageViewTempFile); }

void TImageViewForm::FormDestroy() { QFile::remove(ImageViewTempFile); }

void TImageViewForm::FormShow()
{
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    CopyPicture();
    ImageViewForm_InfoSet(*this);
    PlaceBesideMainWindow();
}

void TImageViewForm::RefreshImage()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    CopyPicture();
    // Where the user put the window is kept, unless that is off the top or bottom of the screen.
    if (Top() < -5 || Top() > ui::screenSize(this).height())
        PlaceBesideMainWindow();
}

void TImageViewForm::CopyPicture()
{
    QFile::remove(ImageViewTempFile);
    if (!MainForm)
        return;
    // An empty picture has no file to go through: the copy is emptied, the window keeps its size.
    if (mainPictureEmpty()) {
        ClearCopy();
        return;
    }
    // Both throw on failure, for the exception box; the copy shown stays as it was.
    MainForm->Image1->Picture()->Bitmap()->SaveToFile(ImageViewTempFile);
    FitToImage();
    ImageViewMap->Picture()->Bitmap()->LoadFromFile(ImageViewTempFile);
}

void TImageViewForm::FitToImage()
{
    if (!MainForm)
        return;
    TPicture* source = MainForm->Image1->Picture();
    const imageview::PartSizes sizes =
        imageview::FitPartSizes({source->Width(), source->Height()}, ui::screenSize(this));
    CoolBar1->resize(sizes.coolBarWidth, CoolBar1->height());
    ScrollBox1->resize(sizes.scrollBox);
    const QRect contents = CoolBar1->geometry().united(ScrollBox1->geometry());
    SetClientWidth(contents.right() + 1);
    SetClientHeight(contents.bottom() + 1);
}

void TImageViewForm::PlaceBesideMainWindow()
{
    if (MainForm)
        move(MainForm->Left() + 160, MainForm->Top() + 110);
}

void TImageViewForm::FormClose()
{
    if (MainForm)
        MainForm->WhetherSaveImageMessage();
}

void TImageViewForm::Open_ImageClick()
{
    MainForm->OpenFileClick();
    RefreshImage();
}

void TImageViewForm::Save_ImageClick() { MainForm->SaveImage_BtnClick(); }

void TImageViewForm::Delete_ImageClick()
{
    MainForm->DelViewVideo_BtnClick();
    // A deletion the user declined leaves the main picture, and so the copy, as it was.
    if (mainPictureEmpty())
        ClearCopy();
}

void TImageViewForm::ClearCopy()
{
    ImageViewMap->Picture()->Assign(nullptr);
    ImageViewMap->update();
}

void TImageViewForm::Image_ProcessClick()
{
    MainForm->ImageProcess_BtnClick();
    QToolBar* bar = MainForm->ToolBar_ImageProcess;
    bar->setParent(CoolBar1);
    bar->move(0, 0);
    bar->show();
}

void TImageViewForm::Print_ImageClick() { MainForm->PrinterImage_BtnClick(); }

void TImageViewForm::Exit_ImageClick() { close(); }
