/*
 * Runs the chosen filter on the view picture. ProcessSource holds a 24-bit copy that each run is
 * handed, so moving the scroll bar filters that copy again and not the result on screen. The
 * result goes to the view and becomes the working picture; releasing the filter button puts the
 * copy back.
 */
#include "ImageFilters.h"

#include "MainForm.h"

#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"

#include <QToolBar>

ImageFilters::ImageFilters(TMainForm& form) : form(form) {}

void ImageFilters::FilterButtonClick(filters::Kind kind, TTntToolButton* button)
{
    TBitmap* picture = form.Image1->Picture()->Bitmap();
    if (button->Down()) {
        // Set before the bar moves, because the bar's change runs ImageProcess_Function, which
        // reads it.
        ImageProcessKind = kind;
        if (!ProcessSource.Empty() && !picture->Empty())
            picture->Assign(ProcessSource);
        TTntScrollBar* bar = form.ScrollBar_ImageProcess;
        if (kind == filters::Complement || kind == filters::Binary) {
            // Enabled before the position moves, so that a moved position already runs the
            // filter once through the bar's change.
            bar->SetEnabled(true);
            bar->setMaximum(255);
            // Complement starts at 0 and Binary near the middle of 0 to 255.
            bar->setValue(kind == filters::Complement ? 0 : 127);
        } else {
            bar->SetEnabled(false);
        }
        // Needed even after the bar was set, since a position that did not move reports no change.
        ImageProcess_Function();
        form.Pictures().setImageProcessed(true);
    } else {
        ImageProcessKind = filters::NoFilter;
        form.Pictures().setImageProcessed(false);
        form.ScrollBar_ImageProcess->SetEnabled(false);
        ImaPro_Original_BtnClick();
    }
    // The clicked button is exempt and keeps its new state; the other filters come up.
    ReleaseFilterButtons(button);
}

void ImageFilters::ImaPro_Original_BtnClick()
{
    form.ScrollBar_ImageProcess->SetEnabled(false);
    CopyFromProcessSource();
    ImaProToolBtn_Reset();
    RefreshImageViewForm();
}

void ImageFilters::ImageProcess_Function()
{
    if (ProcessSource.Empty())
        return;
    const int position = form.ScrollBar_ImageProcess->value();
    // ProcessWork goes into the filter and its changed image is stored back, so the next run
    // receives what this one left.
    QImage work = ProcessWork.image();
    QImage shown;
    filters::RunFilter(ImageProcessKind, position, ProcessSource.image(), work, shown);
    ProcessWork.Assign(work);
    TBitmap* picture = form.Image1->Picture()->Bitmap();
    picture->Assign(shown);
    form.Image1->update();
    // Imageprocess_CopyTemp prefers this picture to the one on screen the next time it fills
    // ProcessSource.
    form.Pictures().setWorkingPicture(*picture);
    RefreshImageViewForm();
}

void ImageFilters::Imageprocess_CopyTemp()
{
    TBitmap* picture = form.Image1->Picture()->Bitmap();
    // Without a picture the earlier ProcessSource stays as it was.
    if (picture->Empty())
        return;
    const TBitmap& working = form.Pictures().workingPicture();
    if (!working.Empty())
        picture->Assign(working);
    picture->SetPixelFormat(pf24bit);
    form.Image1->update();
    CopyToProcessSource();
}

void ImageFilters::ImaProToolBtn_Reset()
{
    // isHidden concerns the tool bar itself: one whose window is merely not on screen still counts
    // as shown.
    if (form.ToolBar_ImageEdit1 && !form.ToolBar_ImageEdit1->isHidden() && form.ToolBar_ImageEdit2 &&
        !form.ToolBar_ImageEdit2->isHidden())
        form.Editor().ResetTools();
    if (form.ImageProcessToolBarVisible()) {
        // Null exempts no button, so all the filters come up.
        ReleaseFilterButtons(nullptr);
        ImageProcessKind = filters::NoFilter;
        form.ScrollBar_ImageProcess->SetEnabled(false);
    }
    form.Image1->setCursor(Qt::ArrowCursor);
    form.Pictures().setImageProcessed(false);
}

void ImageFilters::CopyToProcessSource()
{
    TBitmap* picture = form.Image1->Picture()->Bitmap();
    ProcessSource.Assign(*picture);
    ProcessSource.SetPixelFormat(pf24bit);
    // Both copies start out equal, which also discards what earlier filter runs left in
    // ProcessWork.
    ProcessWork.Assign(ProcessSource);
}

void ImageFilters::CopyFromProcessSource()
{
    // Nothing comes back onto a picture that was taken away.
    TBitmap* picture = form.Image1->Picture()->Bitmap();
    if (!ProcessSource.Empty() && !picture->Empty())
        picture->Assign(ProcessSource);
    form.Image1->update();
}

void ImageFilters::RefreshImageViewForm()
{
    if (form.LargeViewMode)
        form.RefreshImage();
}

void ImageFilters::ReleaseFilterButtons(TTntToolButton* except)
{
    for (TTntToolButton* button : {form.ImaPro_GrayLevel_Btn, form.ImaPro_Complement_Btn, form.ImaPro_EdgeDetection_Btn,
                                   form.ImaPro_Binary_Btn, form.ImaPro_HightPassFilter_Btn})
        if (button && button != except)
            button->SetDown(false);
}
