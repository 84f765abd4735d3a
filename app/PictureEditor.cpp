#include "app/PictureEditor.h"

#include "app/MainForm.h"

#include "platform/ui/TCanvas.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntToolButton.h"

PictureEditor::PictureEditor(TMainForm& form) : form(form) {}

TBitmap* PictureEditor::Picture() const { return form.Image1->Picture()->Bitmap(); }

editor::ViewGeometry PictureEditor::View() const
{
    return {form.Image1->geometry(), form.Panel1->size()};
}

void PictureEditor::RestoreWorkingPicture()
{
    const TBitmap& working = form.Pictures().workingPicture();
    TCanvas canvas(*Picture());
    canvas.Draw(0, 0, working);
}

void PictureEditor::TakeWorkingPicture() { form.Pictures().setWorkingPicture(*Picture()); }

void PictureEditor::SetTool(int tool)
{
    ImageEditMode = tool;
    Qt::CursorShape cursor = Qt::CrossCursor;
    if (tool == PasteTool || tool == MoveTool)
        cursor = Qt::SizeAllCursor;
    else if (tool == NoTool)
        cursor = Qt::ArrowCursor;
    form.Image1->setCursor(cursor);
}

void PictureEditor::ReleaseToolButtons(TTntToolButton* except)
{
    for (TTntToolButton* button : {form.ImgBar_Sketch, form.ImgBar_Line, form.ImgBar_Rect, form.ImgBar_Ellipse,
                                   form.ImgBar_SelectRang, form.ImgBar_Move, form.ImgBar_Text})
        if (button && button != except)
            button->SetDown(false);
}

void PictureEditor::ResetTools()
{
    ReleaseToolButtons(nullptr);
    SetTool(NoTool);
    MouseAction = Idle;
}

void PictureEditor::RemoveSelectionFrame()
{
    if (form.ImgBar_SelectRang && form.ImgBar_SelectRang->Down())
        RestoreWorkingPicture();
}
