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

TTntToolButton* PictureEditor::ToolButton(Tool tool) const
{
    switch (tool) {
    case SelectTool: return form.ImgBar_SelectRang;
    case SketchTool: return form.ImgBar_Sketch;
    case LineTool: return form.ImgBar_Line;
    case RectTool: return form.ImgBar_Rect;
    case EllipseTool: return form.ImgBar_Ellipse;
    case TextTool: return form.ImgBar_Text;
    case MoveTool: return form.ImgBar_Move;
    default: return nullptr;
    }
}

void PictureEditor::NormalModeClick()
{
    RemoveSelectionFrame();
    SetTool(NoTool);
    MouseAction = Idle;
    ReleaseToolButtons(nullptr);
}

void PictureEditor::ToolClick(Tool tool)
{
    RemoveSelectionFrame();
    TTntToolButton* button = ToolButton(tool);
    if (!button)
        return;
    const bool down = button->Down();
    if (down) {
        SetTool(tool);
    } else {
        SetTool(NoTool);
        // The text tool's cross stays over the picture.
        if (tool == TextTool)
            form.Image1->setCursor(Qt::CrossCursor);
    }
    ReleaseToolButtons(button);
    if (tool == SelectTool) {
        if (down)
            EditRect = {};
        else
            RestoreWorkingPicture();
    } else if (tool == TextTool) {
        if (down) {
            EditRect = {};
            form.TextBox().ToolChosen();
        } else {
            form.TextBox().ToolReleased();
        }
    }
}

void PictureEditor::RemoveSelectionFrame()
{
    if (form.ImgBar_SelectRang && form.ImgBar_SelectRang->Down())
        RestoreWorkingPicture();
}

// Seam: the tool and clipboard commands arrive with the editor's tools.
void PictureEditor::NewFileClick() {}
void PictureEditor::SaveClick() {}
void PictureEditor::RotateClick(bool) {}
void PictureEditor::LineSizeClick() {}
void PictureEditor::ColorClick() {}
void PictureEditor::DeleteToolBarClick() {}
void PictureEditor::ExitToolBarClick() {}
void PictureEditor::CutClick() {}
void PictureEditor::CopyClick() {}
void PictureEditor::PasteClick() {}
void PictureEditor::SelectSaveClick() {}
