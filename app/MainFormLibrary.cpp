// The main window's controls of the library tabs: five framed thumbnails on each tab, the
// page counter, the paging arrows and the folder button, the thumbnails' popup menu and the
// Tool menu, bound to the handlers that forward to LibraryTabs.

#include "MainForm.h"

#include "platform/ui/TBevel.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPopupMenu.h"
#include "platform/ui/TUpDown.h"

#include <QFont>
#include <QFontMetrics>
#include <QPushButton>

namespace {

using Handler = void (TMainForm::*)();

// The lefts step by 144, the frame width of 138 and a gap of 6. The fifth frame ends at 579 + 138
// = 717, just short of the side column at SideLeft.
constexpr int FrameLefts[5] = {3, 147, 291, 435, 579};
constexpr int FrameTop = 11;
constexpr int FrameWidth = 138;
constexpr int FrameHeight = 106;
// With 5 pixels off each side, a frame of 138 by 106 leaves the 128 by 96 that the thumbnails are
// given in CreateLibraryControls; a new frame size or inset needs those two numbers changed too.
constexpr int ThumbnailInset = 5;
constexpr int SideLeft = 720;

// The tab order BMP, JPG, AVI is the first index of this and all the per-tab tables below, so they
// must be reordered together.
const char* const TabPrefixes[3] = {"Bmp", "Jpg", "Avi"};

// The row is the tab and the column the thumbnail, both from 0: DblClicks[1][2] is
// Jpg_Image3DblClick.
const Handler DblClicks[3][5] = {
    {&TMainForm::Bmp_Image1DblClick, &TMainForm::Bmp_Image2DblClick, &TMainForm::Bmp_Image3DblClick,
     &TMainForm::Bmp_Image4DblClick, &TMainForm::Bmp_Image5DblClick},
    {&TMainForm::Jpg_Image1DblClick, &TMainForm::Jpg_Image2DblClick, &TMainForm::Jpg_Image3DblClick,
     &TMainForm::Jpg_Image4DblClick, &TMainForm::Jpg_Image5DblClick},
    {&TMainForm::Avi_Image1DblClick, &TMainForm::Avi_Image2DblClick, &TMainForm::Avi_Image3DblClick,
     &TMainForm::Avi_Image4DblClick, &TMainForm::Avi_Image5DblClick}};
const Handler ContextPopups[3][5] = {
    {&TMainForm::Bmp_Image1ContextPopup, &TMainForm::Bmp_Image2ContextPopup, &TMainForm::Bmp_Image3ContextPopup,
     &TMainForm::Bmp_Image4ContextPopup, &TMainForm::Bmp_Image5ContextPopup},
    {&TMainForm::Jpg_Image1ContextPopup, &TMainForm::Jpg_Image2ContextPopup, &TMainForm::Jpg_Image3ContextPopup,
     &TMainForm::Jpg_Image4ContextPopup, &TMainForm::Jpg_Image5ContextPopup},
    {&TMainForm::Avi_Image1ContextPopup, &TMainForm::Avi_Image2ContextPopup, &TMainForm::Avi_Image3ContextPopup,
     &TMainForm::Avi_Image4ContextPopup, &TMainForm::Avi_Image5ContextPopup}};
const Handler PathButtonClicks[3] = {&TMainForm::ListBmpPath_BtnClick, &TMainForm::ListJpgPath_BtnClick,
                                     &TMainForm::ListAviPath_BtnClick};
void (TMainForm::*const UpDownClicks[3])(TUDBtnType) = {
    &TMainForm::ListBmp_UpDownClick, &TMainForm::ListJpg_UpDownClick, &TMainForm::ListAvi_UpDownClick};

// The counter's face at 21 pixels, as far as its widest text fits the label: a system without
// Times New Roman gives a wider serif in its place, whose digits would be cut off.
QFont CounterFont(int labelWidth)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    int pixels = 21;
    font.setPixelSize(pixels);
    // Takes off a pixel at a time until the text fits with 2 pixels to spare: a label of 72 allows
    // 70. It stops at 8 pixels even when the text is still wider, so the loop ends with any font.
    while (pixels > 8 && QFontMetrics(font).horizontalAdvance(QStringLiteral("000/000")) > labelWidth - 2)
        font.setPixelSize(--pixels);
    return font;
}

} // namespace

