#include "app/RulerToolBar.h"

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/RulerScaleDlg.h"
#include "app/ShowDrawInforation.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntToolButton.h"

#include <QCoreApplication>

bool MeasuringPeers::FilterGraph_Pause(bool fromFile, const QString& file)
{
    return MainVideoCamera->FilterGraph_Pause(fromFile, file);
}
bool MeasuringPeers::FilterGraph_Play() { return MainVideoCamera->FilterGraph_Play(); }
void MeasuringPeers::StartDrawScale(int mode) { MainVideoCamera->StartDrawScale(mode); }
void MeasuringPeers::DrawUndoRedo() { MainVideoCamera->DrawUndoRedo(); }
void MeasuringPeers::UndoList() { MainVideoCamera->UndoList(); }
void MeasuringPeers::RedoList() { MainVideoCamera->RedoList(); }
void MeasuringPeers::ClearData() { MainVideoCamera->ClearData(); }
bool MeasuringPeers::SaveDrawImage() { return MainVideoCamera->SaveDrawImage(); }
void MeasuringPeers::InitImage(TBitmap* bitmap, int width, int height)
{
    MainVideoCamera->InitImage(bitmap, width, height);
}
void MeasuringPeers::CopyImage(TBitmap* source, TBitmap* destination)
{
    MainVideoCamera->CopyImage(source, destination);
}
void MeasuringPeers::SetCursor(int cursor) { MainVideoCamera->SetCursor(cursor); }
void MeasuringPeers::VMRBitmap_Clear() { MainVideoCamera->VMRBitmap_Clear(); }
void MeasuringPeers::EntryMeasurementMode() { MainVideoCamera->EntryMeasurementMode(); }
void MeasuringPeers::ExitMeasurementMode() { MainVideoCamera->ExitMeasurementMode(); }
int MeasuringPeers::ShowScaleDialog() { return SetRulerDlg ? SetRulerDlg->ShowModal() : mrCancel; }
int MeasuringPeers::ShowLabelDialog() { return ShowMeasureInfoDlg ? ShowMeasureInfoDlg->ShowModal() : mrCancel; }

namespace {

bool sameRulers(const RulerScaleControl& a, const RulerScaleControl& b)
{
    return a.ScaleNumber == b.ScaleNumber && a.HorizontalValue == b.HorizontalValue &&
           a.VerticalValue == b.VerticalValue && a.FieldOfViewWidth == b.FieldOfViewWidth &&
           a.FieldOfViewHeight == b.FieldOfViewHeight && a.HorizontalPos == b.HorizontalPos &&
           a.VerticalPos == b.VerticalPos && a.HorizontalOrigin == b.HorizontalOrigin &&
           a.VerticalOrigin == b.VerticalOrigin && a.RulerColor == b.RulerColor;
}

// The shape menu in its order: the shape code each item chooses.
constexpr DrawShape ShapeOfMenuItem[10] = {dtNone,     dtLine,      dtCircleTwoPoints, dtCircleThreePoints,
                                           dtEllipse,  dtSquare,    dtRectangle,       dtAngleThreePoints,
                                           dtFilletThreePoints, dtAngleFourPoints};

// The picture of the first shape in the tool bar's image list.
constexpr int FirstShapePicture = 11;

// The still and the work bitmap of a save or copy go whatever happens in between.
struct WorkBitmap {
    WorkBitmap() { DrawSaveImage = &bitmap; }
    ~WorkBitmap() { DrawSaveImage = nullptr; }
    TBitmap bitmap;
};

} // namespace

RulerToolBar::RulerToolBar(TMainForm& form) : form(form), peers_(std::make_unique<MeasuringPeers>()) {}

RulerToolBar::~RulerToolBar() = default;

void RulerToolBar::setPeers(std::unique_ptr<MeasuringPeers> peers) { peers_ = std::move(peers); }

void RulerToolBar::ReleaseFrame()
{
    DrawStateTemp.WorkingItem.RulerHidden = 0;
    peers_->FilterGraph_Play();
    DrawState.WorkingItem.PictureLoaded = 0;
    DrawState.WorkingItem.FrameFrozen = 0;
}

void RulerToolBar::ReleaseOther(TTntToolButton* other)
{
    if (other->Down()) {
        other->SetDown(false);
        ReleaseFrame();
    }
}

void RulerToolBar::Freeze(bool fromFile, const QString& file)
{
    // A failed freeze is not reported: the flags stay until the still is released.
    DrawState.WorkingItem.FrameFrozen = 1;
    DrawState.WorkingItem.PictureLoaded = 1;
    QCoreApplication::processEvents();
    peers_->FilterGraph_Pause(fromFile, file);
    QCoreApplication::processEvents();
}

void RulerToolBar::LockFrameClick()
{
    ReleaseOther(form.DrawRulerTB_LoadImage);
    if (form.DrawRulerTB_LockFrame->Down())
        Freeze(false, QString());
    else
        ReleaseFrame();
}

