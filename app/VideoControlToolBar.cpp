#include "app/VideoControlToolBar.h"

#include "app/CalibrateDlg.h"
#include "app/MainForm.h"

#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"

namespace {

// The properties of the video processing amplifier and the camera control.
constexpr long Brightness = 0;
constexpr long Contrast = 1;
constexpr long Exposure = 4;
// What a control operation does: fit the bar and reset the property to its default, set the
// property to the bar's position, or put the default back.
constexpr int FitToRange = 0;
constexpr int FollowBar = 1;
constexpr int BackToDefault = 2;
constexpr int Automatic = 1;
constexpr int Manual = 2;
// Leaves the exposure's control as it is.
constexpr int KeepControl = 0;

} // namespace

VideoControlToolBar::VideoControlToolBar(TMainForm& form) : form(form), peers_(std::make_unique<LiveVideoPeers>()) {}

VideoControlToolBar::~VideoControlToolBar() = default;

void VideoControlToolBar::setPeers(std::unique_ptr<LiveVideoPeers> peers) { peers_ = std::move(peers); }

void VideoControlToolBar::FlipClick(Flip mode)
{
    peers_->SetFlipMode(mode);
    CurrentFlipMode = mode;
}

void VideoControlToolBar::Open()
{
    form.VideoCtrlTB_Brightness->setEnabled(
        peers_->VideoProcAmp_Com(form.VideoCtrlTB_BrightnessTKB, Brightness, FitToRange));
    form.VideoCtrlTB_Contrast->setEnabled(peers_->VideoProcAmp_Com(form.VideoCtrlTB_ContrastTKB, Contrast, FitToRange));
    form.VideoCtrlTB_Exposure->setEnabled(
        peers_->CameraControl_Com(form.VideoCtrlTB_ExposureTKB, Exposure, FitToRange, Automatic));
}

void VideoControlToolBar::BrightnessClick()
{
    peers_->VideoProcAmp_Com(form.VideoCtrlTB_BrightnessTKB, Brightness, FitToRange);
}

void VideoControlToolBar::ContrastClick() { peers_->VideoProcAmp_Com(form.VideoCtrlTB_ContrastTKB, Contrast, FitToRange); }

void VideoControlToolBar::ExposureClick()
{
    if (form.VideoCtrlTB_Exposure->Down())
        peers_->CameraControl_Com(form.VideoCtrlTB_ExposureTKB, Exposure, FitToRange, Manual);
    else
        peers_->CameraControl_Com(form.VideoCtrlTB_ExposureTKB, Exposure, BackToDefault, KeepControl);
}

void VideoControlToolBar::BrightnessTKBChange()
{
    peers_->VideoProcAmp_Com(form.VideoCtrlTB_BrightnessTKB, Brightness, FollowBar);
}

void VideoControlToolBar::ContrastTKBChange() { peers_->VideoProcAmp_Com(form.VideoCtrlTB_ContrastTKB, Contrast, FollowBar); }

void VideoControlToolBar::ExposureTKBChange()
{
    peers_->CameraControl_Com(form.VideoCtrlTB_ExposureTKB, Exposure, FollowBar, KeepControl);
}

void VideoControlToolBar::ResetOnLeave() { peers_->VMRBitmap_Clear(); }
