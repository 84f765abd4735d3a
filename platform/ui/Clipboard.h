#pragma once

#include <QImage>

namespace ui {

// The program's one way to the system clipboard. Under some platforms (the offscreen one
// among them) the clipboard has no data at all until something is put on it, and again
// after it is cleared; every call here copes with that, and without a GUI application the
// clipboard is empty and takes nothing.
namespace Clipboard {

// True when the clipboard holds a picture with pixels; an empty image counts as none. The
// answer is kept until the clipboard says it changed, so asking at every idle moment costs
// nothing even while another program's large picture is on it.
bool HasBitmap();
// The picture on the clipboard as 24 bits per pixel (blue, green, red, whatever format its
// owner gave it), or a null image when it holds none.
QImage GetBitmap();
void SetBitmap(const QImage& image);
void Clear();

} // namespace Clipboard

} // namespace ui
