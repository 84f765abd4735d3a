#include "TVMRBitmap.h"

#include "TVideoWindow.h"

#include <algorithm>

TVMRBitmap::TVMRBitmap(TVideoWindow* window) : window_(window) {}

namespace {

// Alpha and key are baked into the picture once here, so that painting a frame only blends.
// The layers' 24-bit rows are read as they are: the picture changes at every move of a
// measurement stroke, so no intermediate copy, and no branch that depends on the content.
QImage keyedPicture(const QImage& picture, bool keyed, QRgb key, float alpha)
{
    const int a = alpha > 0 ? std::min(255, static_cast<int>(alpha * 255.0f + 0.5f)) : 0;
    const bool packed = picture.format() == QImage::Format_BGR888;
    const QImage source = packed ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb opaqueKey = keyed ? key | 0xFF000000u : 0;  // 0 matches no opaque pixel
    const int width = source.width();  // QImage::width() is a call, not to be made per pixel
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = packed ? qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x])
                                      : reinterpret_cast<const QRgb*>(in)[x] | 0xFF000000u;
            if (a == 255)
                out[x] = pixel == opaqueKey ? 0 : pixel;
            else if (a == 0 || pixel == opaqueKey)
                out[x] = 0;
            else
                out[x] = qRgba(qRed(pixel) * a / 255, qGreen(pixel) * a / 255, qBlue(pixel) * a / 255, a);
        }
    }
    return result;
}

} // namespace

void TVMRBitmap::Update()
{
    if (!window_ || !window_->hasMixer())
        return;
    if ((Options & vmrbDisable) || Picture.isNull()) {
        window_->setMixingBitmap(QImage(), Dest);
        return;
    }
    window_->setMixingBitmap(keyedPicture(Picture, Options & vmrbSrcColorKey, toQRgb(ColorKey), Alpha), Dest);
}
