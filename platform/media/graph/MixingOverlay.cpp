#include "MixingOverlay.h"

#include <QPainter>

namespace media {
namespace {

// The smallest rectangle holding every pixel whose alpha is not zero.
QRect visibleBox(const QImage& premultiplied)
{
    const int width = premultiplied.width();  // a call, not to be made per pixel
    int left = width, right = -1, top = premultiplied.height(), bottom = -1;
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void MixingOverlay::set(const QImage& picture, const NORMALIZEDRECT& destination)
{
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    destination_ = destination;
    visible_ = !picture_.isNull() && !visibleBox(picture_).isNull();
    cacheValid_ = false;
}

void MixingOverlay::drawExact(QPainter& painter, const QRectF& area) const
{
    if (!visible_)
        return;
    const NORMALIZEDRECT& dest = destination_;
    const qreal w = area.width();
    const qreal h = area.height();
    const QRectF target(area.x() + w * dest.left, area.y() + h * dest.top, w * (dest.right - dest.left),
                        h * (dest.bottom - dest.top));
    painter.drawImage(target, picture_);
}

void MixingOverlay::rebuildCache(QSize area, qreal pixelRatio)
{
    cacheArea_ = area;
    cacheRatio_ = pixelRatio;
    cacheValid_ = true;
    cache_ = QImage((QSizeF(area) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    cache_.setDevicePixelRatio(pixelRatio);
    cache_.fill(Qt::transparent);
    {
        QPainter painter(&cache_);
        drawExact(painter, QRectF(QPointF(0, 0), QSizeF(area)));
    }
    cacheBox_ = visibleBox(cache_);
}

void MixingOverlay::drawCached(QPainter& painter, const QRect& area)
{
    if (!visible_ || area.isEmpty())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!cacheValid_ || cacheArea_ != area.size() || cacheRatio_ != ratio)
        rebuildCache(area.size(), ratio);
    if (cacheBox_.isNull())
        return;
    const QRectF target(QPointF(area.topLeft()) + QPointF(cacheBox_.topLeft()) / ratio, QSizeF(cacheBox_.size()) / ratio);
    painter.drawImage(target, cache_, cacheBox_);
}

} // namespace media
