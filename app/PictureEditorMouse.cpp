// The editor's mouse machinery on the view picture and its zoom.

#include "app/PictureEditor.h"

#include "app/MainForm.h"

#include "platform/ui/TCanvas.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"

namespace {

// The old class library's "default colour" value; its colour bits are black, which is how the
// text tool's rubber band has always looked.
constexpr TColor clDefault = 0x20000000;

// Undo and Redo bring the view back to where it was at the last release.
void rememberView(TMainForm& form)
{
    TUndoRing& ring = form.Pictures().undoRing();
    ring.UndoViewTop = form.Image1->y();
    ring.UndoViewLeft = form.Image1->x();
}

} // namespace

QPoint PictureEditor::PictureAt(int x, int y) const
{
    // The mouse reports pixels of the control, which zooming stretches or shrinks. The clean copy
    // supplies the picture's size, so it has to match the shown bitmap for the result to land on
    // the right pixel.
    const TBitmap& working = form.Pictures().workingPicture();
    return editor::ToPicture(QPoint(x, y), QSize(working.Width(), working.Height()), form.Image1->size());
}

void PictureEditor::FollowPointer(int x, int y)
{
    form.Image1->move(editor::AutoScroll(View(), QPoint(x, y)));
}

void PictureEditor::DrawingPen(TCanvas& canvas) const
{
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Style = EditorPenStyle;
    canvas.Pen.Width = EditorPenWidth;
    canvas.Pen.Color = EditorPenColor;
}

QPoint PictureEditor::Straightened(QPoint end, TShiftState shift) const
{
    // MouseMove and MouseUp both pass their point through here. Without the second call a line
    // previewed with Shift held would jump to the raw pointer position on release.
    if (ImageEditMode == LineTool && shift.Contains(ssShift))
        return editor::ShiftConstrain(QPoint(EditRect.StartX, EditRect.StartY), end);
    return end;
}

// The drawing tool's shape from the press to `end`, over the clean picture, until the release
// makes it part of the picture; the sketch draws on from where its stroke has got to, keeping
// what it drew.
void PictureEditor::DrawShape(QPoint end)
{
    // The bitmap's own canvas is used because its pen position has to last between mouse events: a
    // sketch starts with MoveTo in MouseDown and continues from there with each LineTo.
    TCanvas& canvas = *Picture()->Canvas();
    DrawingPen(canvas);
    const QPoint start(EditRect.StartX, EditRect.StartY);
    switch (ImageEditMode) {
    case SketchTool:
        // There is no restore and no PreviewDrawn: each segment belongs to the picture at once,
        // and MouseUp takes the finished stroke into the clean copy.
        canvas.LineTo(end.x(), end.y());
        break;
    case LineTool:
        // Wipes the shape of the previous mouse move; without it a drag would leave a trail of
        // lines. The restore also clears PreviewShowing, so PreviewDrawn has to follow the
        // drawing.
        RestoreWorkingPicture();
        canvas.MoveTo(start.x(), start.y());
        canvas.LineTo(end.x(), end.y());
        PreviewDrawn();
        break;
    case RectTool:
    case EllipseTool:
        RestoreWorkingPicture();
        canvas.Brush.Style = bsClear;
        if (ImageEditMode == RectTool)
            canvas.Rectangle(start.x(), start.y(), end.x(), end.y());
        else
            canvas.Ellipse(start.x(), start.y(), end.x(), end.y());
        PreviewDrawn();
        break;
    default:
        break;
    }
}

// The pasted part dragged to `point`, over the clean picture; framed while the drag runs.
void PictureEditor::DrawPaste(QPoint point, bool framed)
{
    RestoreWorkingPicture();
    const QSize size(PasteBitmap.Width(), PasteBitmap.Height());
    const QPoint at = editor::PastePosition(View(), size, QPoint(EditRect.StartX, EditRect.StartY), point);
    // The unframed draw leaves PreviewShowing false, as the restore set it, because the caller
    // makes this result the clean copy.
    if (framed)
        DrawPastePreview(at);
    else
        Picture()->Canvas()->Draw(at.x(), at.y(), PasteBitmap);
}