// Builds the same set of controls on three tabs in one loop. The arrays hold addresses of the
// form's members, so that each pass fills the fields of its own format. The three tab sheets and
// PageControl1 must exist beforehand.
void TMainForm::CreateLibraryControls()
{
    TTntTabSheet* const sheets[3] = {TabSheet1, TabSheet2, TabSheet3};
    std::array<TTntImage*, 5>* const images[3] = {&Bmp_Image, &Jpg_Image, &Avi_Image};
    std::array<TBevel*, 5>* const frames[3] = {&Bmp_Bevel, &Jpg_Bevel, &Avi_Bevel};
    TTntLabel** const labels[3] = {&BmpNum_Label, &JpgNum_Label, &AviNum_Label};
    TUpDown** const upDowns[3] = {&ListBmp_UpDown, &ListJpg_UpDown, &ListAvi_UpDown};
    TTntBitBtn** const pathButtons[3] = {&ListBmpPath_Btn, &ListJpgPath_Btn, &ListAviPath_Btn};
    const char* const captions[3] = {"BMP  Image", "JPG  Image", "AVI  Video"};
    const char* const pathCaptions[3] = {"Image Path", "Image Path", "Video Path"};

    // One menu serves all fifteen thumbnails, so it is made before the loop that hands it to them.
    // Each thumbnail has its own OnContextPopup handler, by which the form can tell them apart.
    PopupMenu_ListView = new TTntPopupMenu(this);
    PopupMenu_ListView->setObjectName("PopupMenu_ListView");
    for (auto [item, name, click] : {std::tuple{&OpenFile1, "OpenFile1", &TMainForm::OpenFile1Click},
                                     std::tuple{&DeleteFile1, "DeleteFile1", &TMainForm::DeleteFile1Click}}) {
        *item = new TTntMenuItem(this);
        (*item)->SetName(name);
        // An init-capture, as clang before 16 cannot capture a structured binding.
        (*item)->OnClick = [this, handler = click] { (this->*handler)(); };
        PopupMenu_ListView->Add(*item);
    }
    // The captions can be set only now, as the loop above fills these two pointers.
    OpenFile1->SetCaption("Open File");
    DeleteFile1->SetCaption("Delete File");

    for (int tab = 0; tab < 3; ++tab) {
        TTntTabSheet* sheet = sheets[tab];
        sheet->SetCaption(captions[tab]);
        const QString prefix = QString::fromLatin1(TabPrefixes[tab]);
        for (int k = 0; k < 5; ++k) {
            auto* frame = new TBevel(this, sheet);
            // Control names count from 1 while k counts from 0: tab 1 and k = 2 give Jpg_Bevel3.
            frame->SetName(prefix + QString("_Bevel%1").arg(k + 1));
            frame->SetStyle(bsRaised);
            frame->SetBounds(FrameLefts[k], FrameTop, FrameWidth, FrameHeight);
            auto* image = new TTntImage(this, sheet);
            image->SetName(prefix + QString("_Image%1").arg(k + 1));
            image->SetBounds(FrameLefts[k] + ThumbnailInset, FrameTop + ThumbnailInset, 128, 96);
            image->SetShowHint(true);
            // The first thumbnail of the BMP and AVI tabs shows its picture as it is.
            image->SetStretch(!(k == 0 && tab != 1));
            image->SetSmoothScaling(true);
            image->SetPopupMenu(PopupMenu_ListView);
            // The handler is copied into the lambda, since tab and k are gone by the time of a
            // click.
            image->OnDblClick = [this, click = DblClicks[tab][k]] { (this->*click)(); };
            image->OnContextPopup = [this, popup = ContextPopups[tab][k]](bool&) { (this->*popup)(); };
            (*frames[tab])[k] = frame;
            (*images[tab])[k] = image;
        }

        auto* counterFrame = new TBevel(this, sheet);
        counterFrame->SetBounds(SideLeft - 1, 13, 73, 25);
        auto* label = new TTntLabel(this, sheet);
        label->SetName(prefix + "Num_Label");
        label->SetAutoSize(false);
        label->SetBounds(SideLeft, 14, 72, 23);
        label->SetAlignment(taCenter);
        label->SetLayout(tlCenter);
        // Needs the bounds set above, as the font is fitted to the label's width of 72.
        label->setFont(CounterFont(label->width()));
        label->SetCaption("000/000");
        *labels[tab] = label;

        auto* upDown = new TUpDown(this, sheet);
        upDown->SetName("List" + prefix + "_UpDown");
        upDown->SetOrientation(udHorizontal);
        upDown->SetBounds(SideLeft, 40, 73, 49);
        // The range of 0 to 999 matches the three digits on each side of the counter, and without
        // wrapping the position stops at either end.
        upDown->Min = 0;
        upDown->Max = 999;
        upDown->Wrap = false;
        upDown->OnClick = [this, click = UpDownClicks[tab]](TUDBtnType button) { (this->*click)(button); };
        *upDowns[tab] = upDown;

        auto* pathButton = new TTntBitBtn(this, sheet);
        pathButton->SetName("List" + prefix + "Path_Btn");
        pathButton->SetBounds(SideLeft, 92, 73, 25);
        pathButton->SetCaption(pathCaptions[tab]);
        connect(pathButton, &QPushButton::clicked, this, [this, click = PathButtonClicks[tab]] { (this->*click)(); });
        *pathButtons[tab] = pathButton;
    }
    // One connection serves all the tabs and is made last, so that a page change finds every tab's
    // controls in place.
    connect(PageControl1, &TTntPageControl::changed, this, [this] { PageControl1Change(); });
}

void TMainForm::CreateToolMenu()
{
    Tool = new TTntMenuItem(this);
    Tool->SetName("Tool");
    Tool->SetCaption("Tool");
    MainMenu1->Add(Tool);
    // OpenDirector has no handler because it only holds the submenu filled below. This call must
    // come first, as it creates the item that the next one adds to.
    AddMenuItems(Tool, {{&OpenDirector, "OpenDirector", nullptr},
                        {&RestoreDefaultPath, "RestoreDefaultPath", &TMainForm::RestoreDefaultPathClick}});
    AddMenuItems(OpenDirector, {{&BmpDir, "BmpDir", &TMainForm::BmpDirClick},
                                {&JpgDir, "JpgDir", &TMainForm::JpgDirClick},
                                {&AviDir, "AviDir", &TMainForm::AviDirClick}});
    OpenDirector->SetCaption("Open Director");
    RestoreDefaultPath->SetCaption("Restore Default Path");
    BmpDir->SetCaption("BMP Director");
    JpgDir->SetCaption("JPG Director");
    AviDir->SetCaption("AVI Director");
    // A shortcut on a menu item's action works in the whole window without the menu being opened.
    BmpDir->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    JpgDir->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    AviDir->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}
