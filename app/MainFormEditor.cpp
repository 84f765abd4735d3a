// The picture editor's two tool bars under the view picture: the first with the view and
// file commands, the second with the text controls, the drawing tools and the clipboard.

#include "MainForm.h"
#include "ToolBarParts.h"

#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntToolButton.h"

#include <QToolBar>

namespace {

// One row of a button table. field is the address of the form's member pointer, so the loop can
// store each new button in the form, and click is a member function pointer, bound to a form only
// when it is called.
struct EditBarButton {
    TTntToolButton** field;
    const char* name;
    void (TMainForm::*click)();
    bool checkable;
};

} // namespace

// CreateModeControls calls this once ToolBar_ImageEdit1 and ToolBar_ImageEdit2 are made, since
// buttons go straight onto them. Controls stand on a bar in the order they are added, so the
// second bar is filled in two goes with the text size box between them.
void TMainForm::CreateImageEditToolBars()
{
    // Each button's picture is named after it without the underscore: ImgBarSketch for ImgBar_Sketch.
    const auto addButtons = [this](QToolBar* bar, std::initializer_list<EditBarButton> buttons) {
        for (const EditBarButton& entry : buttons) {
            // For ImgBar_TextBgColor this gives ImgBarTextBgColor. remove takes out every
            // underscore, so a name with two of them would lose both.
            const QString picture = QString::fromLatin1(entry.name).remove(QLatin1Char('_'));
            *entry.field = AddToolButton(bar, entry.name, toolPicture(picture), entry.click, entry.checkable);
        }
    };
    // Only ImgBar_Move is checkable here; the other buttons are plain commands that keep no
    // pressed state.
    addButtons(ToolBar_ImageEdit1,
               {
                   {&ImgBar_NormalMode, "ImgBar_NormalMode", &TMainForm::ImgBar_NormalModeClick, false},
                   {&ImgBar_Move, "ImgBar_Move", &TMainForm::ImgBar_MoveClick, true},
                   {&ImgBar_NewFile, "ImgBar_NewFile", &TMainForm::ImgBar_NewFileClick, false},
                   {&ImgBar_Save, "ImgBar_Save", &TMainForm::ImgBar_SaveClick, false},
                   {&ImgBar_RotateLeft, "ImgBar_RotateLeft", &TMainForm::ImgBar_RotateLeftClick, false},
                   {&ImgBar_RotateRight, "ImgBar_RotateRight", &TMainForm::ImgBar_RotateRightClick, false},
                   {&ImgBar_ZoomFit, "ImgBar_ZoomFit", &TMainForm::ImgBar_ZoomFitClick, false},
                   {&ImgBar_ZoomIn, "ImgBar_ZoomIn", &TMainForm::ImgBar_ZoomInClick, false},
                   {&ImgBar_ZoomOut, "ImgBar_ZoomOut", &TMainForm::ImgBar_ZoomOutClick, false},
                   {&ImgBar_Undo, "ImgBar_Undo", &TMainForm::ImgBar_UndoClick, false},
                   {&ImgBar_Redo, "ImgBar_Redo", &TMainForm::ImgBar_RedoClick, false},
                   {&ImgBar_LineSize, "ImgBar_LineSize", &TMainForm::ImgBar_LineSizeClick, false},
                   {&ImgBar_Color, "ImgBar_Color", &TMainForm::ImgBar_ColorClick, false},
                   {&ImgBar_DeleteToolBar, "ImgBar_DeleteToolBar", &TMainForm::ImgBar_DeleteToolBarClick, false},
                   {&ImgBar_ExitToolBar, "ImgBar_ExitToolBar", &TMainForm::ImgBar_ExitToolBarClick, false},
               });
    addButtons(ToolBar_ImageEdit2,
               {
                   {&ImgBar_OriginalFit, "ImgBar_OriginalFit", &TMainForm::ImgBar_OriginalFitClick, false},
                   {&ImgBar_Text, "ImgBar_Text", &TMainForm::ImgBar_TextClick, true},
                   {&ImgBar_TextColor, "ImgBar_TextColor", &TMainForm::ImgBar_TextColorClick, false},
                   {&ImgBar_TextBgColor, "ImgBar_TextBgColor", &TMainForm::ImgBar_TextBgColorClick, false},
                   {&ImgBar_TextBgTransparent, "ImgBar_TextBgTransparent", &TMainForm::ImgBar_TextBgTransparentClick,
                    true},
               });
    // The text size in points: an item chosen, or text typed that names one.
    ImgBar_ComboBox_TextSize = new TTntComboBox(this, ToolBar_ImageEdit2);
    ImgBar_ComboBox_TextSize->SetName("ImgBar_ComboBox_TextSize");
    ImgBar_ComboBox_TextSize->SetShowHint(true);
    ImgBar_ComboBox_TextSize->setEditable(true);
    // Typed text stays in the edit field and is not added to the list on Enter, so the fourteen
    // sizes remain as they are.
    ImgBar_ComboBox_TextSize->setInsertPolicy(QComboBox::NoInsert);
    ImgBar_ComboBox_TextSize->addItems(
        {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36"});
    // The first size, 8, is chosen before the handler is connected, so filling the box does not
    // run ImgBar_ComboBox_TextSizeChange.
    ImgBar_ComboBox_TextSize->setCurrentIndex(0);
    ImgBar_ComboBox_TextSize->setFixedWidth(47);
    ImgBar_ComboBox_TextSize->SetEnabled(false);
    // The signal comes for a chosen item and for typing alike. Typing a two-digit size runs the
    // handler more than once, the first time before the second digit is in, so it has to cope with
    // half-typed text.
    connect(ImgBar_ComboBox_TextSize, &QComboBox::currentTextChanged, this,
            [this] { ImgBar_ComboBox_TextSizeChange(); });
    ToolBar_ImageEdit2->addWidget(ImgBar_ComboBox_TextSize);
    // The five checkable buttons, Sketch to SelectRang, are put in no button group here, so Qt
    // does not release one when another goes down. The clipboard commands and ImgBar_SelectSave
    // keep no pressed state.
    addButtons(ToolBar_ImageEdit2,
               {
                   {&ImgBar_Sketch, "ImgBar_Sketch", &TMainForm::ImgBar_SketchClick, true},
                   {&ImgBar_Line, "ImgBar_Line", &TMainForm::ImgBar_LineClick, true},
                   {&ImgBar_Rect, "ImgBar_Rect", &TMainForm::ImgBar_RectClick, true},
                   {&ImgBar_Ellipse, "ImgBar_Ellipse", &TMainForm::ImgBar_EllipseClick, true},
                   {&ImgBar_SelectRang, "ImgBar_SelectRang", &TMainForm::ImgBar_SelectRangClick, true},
                   {&ImgBar_Cut, "ImgBar_Cut", &TMainForm::ImgBar_CutClick, false},
                   {&ImgBar_Copy, "ImgBar_Copy", &TMainForm::ImgBar_CopyClick, false},
                   {&ImgBar_Paste, "ImgBar_Paste", &TMainForm::ImgBar_PasteClick, false},
                   {&ImgBar_SelectSave, "ImgBar_SelectSave", &TMainForm::ImgBar_SelectSaveClick, false},
               });
}
