#include "platform/ui/SystemColors.h"

namespace ui {

QColor displayColor(TColor c)
{
    if ((c & 0xFF000000u) == 0)
        return toQColor(c);
    // The colours of the classic desktop scheme the pictures and texts were made for.
    switch (c) {
    case clBackground: return QColor(0, 0, 0);
    case clWindow: return QColor(255, 255, 255);
    case clWindowText: return QColor(0, 0, 0);
    case clBtnFace: return QColor(240, 240, 240);
    case clBtnText: return QColor(0, 0, 0);
    case clBtnHighlight: return QColor(255, 255, 255);
    default: return toQColor(c & 0xFFFFFFu);
    }
}

} // namespace ui
