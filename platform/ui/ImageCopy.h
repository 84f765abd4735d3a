#pragma once

#include <QImage>

namespace ui {

// Makes `into` a copy of `from`, into the memory `into` already holds when it has the same
// size and layout and shares it with nobody. A picture redrawn at every step (a drawing
// layer, the overlay's picture) then keeps its memory instead of taking fresh pages, whose
// first writes fault, at every copy.
void copyImageInto(QImage& into, const QImage& from);

} // namespace ui
