// The text box of the editor's text tool: an editable box on the view panel, framed by eight
// drag spots, moved and resized with the mouse, growing with its text and drawn onto the
// picture by the next press of the text tool. The main window's text-box handlers forward
// here; the picture editor places the box and commits it.
#pragma once

#include "app/editor/EditorGeometry.h"
#include "app/editor/TextBoxGeometry.h"

#include "platform/ui/ControlTypes.h"
#include "platform/ui/TColor.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

class TBitmap;
class TColorDialog;
class TMainForm;

class TextAnnotationBox {
public:
    explicit TextAnnotationBox(TMainForm& form);

    TColor textBoxColor() const { return TextBoxColor; }
    TColor textBoxBackColor() const { return TextBoxBackColor; }
    bool textBoxTransparent() const { return TextBoxTransparent; }
    int boxDragMode() const { return BoxDragMode; }
    // The cursor the box shows now; a left press chooses its drag from it.
    Qt::CursorShape boxCursor() const { return BoxCursor; }
    // The box font's height in pixels, negative: -11 for the starting 8 points.
    int fontHeight() const;

    // The box itself, hidden, on the view panel (a control of the window's design).
    void CreateTextBox();
    // The eight drag spots, once, when the window is built.
    void newDragSpot();
    void CreateDragSpot(int index, Qt::CursorShape cursor);
    void SetDragSpotPos();
    void VisibleDragSpotPos(bool visible);
    // The start values: opaque white background, black text.
    void SetDefaults();

    void ComboBox_TextSizeChange();
    void TextColorClick();
    void TextBgColorClick();
    void TextBgTransparentClick();

    // The box's own mouse, in its pixels.
    void ControlVCLMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void ControlVCLMouseMove(TShiftState shift, int x, int y);
    void ControlVCLMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void RichEdit_TextOutChange();

    // What the editor asks. The text tool was chosen: size and colour controls on, the
    // background opaque again.
    void ToolChosen();
    // The text tool was released: box and spots hidden, the text kept.
    void ToolReleased();
    // A text rubber band was released: the box goes on its rectangle, shown when larger than
    // 15 pixels both ways.
    void Place(const editor::EditRect& rect);
    // Draws the box's text onto the picture, then empties and hides the box. True when any
    // text was drawn (the editor then records the picture).
    bool Commit(TBitmap& picture);

private:
    // The box's lines, one per text block.
    QStringList Lines() const;
    void SetBoxCursor(Qt::CursorShape cursor);
    void SetBoxColors();
    // The dialog opens on its last choice; on OK the colour and the box take the new one.
    void ChooseColor(TColorDialog& dialog, TColor& colour);

    TMainForm& form;

    TColor TextBoxColor = clBlack;
    TColor TextBoxBackColor = clWhite;
    bool TextBoxTransparent = false;
    QPoint BoxDragStart;
    QRect BoxStartBounds;
    int BoxDragMode = 0;
    Qt::CursorShape BoxCursor = Qt::SizeAllCursor;
};
