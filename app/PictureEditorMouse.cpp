// The editor's mouse machinery on the view picture and its zoom.

#include "app/PictureEditor.h"

#include "app/MainForm.h"

// Seam: the mouse machinery arrives with the editor's drawing tools.
void PictureEditor::MouseDown(TMouseButton, TShiftState, int, int) {}
void PictureEditor::MouseMove(TShiftState, int, int) {}
void PictureEditor::MouseUp(TMouseButton, TShiftState, int, int) {}
// Seam: the zoom arrives with the mouse machinery.
void PictureEditor::ZoomFitClick() {}
void PictureEditor::ZoomInClick() {}
void PictureEditor::ZoomOutClick() {}
void PictureEditor::OriginalFitClick() {}
