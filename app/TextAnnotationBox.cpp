#include "app/TextAnnotationBox.h"

#include "app/MainForm.h"

TextAnnotationBox::TextAnnotationBox(TMainForm& form) : form(form) {}

// Seam: the box, its spots and its behaviour arrive with the text tool.
void TextAnnotationBox::CreateTextBox() {}
void TextAnnotationBox::newDragSpot() {}
void TextAnnotationBox::SetDragSpotPos() {}
void TextAnnotationBox::VisibleDragSpotPos(bool) {}
void TextAnnotationBox::SetDefaults()
{
    TextBoxTransparent = false;
    TextBoxBackColor = 0xFFFFFF;
    TextBoxColor = 0;
}
void TextAnnotationBox::CreateDragSpot(int, Qt::CursorShape) {}
void TextAnnotationBox::ComboBox_TextSizeChange() {}
void TextAnnotationBox::TextColorClick() {}
void TextAnnotationBox::TextBgColorClick() {}
void TextAnnotationBox::TextBgTransparentClick() {}
void TextAnnotationBox::ControlVCLMouseDown(TMouseButton, TShiftState, int, int) {}
void TextAnnotationBox::ControlVCLMouseMove(TShiftState, int, int) {}
void TextAnnotationBox::ControlVCLMouseUp(TMouseButton, TShiftState, int, int) {}
void TextAnnotationBox::RichEdit_TextOutChange() {}
void TextAnnotationBox::ToolChosen() {}
void TextAnnotationBox::ToolReleased() {}
void TextAnnotationBox::Place(const editor::EditRect&) {}
bool TextAnnotationBox::Commit(TBitmap&) { return false; }