void PictureEditor::MouseDown(TMouseButton, TShiftState, int x, int y)
{
    if (!form.IsImageEditMode)
        return;
    const QPoint start = PictureAt(x, y);
    // Only the start corner changes here. The end corner keeps its old value until MouseUp, so
    // drawing during the drag uses TrackPoint instead.
    EditRect.StartX = start.x();
    EditRect.StartY = start.y();
    switch (ImageEditMode) {
    case SelectTool:
        RestoreWorkingPicture();
        EnableSelectionCommands(false);
        MouseAction = Selecting;
        break;
    case SketchTool:
        // Puts the pen at the press, so that the first segment does not start from where the
        // previous stroke ended.
        Picture()->Canvas()->MoveTo(start.x(), start.y());
        MouseAction = Drawing;
        break;
    case PasteTool:
        // Nothing is drawn yet, since PasteClick has already put the framed part on the picture.
        MouseAction = PasteDragging;
        break;
    case LineTool:
    case RectTool:
    case EllipseTool:
        MouseAction = Drawing;
        break;
    case TextTool:
        EnableSelectionCommands(false);
        // Text still in the box is committed before a new band starts. The result is kept until
        // MouseUp, which records the undo step.
        TextCommitted = form.TextBox().Commit(*Picture());
        RestoreWorkingPicture();
        MouseAction = TextBand;
        break;
    case MoveTool:
        PanRange = editor::PanRange(View());
        // The point is kept in the panel's coordinates because Image1 moves under the pointer.
        // With Image1 at -30 a press at 100 gives 70; once it has moved to -10 the same spot reads
        // 80 and still gives 70.
        PanStartPoint = QPoint(x + form.Image1->x(), y + form.Image1->y());
        PanImageStart = form.Image1->pos();
        MouseAction = Panning;
        break;
    default:
        break;
    }
}

void PictureEditor::MouseMove(TShiftState shift, int x, int y)
{
    if (!form.IsImageEditMode)
        return;
    const QPoint start(EditRect.StartX, EditRect.StartY);
    // The action begun by the press decides, not the chosen tool, so moves without a press arrive
    // as Idle and do nothing.
    switch (MouseAction) {
    case Selecting:
    case TextBand: {
        TCanvas& canvas = *Picture()->Canvas();
        SetFramePen(canvas, pmCopy, MouseAction == Selecting ? clBlack : clDefault);
        RestoreWorkingPicture();
        TrackPoint = PictureAt(x, y);
        FollowPointer(x, y);
        // Clamped after FollowPointer, so that the limit is worked out from the view as it stands
        // once Image1 has scrolled.
        TrackPoint = editor::ClampPoint(TrackPoint, View());
        canvas.Rectangle(start.x(), start.y(), TrackPoint.x(), TrackPoint.y());
        PreviewDrawn();
        // Both sides must differ: a drag from 40,40 to 90,40 has no height and enables nothing.
        // Once enabled, the commands stay on even if the frame shrinks again, and SelectedPart
        // then deals with an empty selection.
        if (MouseAction == Selecting && TrackPoint.x() != start.x() && TrackPoint.y() != start.y())
            EnableSelectionCommands(true);
        break;
    }
    case PasteDragging:
        // Neither scrolled nor clamped: the paste position keeps the part in view.
        TrackPoint = PictureAt(x, y);
        DrawPaste(TrackPoint, true);
        break;
    case Drawing:
        TrackPoint = PictureAt(x, y);
        FollowPointer(x, y);
        TrackPoint = Straightened(editor::ClampPoint(TrackPoint, View()), shift);
        DrawShape(TrackPoint);
        break;
    case Panning:
        if (!shift.Contains(ssLeft))
            break;
        PanPoint = QPoint(x + form.Image1->x(), y + form.Image1->y());
        // Each position is worked out from the press, not from the previous move, so steps held
        // back at the range's limits do not add up to an offset.
        form.Image1->move(editor::PanPosition(View(), PanRange, PanImageStart, PanStartPoint, PanPoint));
        break;
    default:
        break;
    }
}

