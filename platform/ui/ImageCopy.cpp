/*
 * Copies one image into another, reusing the target's pixel memory where it can.
 */
#include "platform/ui/ImageCopy.h"

#include <cstring>

namespace ui {

void copyImageInto(QImage& into, const QImage& from)
{
    if (&into == &from)
        return;
    const bool fits = !from.isNull() && into.isDetached() && into.size() == from.size() &&
                      into.format() == from.format() && into.bytesPerLine() == from.bytesPerLine();
    if (!fits) {
        // A deep copy, since plain assignment would share the pixels and the next call would find
        // the target not detached.
        into = from.copy();
        return;
    }
    std::memcpy(into.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
    // Indexed pixels are only positions in the colour table, so the table must follow them.
    if (from.format() == QImage::Format_Indexed8)
        into.setColorTable(from.colorTable());
}

} // namespace ui
