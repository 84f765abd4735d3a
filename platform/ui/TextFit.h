#pragma once

// Dialogs laid out at fixed places for the shortest language still show every text whole in
// the longer ones: the controls whose texts need more room get it, and the dialog makes room
// for them.

#include <QRect>

class QWidget;

namespace ui {

// Where the control's text is drawn, in its own coordinates, as the style in use places it:
// a label's or push button's text, the text beside a check box's or radio button's box, a
// group box's title. Empty for a control without text; the width is the text's, so a text
// wider than the room it is given reaches past that room.
QRect textExtent(const QWidget* control);

// The room the control gives its text (same coordinates): the label's contents, the button's
// face inside its frame, the part of a check box or radio button beside its box, a group
// box's width less its frame. Empty for a control without text.
QRect textRoom(const QWidget* control);

// Widens the controls of a dialog whose texts do not fit, and makes room for them as if a
// column had been let into the design at the right edge of each: what lies right of it
// moves right, group boxes across it widen, and the dialog widens when its content no
// longer fits inside its margins. A label that sizes itself to its text takes the room up
// to the next control on its right. Each call starts again from the places of the first
// call, so a shorter text gives the room back; where every text fits nothing changes.
void fitControlsToTexts(QWidget* dialog);

} // namespace ui
