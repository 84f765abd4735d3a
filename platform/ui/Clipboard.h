#pragma once

#include <QImage>

namespace ui {

// The program's one way to the system clipboard. Under some platforms (the offscreen one
// among them) the clipboard has no data at all until something is put on it, and again
// after it is cleared; every call here copes with that.
namespace Clipboard {

// True when the clipboard holds a picture, an empty one included.
bool HasBitmap();
// The picture on the clipboard, or a null image when it holds none.
QImage GetBitmap();
void SetBitmap(const QImage& image);
void Clear();

} // namespace Clipboard

} // namespace ui
