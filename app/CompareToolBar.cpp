/*
 * Lays a still picture over the live video through peers_ and keeps the bar's buttons and scroll
 * bars matched to it. Choosing a source sets compareImageFile and starts in mode 0; a mode click,
 * a split move or a new knock-out colour then loads that file again. Split position and knock-out
 * colour are not arguments of the load, so they must be set before it. Taking the picture off
 * leaves file, mode and last source in place, which lets a later mode click bring the same picture
 * back.
 */
#include "app/CompareToolBar.h"

#include "app/Globalvar.h"
#include "app/MainForm.h"

#include "camera/VideoOverlay.h"
#include "platform/ui/Application.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include <array>

CompareToolBar::CompareToolBar(TMainForm& form) : form(form), peers_(std::make_unique<LiveVideoPeers>()) {}

CompareToolBar::~CompareToolBar() = default;

// Takes ownership and destroys the former peers. The new ones must not be null, because peers()
// and the overlay calls dereference them unchecked.
void CompareToolBar::setPeers(std::unique_ptr<LiveVideoPeers> peers) { peers_ = std::move(peers); }

namespace {

// The view picture laid over the video is this file, overwritten each time.
QString coverPictureFile() { return DataRootDir + "DATA/Image/Cover/CoverTemp.bmp"; }

} // namespace

bool CompareToolBar::AnyModeDown() const
{
    for (TTntToolButton* button : {form.CompareTB_Compare, form.CompareTB_LeftRight, form.CompareTB_RightLeft,
                                   form.CompareTB_TopBottom, form.CompareTB_BottomTop}) {
        if (button->Down())
            return true;
    }
    return false;
}

void CompareToolBar::ReleaseModes()
{
    // The mode buttons are one exclusive group, which would keep its pressed button down.
    QButtonGroup* group = form.CompareTB_Compare->group();
    if (group)
        group->setExclusive(false);
    for (TTntToolButton* button : {form.CompareTB_Compare, form.CompareTB_LeftRight, form.CompareTB_RightLeft,
                                   form.CompareTB_TopBottom, form.CompareTB_BottomTop})
        button->SetDown(false);
    // Exclusive again only once all five buttons are up, so that later presses release one another
    // as before.
    if (group)
        group->setExclusive(true);
}

// Reset leaves the source buttons and the split bar alone, so both are dealt with here.
void CompareToolBar::ReleaseSource(TTntToolButton* source)
{
    Reset();
    source->SetDown(false);
    form.CompareTB_SideRatioSB->setEnabled(false);
}

// Callers set compareImageFile first, since ModeClick loads it at once.
void CompareToolBar::StartComparing(Source source)
{
    compareImageAssigned = true;
    lastCompareSource = source;
    ReleaseModes();
    ModeClick(0);
    // Pressed last, because ReleaseModes has just raised every mode button.
    form.CompareTB_Compare->SetDown(true);
}

// Runs for a press and for a release; the button's Down already tells the new state. The other
// source is released first, so the two are not down together.
void CompareToolBar::AssignWindowsImageClick()
{
    if (form.CompareTB_AssignFile->Down())
        ReleaseSource(form.CompareTB_AssignFile);
    if (!form.CompareTB_AssignWindowsImage->Down()) {
        ReleaseSource(form.CompareTB_AssignWindowsImage);
        lastCompareSource = ViewPicture;
        return;
    }
    const QString file = coverPictureFile();
    // The editor's frame or undropped paste is no part of the picture compared with.
    form.Editor().RemovePreview();
    try {
        form.Image1->Picture()->Bitmap()->SaveToFile(file);
    } catch (...) {
        // Nothing to compare with: the user sees why and the button comes back up.
        ReleaseSource(form.CompareTB_AssignWindowsImage);
        ui::showException(std::current_exception());
        return;
    }
    // Set only after the save succeeded; a failed save leaves the former file name in force.
    compareImageFile = file;
    StartComparing(ViewPicture);
}

