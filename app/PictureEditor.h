// The picture editor: the tools of its two bars (shapes, selection, paste, text, pan), the
// view picture's zoom and rotation, the clipboard and the mouse machinery on the view
// picture. The main window's ImgBar_* handlers and Image1's mouse handlers forward here; the
// picture, its clean copy and its undo ring are the picture commands' (PictureCommands).
//
// The tool and clipboard commands live in PictureEditor.cpp, the mouse machinery and the
// zoom in PictureEditorMouse.cpp.
#pragma once

#include "app/editor/EditorGeometry.h"

#include "platform/ui/ControlTypes.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TColor.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class TMainForm;
class TTntToolButton;

class PictureEditor {
public:
    explicit PictureEditor(TMainForm& form);

    // The current tool, as ImageEditMode holds it.
    enum Tool { SelectTool, SketchTool, PasteTool, LineTool, RectTool, EllipseTool, TextTool, MoveTool, NoTool };
    // What the last mouse press started, as MouseAction holds it.
    enum Action { Selecting, PasteDragging, Drawing, Panning, TextBand, Idle };

    int imageEditMode() const { return ImageEditMode; }
    int mouseAction() const { return MouseAction; }
    const editor::EditRect& editRect() const { return EditRect; }
    QPoint trackPoint() const { return TrackPoint; }
    const TBitmap& pasteBitmap() const { return PasteBitmap; }
    TColor editorPenColor() const { return EditorPenColor; }
    int editorPenWidth() const { return EditorPenWidth; }
    TPenStyle editorPenStyle() const { return EditorPenStyle; }

    // ToolBar_ImageEdit1
    void NewFileClick();
    void SaveClick();
    void NormalModeClick();
    // Sketch, Line, Rect, Ellipse, SelectRang, Text and Move: the button went up or down.
    void ToolClick(Tool tool);
    void RotateClick(bool left);
    void ZoomFitClick();
    void ZoomInClick();
    void ZoomOutClick();
    void LineSizeClick();
    void ColorClick();
    void DeleteToolBarClick();
    void ExitToolBarClick();
    // ToolBar_ImageEdit2
    void OriginalFitClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void SelectSaveClick();

    // Image1's mouse, in the control's pixels.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // No tool, no action, every tool button up (the filters' reset while the editor is open).
    void ResetTools();
    // A visible selection frame goes: the clean copy is drawn back while SelectRang is down.
    void RemoveSelectionFrame();
    // Whatever the editor shows on the picture without having made it part of it (a selection
    // or text frame, a shape being dragged, a paste not dropped yet) goes, so that what is
    // saved, printed or turned is the picture itself. A paste not dropped is given up; the
    // selection's commands wait for a new frame.
    void RemovePreview();

    // New File's picture, and the file it goes through when no picture was shown, in the
    // current folder.
    static constexpr QSize NewPictureSize{640, 480};
    static inline const QString NewPictureFile = QStringLiteral("NewFile.bmp");

private:
    TBitmap* Picture() const;
    editor::ViewGeometry View() const;
    // The clean copy drawn back over the picture: every preview starts with it.
    void RestoreWorkingPicture();
    // Something drawn on the picture that the clean copy does not hold is showing.
    void PreviewDrawn() { PreviewShowing = true; }
    // The shown picture becomes the clean copy.
    void TakeWorkingPicture();
    // The tool and the view picture's cursor that goes with it.
    void SetTool(int tool);
    void ReleaseToolButtons(TTntToolButton* except);
    // The check button that selects a tool; none for paste and no tool.
    TTntToolButton* ToolButton(Tool tool) const;
    // The save question for a modified picture; saves on OK. True when it saved.
    bool OfferToSave();
    // Select-save, Copy and Cut: on for a selection with an area, off until the next one.
    void EnableSelectionCommands(bool enabled);
    // A dotted frame of width 1, brush clear: a selection, a rubber band or a pasted part.
    static void SetFramePen(TCanvas& canvas, TPenMode mode, TColor color);
    // Copy, and the first half of Cut: the selection frame goes and the selected part goes to
    // the clipboard. False, doing nothing, while the selection tool is not chosen.
    bool SelectionToClipboard();
    // The selected part of the picture, 24-bit; null when the selection has no width or height.
    QImage SelectedPart() const;
    // The pasted bitmap on the picture with its top-left corner at `at`, framed in black.
    void DrawPastePreview(QPoint at);

    // The mouse machinery's steps (PictureEditorMouse.cpp).
    QPoint PictureAt(int x, int y) const;
    // The view scrolls after a drag that reaches the panel's edge.
    void FollowPointer(int x, int y);
    void DrawingPen(TCanvas& canvas) const;
    QPoint Straightened(QPoint end, TShiftState shift) const;
    void DrawShape(QPoint end);
    void DrawPaste(QPoint point, bool framed);
    // A zoom button's step applied to the view: the other zoom button is enabled again, and
    // the one that asked is disabled when the step was refused.
    void Zoom(const editor::ZoomStep& step, TTntToolButton* asking, TTntToolButton* other);

    TMainForm& form;

    int ImageEditMode = NoTool;
    int MouseAction = Idle;
    editor::EditRect EditRect;
    QPoint TrackPoint;
    TBitmap PasteBitmap;
    TColor EditorPenColor = clRed;
    int EditorPenWidth = 2;
    TPenStyle EditorPenStyle = psSolid;
    QPoint PanStartPoint;
    QPoint PanPoint;
    QPoint PanImageStart;
    editor::PositionRange PanRange;
    editor::PositionRange ZoomRange;
    bool TextCommitted = false;
    // The picture differs from the clean copy by a preview (see RemovePreview).
    bool PreviewShowing = false;
};