void PictureEditor::MouseUp(TMouseButton, TShiftState shift, int x, int y)
{
    if (!form.IsImageEditMode)
        return;
    // The end comes from the release itself, since the last move may have reported another point.
    QPoint end = editor::ClampPoint(PictureAt(x, y), View());
    if (MouseAction == Drawing)
        end = Straightened(end, shift);
    EditRect.EndX = end.x();
    EditRect.EndY = end.y();
    switch (MouseAction) {
    case Selecting:
    case Panning:
        rememberView(form);
        break;
    case PasteDragging:
        // Drawn once more without the frame before TakeWorkingPicture; in the other order the
        // black frame would become part of the picture.
        DrawPaste(end, false);
        TakeWorkingPicture();
        // Select's cursor and tool, its button still up: the next press starts a selection.
        SetTool(SelectTool);
        break;
    case Drawing:
        // A sketch already holds its stroke. Other shapes are redrawn because the release point or
        // the Shift key may differ from the last move.
        if (ImageEditMode != SketchTool)
            DrawShape(end);
        rememberView(form);
        // Makes the shape lasting: without it the next restore would erase it.
        TakeWorkingPicture();
        break;
    case TextBand:
        form.TextBox().Place(EditRect);
        // The band only served to mark out the rectangle that Place has just received, so it is
        // taken off the picture.
        RestoreWorkingPicture();
        rememberView(form);
        break;
    default:
        break;
    }
    // A press and release both at 40,40 count as not moved, and a release at 40,41 counts as
    // moved.
    const bool moved = EditRect.EndX != EditRect.StartX || EditRect.EndY != EditRect.StartY;
    if ((MouseAction == PasteDragging || MouseAction == Drawing) && moved)
        form.UndoRedoRecrod();
    // Kept apart from the test above, so that text committed by the press gets its undo step even
    // when the new band has no size.
    if (TextCommitted) {
        form.UndoRedoRecrod();
        TextCommitted = false;
    }
    MouseAction = Idle;
}

// ---- Zoom ----

void PictureEditor::Zoom(const editor::ZoomStep& step, TTntToolButton* asking, TTntToolButton* other)
{
    form.Pictures().viewZoom() = step.zoom;
    if (other)
        other->SetEnabled(true);
    // The zoom is already stored and the other button is on again; a refused step leaves Image1's
    // bounds and the tool alone.
    if (step.refused) {
        if (asking)
            asking->SetEnabled(false);
        return;
    }
    form.Image1->SetBounds(step.image.left(), step.image.top(), step.image.width(), step.image.height());
    if (step.toolReleased)
        SetTool(NoTool);
    else
        ZoomRange = step.range;
}

void PictureEditor::ZoomInClick()
{
    RemoveSelectionFrame();
    // Pan mode is read from the button, not from ImageEditMode.
    const bool panMode = form.ImgBar_Move && form.ImgBar_Move->Down();
    const QSize picture(Picture()->Width(), Picture()->Height());
    Zoom(editor::ZoomIn(View(), picture, form.Pictures().viewZoom(), panMode), form.ImgBar_ZoomIn,
         form.ImgBar_ZoomOut);
}

void PictureEditor::ZoomOutClick()
{
    RemoveSelectionFrame();
    const bool panMode = form.ImgBar_Move && form.ImgBar_Move->Down();
    Zoom(editor::ZoomOut(View(), form.Pictures().viewZoom(), panMode), form.ImgBar_ZoomOut, form.ImgBar_ZoomIn);
}

void PictureEditor::ZoomFitClick()
{
    RemoveSelectionFrame();
    form.Initial_Image1Parameter();
    SetTool(NoTool);
    MouseAction = Idle;
    // The stored view goes to the origin as well, so that an undo does not move the refitted
    // picture back to its former place.
    TUndoRing& ring = form.Pictures().undoRing();
    ring.UndoViewTop = 0;
    ring.UndoViewLeft = 0;
}

void PictureEditor::OriginalFitClick()
{
    RemoveSelectionFrame();
    const QRect place = editor::CentredInPanel(QSize(Picture()->Width(), Picture()->Height()), form.Panel1->size());
    form.Image1->SetBounds(place.left(), place.top(), place.width(), place.height());
    TViewZoom& zoom = form.Pictures().viewZoom();
    // The size now shown becomes the base for later zoom steps: a place 800 wide stores 800 with a
    // divisor of 1.
    zoom.FittedWidth = float(place.width());
    zoom.FittedHeight = float(place.height());
    zoom.ZoomDivisor = 1.0f;
}
