/*
 * Runs the commands of the picture editor's two bars on the bitmap that Image1 shows. That bitmap
 * is also the drawing surface: a selection frame or an undropped paste is painted straight into
 * it, and a clean working copy drawn over it takes the paint away again. PreviewShowing records
 * that the two differ in this way, so commands such as rotate and copy first restore the clean
 * copy, and a lasting change ends by taking the shown picture as the new copy or by recording an
 * undo step. ToolClick and SetTool set the mode that the mouse handlers act on, and those handlers
 * fill the EditRect that copy, cut and select-save read.
 */
#include "app/PictureEditor.h"

#include "app/Globalvar.h"
#include "app/LineSelectDlg.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"

#include "camera/Editorimage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Exception.h"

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

// The copy is drawn at 0,0 and the shown bitmap is not resized, so a preview is wiped completely
// while both have the same size. Code that changes the picture's size therefore has to call
// TakeWorkingPicture before the next restore.
void PictureEditor::RestoreWorkingPicture()
{
    const TBitmap& working = form.Pictures().workingPicture();
    TCanvas canvas(*Picture());
    canvas.Draw(0, 0, working);
    PreviewShowing = false;
}

void PictureEditor::TakeWorkingPicture()
{
    form.Pictures().setWorkingPicture(*Picture());
    PreviewShowing = false;
}

void PictureEditor::SetTool(int tool)
{
    // Buttons and MouseAction stay as they are; a caller that ends a mode resets them itself where
    // that is needed.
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
    // Called where the picture is replaced or the clean copy was just drawn back.
    PreviewShowing = false;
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
    // Must come before ReleaseToolButtons: the frame is removed while SelectRang is still down, so
    // releasing the buttons first would leave it painted in the picture.
    RemoveSelectionFrame();
    SetTool(NoTool);
    MouseAction = Idle;
    ReleaseToolButtons(nullptr);
}

void PictureEditor::ToolClick(Tool tool)
{
    // When another tool is chosen during a selection, SelectRang is still down at this point and
    // the frame goes; ReleaseToolButtons raises that button further down.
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
    // When SelectRang itself was released, RemoveSelectionFrame above found the button already up
    // and did nothing, so the frame is wiped in this branch. Pressing it drops the old corners, so
    // that the previous selection does not carry over.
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
    // Previews of other tools are left alone here; RemovePreview is the call that takes those off
    // too.
    if (PreviewShowing && form.ImgBar_SelectRang && form.ImgBar_SelectRang->Down())
        RestoreWorkingPicture();
}

void PictureEditor::RemovePreview()
{
    if (!PreviewShowing || Picture()->Empty())
        return;
    // The restore has already erased a floating paste. Keeping PasteTool would let the next press
    // and release drop it after all, so that mode is ended below, while other tools stay chosen.
    RestoreWorkingPicture();
    EnableSelectionCommands(false);
    if (ImageEditMode == PasteTool)
        SetTool(NoTool);
    form.Image1->update();
}

// ---- The first bar: file, view and pen commands ----

bool PictureEditor::OfferToSave()
{
    // An edit count of 0 or 1 passes without a question; from 2 on the user is asked.
    TBitmap* picture = Picture();
    if (picture->Empty() || form.Pictures().editCount() <= 1)
        return false;
    if (!MessageBoxDlg || MessageBoxDlg->ShowMessageBox(MessgeBoxData.WhetherSaveImage_MsgBox,
                                                         MessgeBoxData.AttentionTitle_MsgBox,
                                                         TMessageBoxDlg::IconQuestion, 1) != 1)
        return false;
    return form.Save_ImageFile(picture);
}

void PictureEditor::NewFileClick()
{
    RemoveSelectionFrame();
    // The result does not steer the command: after a no, the blank picture still replaces the old
    // one.
    OfferToSave();
    form.Image1->SetHint(QString());
    TBitmap blank;
    blank.SetPixelFormat(pf24bit);
    blank.SetSize(NewPictureSize.width(), NewPictureSize.height());
    form.Image1->move(0, 0);
    TBitmap* picture = Picture();
    if (picture->Empty()) {
        // The picture comes back from the file, as any opened one would. A folder where the
        // file cannot be written still gets the white picture.
        try {
            blank.SaveToFile(NewPictureFile);
            picture->LoadFromFile(NewPictureFile);
        } catch (const ui::Exception&) {
            picture->Assign(blank);
        }
    } else {
        picture->Assign(blank);
    }
    form.Pictures().ShowViewPictureOrLogo();
    form.Initial_Image1Parameter();
    // The clean copy is taken once the bitmap holds its new content. Otherwise the next restore
    // would paint the former picture over the blank one.
    TakeWorkingPicture();
    form.Imageprocess_CopyTemp();
    form.RestartUndoRing();
    form.ImaProToolBtn_Reset();
    form.Image1->update();
}

void PictureEditor::SaveClick()
{
    // The save takes away what is only shown, as every save of the shown picture does.
    form.Save_ImageFile(Picture());
}

void PictureEditor::RotateClick(bool left)
{
    // A frame or floating paste still in the bitmap would be turned along with it and become part
    // of the picture.
    RemovePreview();
    TBitmap* picture = Picture();
    if (picture->Empty())
        return;
    if (left)
        ImageRotateLeft(picture);
    else
        ImageRotateRight(picture);
    // The turned picture is the ring's only state: earlier steps were of another shape. The
    // turn itself counts as one more edit.
    form.Pictures().RestartUndoRingKeepingEdits(1);
    form.Initial_Image1Parameter();
    // The turn can exchange width and height, 640 by 480 becoming 480 by 640, and the old clean
    // copy would neither fit nor match the turned picture.
    TakeWorkingPicture();
    form.Image1->update();
}

