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
