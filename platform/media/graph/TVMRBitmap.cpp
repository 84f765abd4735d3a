#include "TVMRBitmap.h"

#include "TVideoWindow.h"

#include "platform/ui/ImageCopy.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

TVMRBitmap::TVMRBitmap(TVideoWindow* window) : window_(window) {}

namespace {

using RowSpan = TVMRBitmap::RowSpan;

int alphaByte(float alpha) { return alpha > 0 ? std::min(255, static_cast<int>(alpha * 255.0f + 0.5f)) : 0; }

// One pixel keyed and weighted: a keyed-out pixel becomes 0, any other one has alpha a.
// Opaque, the key is applied as a mask rather than a branch, which the edges of drawn
// strokes would mispredict.
template <bool Opaque>
QRgb keyPixel(QRgb pixel, QRgb opaqueKey, int a)
{
    if (Opaque)
        return pixel & (0u - static_cast<QRgb>(pixel != opaqueKey));
    if (pixel == opaqueKey)
        return 0;
    return qRgba(qRed(pixel) * a / 255, qGreen(pixel) * a / 255, qBlue(pixel) * a / 255, a);
}

template <bool Opaque>
inline void keyInto(QRgb pixel, QRgb* out, int x, QRgb opaqueKey, int a, RowSpan& span)
{
    const QRgb result = keyPixel<Opaque>(pixel, opaqueKey, a);
    out[x] = result;
    span.first = std::min(span.first, result ? x : span.first);
    span.last = result ? x : span.last;
}

template <bool Packed, bool Opaque>
RowSpan keyRow(const uchar* in, QRgb* out, int width, QRgb opaqueKey, int a)
{
    RowSpan span{width, -1};
    if (Packed) {
        // Blue, green, red bytes read as one little-endian word are the pixel but for its top
        // byte; the last pixel is read by bytes, as its word would reach past the row.
        const int words = width - 1;
        for (int x = 0; x < words; ++x) {
            quint32 word;
            std::memcpy(&word, in + 3 * x, sizeof word);
            keyInto<Opaque>(qFromLittleEndian(word) | 0xFF000000u, out, x, opaqueKey, a, span);
        }
        const uchar* last = in + 3 * words;
        keyInto<Opaque>(qRgb(last[2], last[1], last[0]), out, words, opaqueKey, a, span);
    } else {
        const auto* pixels = reinterpret_cast<const QRgb*>(in);
        for (int x = 0; x < width; ++x)
            keyInto<Opaque>(pixels[x] | 0xFF000000u, out, x, opaqueKey, a, span);
    }
    return span;
}

// Keys the picture's rows into `into`. A row equal to the same row of the picture `into`
// was keyed from last time, with the same key and alpha, is keyed already and skipped:
// a move of a stroke changes only the rows it crosses.
template <bool Packed, bool Opaque>
QRect keyRows(const QImage& source, TVMRBitmap::Keyed& into, QRgb opaqueKey, int a)
{
    const int width = source.width();
    const int height = source.height();
    // The rows keyed are kept in a copy of the buffer's own, to compare the next picture
    // with. Sharing the picture instead would keep the layer it came from shared, and the
    // layer's next drawing would take fresh memory for a copy.
    const bool sameShape = into.source.size() == source.size() && into.source.format() == source.format() &&
                           into.source.isDetached();
    const bool comparable = sameShape && into.key == opaqueKey && into.alpha == a &&
                            into.spans.size() == std::size_t(height);
    if (!sameShape)
        into.source = QImage(source.size(), source.format());
    const auto rowBytes = std::size_t(width) * (Packed ? 3 : 4);
    into.spans.resize(height);
    uchar* const bits = into.picture.bits(); // one call: scanLine() on a writable picture checks for sharing each time
    const qsizetype stride = into.picture.bytesPerLine();
    uchar* const kept = into.source.bits();
    const qsizetype keptStride = into.source.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* keptRow = kept ? kept + y * keptStride : nullptr;
        if (comparable && std::memcmp(in, keptRow, rowBytes) == 0)
            continue;
        auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
        into.spans[y] = keyRow<Packed, Opaque>(in, out, width, opaqueKey, a);
        if (keptRow)
            std::memcpy(keptRow, in, rowBytes);
    }
    if (!kept)
        into.source = QImage(); // no memory for the copy: the next picture is keyed whole
    into.key = opaqueKey;
    into.alpha = a;
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const RowSpan& span = into.spans[y];
        if (span.last < 0)
            continue;
        left = std::min(left, span.first);
        right = std::max(right, span.last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Alpha and key are baked into the picture once here, so that painting a frame only blends;
// the same pass finds the box the visible pixels cover. The layers' 24-bit rows are read as
// they are: the picture changes at every move of a measurement stroke.
QRect keyPicture(const QImage& picture, TVMRBitmap::Keyed& into, bool keyed, QRgb key, float alpha)
{
    const int a = alphaByte(alpha);
    if (a == 0) {
        into.picture.fill(Qt::transparent);
        into.source = QImage();
        return {};
    }
    const QRgb opaqueKey = keyed ? key | 0xFF000000u : 0;  // 0 matches no opaque pixel
    if (picture.format() == QImage::Format_BGR888)
        return a == 255 ? keyRows<true, true>(picture, into, opaqueKey, a)
                        : keyRows<true, false>(picture, into, opaqueKey, a);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    return a == 255 ? keyRows<false, true>(source, into, opaqueKey, a)
                    : keyRows<false, false>(source, into, opaqueKey, a);
}

} // namespace

TVMRBitmap::Keyed& TVMRBitmap::keyedBuffer(QSize size)
{
    // The mixer keeps the picture it was last handed; the other buffer is free to be
    // written again once the mixer let go of it, so a stroke allocates no new pictures.
    for (Keyed& buffer : keyed_)
        if (buffer.picture.size() == size && buffer.picture.isDetached())
            return buffer;
    Keyed& spare = keyed_[0].picture.isDetached() || keyed_[0].picture.isNull() ? keyed_[0] : keyed_[1];
    spare = Keyed();
    spare.picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return spare;
}

void TVMRBitmap::LoadEmptyBitmap(int width, int height, TPixelFormat format, TColor fill)
{
    drawingHandedOut_ = false;
    Picture = QImage(std::max(width, 0), std::max(height, 0),
                     format == pf32bit ? QImage::Format_RGB32 : QImage::Format_BGR888);
    Picture.fill(toQColor(fill));
}

void TVMRBitmap::LoadBitmap(const TBitmap& bitmap)
{
    drawingHandedOut_ = false;
    // Copied, into the memory the picture holds where it fits: a layer shown at every move
    // of a stroke would otherwise stay shared, and its next drawing take fresh memory.
    ui::copyImageInto(Picture, bitmap.image());
}

TCanvas* TVMRBitmap::Canvas()
{
    // The canvas draws into a bitmap that shares the picture; a picture set since the last
    // drawing is taken up first.
    if (!drawingHandedOut_ && drawing_.image().cacheKey() != Picture.cacheKey())
        drawing_.Assign(Picture);
    drawingHandedOut_ = true;
    return drawing_.Canvas();
}

QImage TVMRBitmap::shownPart() const
{
    const QRect part = Source & Picture.rect();
    return part.isEmpty() || part == Picture.rect() ? Picture : Picture.copy(part);
}

void TVMRBitmap::Update()
{
    if (drawingHandedOut_) {
        Picture = drawing_.image();
        drawingHandedOut_ = false;
    }
    if (!window_ || !window_->hasMixer())
        return;
    if ((Options & vmrbDisable) || Picture.isNull()) {
        window_->setMixingBitmap(QImage(), Dest);
        return;
    }
    const QImage shown = shownPart();
    Keyed& keyed = keyedBuffer(shown.size());
    const QRect visible = keyPicture(shown, keyed, Options & vmrbSrcColorKey, toQRgb(ColorKey), Alpha);
    window_->setMixingBitmap(keyed.picture, Dest, visible);
}

void TVMRBitmap::DrawTo(float left, float top, float right, float bottom, float alpha, bool repaintNow)
{
    Dest = NORMALIZEDRECT{left, top, right, bottom};
    Alpha = alpha;
    Update();
    if (repaintNow && window_)
        window_->repaint();
}

void TVMRBitmap::Release()
{
    drawingHandedOut_ = false;
    drawing_.Assign(QImage());
    Picture = QImage();
    if (window_)
        window_->setMixingBitmap(QImage(), Dest);
}
