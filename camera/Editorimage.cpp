#include "Editorimage.h"

#include "platform/ui/Exception.h"
#include "platform/ui/TBitmap.h"

#include <QImage>

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int BytesPerPixel = 3;

// The picture to read from, as 24-bit; false for an empty bitmap, which stays as it is.
bool prepare(TBitmap* b)
{
    if (!b || b->Width() <= 0 || b->Height() <= 0)
        return false;
    if (b->PixelFormat() != pf24bit)
        b->SetPixelFormat(pf24bit);
    return true;
}

// A fresh 24-bit picture of the given size; the caller writes every pixel of it.
QImage target(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        throw ui::Exception(QStringLiteral("Not enough memory for a bitmap of %1 x %2").arg(width).arg(height));
    return image;
}

inline void copyPixel(std::uint8_t* to, const std::uint8_t* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Destination row r of a quarter turn is one source column read from top to bottom
// (clockwise) or bottom to top (counter-clockwise); each row walks the source once with a
// fixed stride, which keeps the inner loop free of index arithmetic.
void rotate(TBitmap* b, bool clockwise)
{
    if (!prepare(b))
        return;
    const QImage& source = b->image();
    const int w = source.width();
    const int h = source.height();
    const qsizetype stride = source.bytesPerLine();
    const std::uint8_t* bits = source.constBits();
    QImage turned = target(h, w);
    for (int r = 0; r < w; ++r) {
        std::uint8_t* to = turned.scanLine(r);
        // Clockwise: (c, r) comes from source (r, h - 1 - c). Counter-clockwise: from (w - 1 - r, c).
        const std::uint8_t* from;
        qsizetype step;
        if (clockwise) {
            from = bits + (h - 1) * stride + static_cast<qsizetype>(r) * BytesPerPixel;
            step = -stride;
        } else {
            from = bits + static_cast<qsizetype>(w - 1 - r) * BytesPerPixel;
            step = stride;
        }
        for (int c = 0; c < h; ++c, to += BytesPerPixel, from += step)
            copyPixel(to, from);
    }
    b->Assign(turned);
}

} // namespace

void ImageRotateLeft(TBitmap* b)
{
    rotate(b, false);
}

void ImageRotateRight(TBitmap* b)
{
    rotate(b, true);
}

// The flips work in place, on whole scan lines: a picture of up to 1600 x 1200 is flipped
// without a fresh one, which would cost more in page faults than the flip itself. Like the
// turns, they tell a control showing the bitmap to repaint.
void ImageFlipVertical(TBitmap* b)
{
    if (!prepare(b))
        return;
    QImage& picture = b->image();
    const int h = picture.height();
    const size_t rowBytes = static_cast<size_t>(picture.width()) * BytesPerPixel;
    std::vector<std::uint8_t> spare(rowBytes);
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = picture.scanLine(top);
        std::uint8_t* lower = picture.scanLine(bottom);
        std::memcpy(spare.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, spare.data(), rowBytes);
    }
    b->Changed();
}

void ImageFlipHorizontal(TBitmap* b)
{
    if (!prepare(b))
        return;
    QImage& picture = b->image();
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* left = picture.scanLine(y);
        std::uint8_t* right = left + static_cast<qsizetype>(w - 1) * BytesPerPixel;
        for (; left < right; left += BytesPerPixel, right -= BytesPerPixel) {
            std::swap(left[0], right[0]);
            std::swap(left[1], right[1]);
            std::swap(left[2], right[2]);
        }
    }
    b->Changed();
}
