#include "TVMRBitmap.h"

#include "TVideoWindow.h"

#include <algorithm>

TVMRBitmap::TVMRBitmap(TVideoWindow* window) : window_(window) {}

namespace {

// Alpha and key are baked into the picture once here, so that painting a frame only blends.
QImage keyedPicture(const QImage& picture, bool keyed, QRgb key, float alpha)
{
    const int a = alpha > 0 ? std::min(255, static_cast<int>(alpha * 255.0f + 0.5f)) : 0;
    QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb opaqueKey = key | 0xFF000000u;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = in[x] | 0xFF000000u;
            if ((keyed && pixel == opaqueKey) || a == 0)
                out[x] = 0;
            else if (a == 255)
                out[x] = pixel;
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