void CompareToolBar::AssignFileClick()
{
    if (form.CompareTB_AssignWindowsImage->Down())
        ReleaseSource(form.CompareTB_AssignWindowsImage);
    if (!form.CompareTB_AssignFile->Down()) {
        ReleaseSource(form.CompareTB_AssignFile);
        lastCompareSource = PictureFile;
        return;
    }
    TOpenPictureDialog& dialog = form.OpenPicDlg_Compare;
    dialog.InitialDir = DataRootDir + "DATA/Image/Cover";
    // Cancelling keeps compareImageFile and lastCompareSource, but a view picture that was in use
    // has already been released above.
    if (!dialog.Execute(&form)) {
        form.CompareTB_AssignFile->SetDown(false);
        return;
    }
    compareImageFile = dialog.FileName;
    StartComparing(PictureFile);
}

void CompareToolBar::ModeClick(int mode)
{
    compareMode = mode;
    TTntScrollBar* split = form.CompareTB_SideRatioSB;
    TTntScrollBar* transparency = form.CompareTB_TransparentSB;
    if (mode == 0) {
        peers_->VMRBitmap_LoadAssignImage(compareImageFile, mode);
        // Its change shows the picture at this transparency.
        transparency->setValue(transparency->maximum() / 2);
        split->setEnabled(false);
    } else {
        // Modes 1 and 2 split across the width, 3 and 4 across the height. A width of 640 gives a
        // bar from 0 to 640 that starts at 320.
        const int size = mode <= 2 ? CompareImageWidth : CompareImageHeight;
        {
            // The picture is loaded once below, at this split.
            const QSignalBlocker quiet(split);
            // The maximum goes first, as a value is clamped to the range in force: 320 would
            // become 300 under an old maximum of 300.
            split->setMaximum(size);
            split->setValue(size / 2);
        }
        // Copied by hand because the blocked signals kept SideRatioSBChange from doing it, and
        // before the load, which is to show this split.
        CompareSplitPosition = split->value();
        peers_->VMRBitmap_LoadAssignImage(compareImageFile, mode);
        transparency->setValue(transparency->maximum());
        split->setEnabled(true);
    }
    transparency->setEnabled(true);
    form.CompareTB_CombineNone->setEnabled(true);
    // After the bar was left, both source buttons are up; a mode click then presses the one used
    // last. Coming from StartComparing, one is already down.
    if (!form.CompareTB_AssignWindowsImage->Down() && !form.CompareTB_AssignFile->Down()) {
        (lastCompareSource == ViewPicture ? form.CompareTB_AssignWindowsImage : form.CompareTB_AssignFile)
            ->SetDown(true);
    }
}

void CompareToolBar::SideRatioSBChange()
{
    // The whole picture has no split, so a move of the bar changes nothing in mode 0.
    if (compareMode == 0)
        return;
    CompareSplitPosition = form.CompareTB_SideRatioSB->value();
    peers_->VMRBitmap_LoadAssignImage(compareImageFile, compareMode);
}

void CompareToolBar::TransparentSBChange()
{
    const TTntScrollBar* bar = form.CompareTB_TransparentSB;
    // Turns the position into a fraction, 25 of 100 into 0.25; a bar with maximum 0 gives 0
    // instead of a division by zero.
    compareTransparency = bar->maximum() > 0 ? float(bar->value()) / float(bar->maximum()) : 0.0f;
    peers_->VMRBitmap_Transparent(compareTransparency);
}

void CompareToolBar::knockoutColorClick()
{
    // The dialog opens on the colour it showed last; white stays white here, unlike the
    // marks' colour, since the compare picture is keyed on the knock-out colour itself.
    if (!form.ColDlg_Center.Execute(&form))
        return;
    KnockoutColor = form.ColDlg_Center.Color;
    // With no mode pressed no picture is on the video, and the new colour waits for the next load.
    if (AnyModeDown())
        peers_->VMRBitmap_LoadAssignImage(compareImageFile, compareMode);
}

void CompareToolBar::CombineNoneClick() { snapCombineFlag = form.CompareTB_CombineNone->Down() ? 1 : 0; }

void CompareToolBar::Reset()
{
    peers_->VMRBitmap_Clear();
    form.CompareTB_TransparentSB->setEnabled(false);
    form.CompareTB_CombineNone->SetDown(false);
    snapCombineFlag = 0;
    ReleaseModes();
}

void CompareToolBar::ResetOnLeave()
{
    // Called on its own first, so that the overlay is cleared even if neither source button is
    // down.
    Reset();
    for (TTntToolButton* source : {form.CompareTB_AssignWindowsImage, form.CompareTB_AssignFile}) {
        if (source->Down())
            ReleaseSource(source);
    }
}
