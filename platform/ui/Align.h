#pragma once

#include "platform/ui/ControlTypes.h"

class QWidget;

namespace ui {

// Docks a child widget as the old controls did: alTop, alBottom, alLeft and alRight
// children take the parent's edges in the order their alignment was first set, keeping
// their own height or width; alClient children fill what is left. Hidden children take no
// space. The layout follows the parent's size, the children's sizes and visibility, and a
// move to another parent. alNone leaves the widget where it is.
void setAlign(QWidget* widget, TAlign align);
TAlign alignOf(const QWidget* widget);

// Lays out the aligned children of parent now (it also happens by itself on the events
// above; a widget that is not shown gets its resize events only when it is shown).
void align(QWidget* parent);

} // namespace ui
