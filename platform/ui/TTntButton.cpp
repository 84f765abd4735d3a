#include "platform/ui/TTntButton.h"

#include "platform/ui/TForm.h"

TTntButton::TTntButton(QObject* owner, QWidget* parent) : ui::Control<QPushButton>(owner, parent)
{
    // Connected first, so that the program's own click handlers come after and may undo it.
    connect(this, &QPushButton::clicked, this, [this] { ui::setFormModalResult(this, modalResult_); });
}

namespace ui {

void setFormModalResult(QWidget* button, int result)
{
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<TForm*>(w)) {
            form->SetModalResult(result);
            return;
        }
    }
}

} // namespace ui
