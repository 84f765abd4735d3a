/*
 * Passes picture refreshes to ImageViewForm and brings that window to the front.
 */
#include "app/ImageView.h"
#include "app/MainForm.h"

void TMainForm::RefreshImage() { ImageViewForm->RefreshImage(); }

void TMainForm::ShowImageViewWindow()
{
    ImageViewForm->Show();
    ImageViewForm->raise();
    ImageViewForm->activateWindow();
}
