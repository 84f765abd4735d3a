// The class library's own small dialogs: the colour dialog and the plain message box. Both
// ask the dialogs seam first (Dialogs.h), so tests answer in the user's place.
#pragma once

#include "platform/ui/TColor.h"

#include <QString>

class QWidget;

// Opens on Color; after the user confirms, Color holds the chosen colour.
class TColorDialog {
public:
    TColor Color = clBlack;

    // True when the user confirmed a colour.
    bool Execute(QWidget* parent = nullptr);
};

namespace ui {

// The class library's message box (not the program's own, app/MessageBox.h): icon 0 question,
// 1 attention, 2 error, 3 information; buttons 1 OK and Cancel, else OK alone. Returns 1 for
// OK, 2 for Cancel or a close.
int ApplicationMessageBox(const QString& text, const QString& caption, int icon, int buttons, QWidget* parent = nullptr);

} // namespace ui
