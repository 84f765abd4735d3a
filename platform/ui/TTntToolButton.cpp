#include "platform/ui/TTntToolButton.h"

TTntToolButton::TTntToolButton(QObject* owner, QWidget* parent) : ui::Control<QToolButton>(owner, parent)
{
    setAutoRaise(true);
}

void TTntToolButton::SetDown(bool down)
{
    // Only a button that was put down keeps the look across clicks.
    if (down)
        setCheckable(true);
    setChecked(down);
}