void PictureEditor::LineSizeClick()
{
    RemoveSelectionFrame();
    if (!LineWidthDlg)
        return;
    // The dialog edits this local pen, so cancelling leaves the editor's style and width
    // untouched.
    TPen pen;
    pen.Style = EditorPenStyle;
    pen.Width = EditorPenWidth;
    if (!LineWidthDlg->ChoosePen(pen))
        return;
    EditorPenStyle = pen.Style;
    EditorPenWidth = pen.Width;
}

void PictureEditor::ColorClick()
{
    RemoveSelectionFrame();
    // Setting the colour first makes the dialog open on the current pen colour, whatever it was
    // left at before.
    form.Draw_ColorDialog.Color = EditorPenColor;
    if (form.Draw_ColorDialog.Execute(&form))
        EditorPenColor = form.Draw_ColorDialog.Color;
}

void PictureEditor::DeleteToolBarClick()
{
    RemoveSelectionFrame();
    form.DeleteImage();
}

void PictureEditor::ExitToolBarClick()
{
    RemoveSelectionFrame();
    OfferToSave();
    form.ExitImageEdit();
}

// ---- The second bar: the selection and the clipboard ----

void PictureEditor::EnableSelectionCommands(bool enabled)
{
    for (TTntToolButton* button : {form.ImgBar_SelectSave, form.ImgBar_Copy, form.ImgBar_Cut})
        if (button)
            button->SetEnabled(enabled);
}

void PictureEditor::SetFramePen(TCanvas& canvas, TPenMode mode, TColor color)
{
    // On the bitmap's own canvas these settings remain after the frame is drawn, which is why
    // DrawShape sets its pen, and for closed shapes its brush, again.
    canvas.Pen.Mode = mode;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psDot;
    canvas.Pen.Color = color;
    canvas.Brush.Style = bsClear;
}

QImage PictureEditor::SelectedPart() const
{
    const QRect selected = editor::SelectedRect(EditRect);
    if (selected.isEmpty())
        return {};
    // QImage::copy gives the part its own pixels, so Cut can paint the picture white afterwards
    // without changing what was copied.
    return Picture()->image().copy(selected).convertToFormat(QImage::Format_BGR888);
}

bool PictureEditor::SelectionToClipboard()
{
    if (!form.ImgBar_SelectRang || !form.ImgBar_SelectRang->Down())
        return false;
    EnableSelectionCommands(false);
    // The frame is part of the bitmap's pixels, so it has to go before SelectedPart reads them, or
    // its dots would be copied too.
    RestoreWorkingPicture();
    // A selection without width or height has nothing to copy: what the clipboard holds stays.
    const QImage part = SelectedPart();
    if (!part.isNull())
        ui::Clipboard::SetBitmap(part);
    form.Image1->update();
    // True means that the selection tool was chosen, not that something was copied; an empty
    // selection also ends here.
    return true;
}

void PictureEditor::CopyClick() { SelectionToClipboard(); }

void PictureEditor::CutClick()
{
    if (!SelectionToClipboard())
        return;
    const QRect selected = editor::SelectedRect(EditRect);
    {
        // A one-pixel pen, so that the white covers the selection and nothing around it.
        TCanvas canvas(*Picture());
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWhite;
        canvas.Pen.Width = 1;
        canvas.Pen.Style = psSolid;
        canvas.Pen.Color = clWhite;
        canvas.Pen.Mode = pmWhite;
        // The far edges are passed as one past the last selected pixel. A selection with left 10
        // and width 5 covers columns 10 to 14 and passes 15, whereas QRect::right() would give 14.
        canvas.Rectangle(selected.left(), selected.top(), selected.left() + selected.width(),
                         selected.top() + selected.height());
    }
    // Equal start and end points mean that nothing was dragged, so no undo step is recorded.
    if (EditRect.EndX != EditRect.StartX || EditRect.EndY != EditRect.StartY)
        form.UndoRedoRecrod();
    form.Image1->update();
}

void PictureEditor::DrawPastePreview(QPoint at)
{
    TCanvas canvas(*Picture());
    canvas.Draw(at.x(), at.y(), PasteBitmap);
    // Black on any picture: the frame must show on light and dark pictures alike.
    SetFramePen(canvas, pmBlack, clBlack);
    // The frame covers the part's own edge pixels, so the final drop has to draw the part again
    // without it.
    canvas.Rectangle(at.x(), at.y(), at.x() + PasteBitmap.Width(), at.y() + PasteBitmap.Height());
    PreviewDrawn();
}

void PictureEditor::PasteClick()
{
    if (!ui::Clipboard::HasBitmap())
        return;
    const QImage clipboard = ui::Clipboard::GetBitmap();
    if (clipboard.isNull() || Picture()->Empty())
        return;
    // Clears a selection frame or an earlier paste that was never dropped, so that two floating
    // parts cannot pile up in the picture.
    RestoreWorkingPicture();
    // The clipboard gives 24-bit pictures, as the picture and its undo steps are.
    PasteBitmap.Assign(clipboard);
    DrawPastePreview(editor::PasteOrigin(View()));
    // From now on a mouse press drags the part, and the release makes it part of the picture.
    SetTool(PasteTool);
    form.Image1->update();
}

void PictureEditor::SelectSaveClick()
{
    RemoveSelectionFrame();
    // The commands stay off until a new drag in MouseMove spans both a width and a height.
    EnableSelectionCommands(false);
    RestoreWorkingPicture();
    const QImage part = SelectedPart();
    if (part.isNull())
        return;
    TBitmap file;
    file.Assign(part);
    if (form.Pictures().SavePicturePart(&file))
        RestoreWorkingPicture();
    form.Image1->update();
}