void RulerToolBar::LoadImageClick()
{
    ReleaseOther(form.DrawRulerTB_LockFrame);
    if (!form.DrawRulerTB_LoadImage->Down()) {
        ReleaseFrame();
        return;
    }
    TOpenPictureDialog& dialog = form.OpenPictureDialog1;
    const int tab = form.PageControl1->ActivePageIndex();
    // The video tab has no pictures: the dialog opens on the BMP folder with the JPEG type,
    // and the library shows its JPG tab.
    dialog.FilterIndex = tab == 0 ? 1 : 2;
    dialog.FileName = QString();
    dialog.InitialDir = DataRootDir + (tab == 1 ? "DATA/Image/Jpg/" : "DATA/Image/Bmp/");
    if (tab == 2)
        form.PageControl1->SetActivePage(form.TabSheet2);
    if (!dialog.Execute(&form)) {
        form.DrawRulerTB_LoadImage->SetDown(false);
        return;
    }
    Freeze(true, dialog.FileName);
}

void RulerToolBar::SaveImageClick()
{
    // Cleared first, so the button saves anew even right after a save.
    DrawState.WorkingItem.ImageSaved = 0;
    WorkBitmap work;
    peers_->SaveDrawImage();
}

void RulerToolBar::CopyImageClick()
{
    WorkBitmap work;
    DrawState.WorkingItem.CopyToClipboard = 1;
    DrawState.WorkingItem.ImageSaved = 0;
    bool made = false;
    try {
        made = peers_->SaveDrawImage();
    } catch (...) {
        DrawState.WorkingItem.CopyToClipboard = 0;
        throw;
    }
    DrawState.WorkingItem.CopyToClipboard = 0;
    // Without a grabbed frame there is nothing to show: the user's picture stays as it is.
    if (!made)
        return;
    form.Pictures().OfferToSaveModifiedPicture();
    TBitmap* picture = form.Image1->Picture()->Bitmap();
    peers_->InitImage(picture, work.bitmap.Width(), work.bitmap.Height());
    peers_->CopyImage(&work.bitmap, picture);
    form.CaptureImageCom();
}

void RulerToolBar::SetScaleClick()
{
    const RulerScaleControl before = ActiveRulerScale;
    const int result = peers_->ShowScaleDialog();
    // A record chosen in the dialog stays the active scale after Cancel: the rulers show it
    // then as well, since every label measures with it.
    if ((result == mrCancel || result == 3) && sameRulers(before, ActiveRulerScale))
        return;
    DrawStateTemp.WorkingItem.RulerHidden = 0;
    peers_->StartDrawScale(2);
    if (form.DrawRulerTB_Overlap->Down())
        peers_->DrawUndoRedo();
}

void RulerToolBar::SetShowInfoClick()
{
    // The dialog commits its own choices on OK.
    peers_->ShowLabelDialog();
}

void RulerToolBar::OverlapClick()
{
    OverlapMode = form.DrawRulerTB_Overlap->Down();
    peers_->ClearData();
}

void RulerToolBar::UndoClick() { peers_->UndoList(); }

void RulerToolBar::RedoClick() { peers_->RedoList(); }

void RulerToolBar::PenStyleChange()
{
    const int index = form.DrawRulerTB_PenStyle->currentIndex();
    DrawState.WorkingItem.PenWidth = index < 5 ? 1 : index - 3;
    DrawState.WorkingItem.PenStyle = index + 1;
}

void RulerToolBar::SetColorClick()
{
    // Pure white is kept as 0xFFFFFE (white is the layers' transparent key), but the user
    // chose white and sees white.
    TColor& pen = DrawState.WorkingItem.PenColor;
    form.LineColDlg_Center.Color = pen == 0x00FFFFFE ? clWhite : pen;
    if (!form.LineColDlg_Center.Execute(&form))
        return;
    const TColor chosen = form.LineColDlg_Center.Color;
    pen = chosen == clWhite ? 0x00FFFFFE : chosen;
}

void RulerToolBar::ClearFrameClick() { peers_->ClearData(); }

void RulerToolBar::ShapeClick(int menuIndex)
{
    if (menuIndex < 0 || menuIndex >= int(std::size(ShapeOfMenuItem)))
        return;
    ShapeMenuIndex = menuIndex;
    ShapeMenuType = ShapeOfMenuItem[menuIndex];
    DrawStyleSet();
}

void RulerToolBar::DrawStyleSet()
{
    // A half-drawn two-stroke shape is abandoned, and with it a three-point circle's band.
    DrawStage = 0;
    ThreePointCircleReady = false;
    const int picture = FirstShapePicture + ShapeMenuIndex;
    if (picture >= 0 && picture < int(form.DrawRulerTB_ImageList.size()))
        form.DrawRulerTB_DrawStyle->setIcon(form.DrawRulerTB_ImageList[picture]);
    if (ShapeMenuType == dtNone) {
        peers_->SetCursor(DefaultCursor);
        if (!DrawState.DrawingDisabled) {
            DrawState.DrawingDisabled = 1;
            peers_->ClearData();
        }
    } else {
        peers_->SetCursor(CrossCursor);
        DrawState.DrawingDisabled = 0;
    }
    DrawState.WorkingItem.DrawType = ShapeMenuType;
}

void RulerToolBar::ResetOnLeave()
{
    ClearFrameClick();
    for (TTntToolButton* button : {form.DrawRulerTB_LockFrame, form.DrawRulerTB_LoadImage}) {
        if (button->Down()) {
            button->SetDown(false);
            ReleaseFrame();
        }
    }
    peers_->VMRBitmap_Clear();
}

void RulerToolBar::EnterFromSwitch()
{
    peers_->EntryMeasurementMode();
    if (ShapeMenuType != dtNone)
        DrawStyleSet();
    else
        peers_->SetCursor(DefaultCursor);
    peers_->ClearData();
}
