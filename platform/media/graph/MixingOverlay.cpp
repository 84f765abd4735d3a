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

QImage premultiplied(const QImage& picture)
{
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void MixingOverlay::set(const QImage& picture, const NORMALIZEDRECT& destination)
{
    const QImage keyed = premultiplied(picture);
    set(keyed, destination, keyed.isNull() ? QRect() : visibleBox(keyed));
}

void MixingOverlay::set(const QImage& picture, const NORMALIZEDRECT& destination, const QRect& visibleBox)
{
    // A cache that is the old picture itself is let go of, so that whoever made the picture
    // may write into it again.
    if (cacheIsPicture_) {
        cache_ = QImage();
        cacheIsPicture_ = false;
    }
    picture_ = premultiplied(picture);
    destination_ = destination;
    box_ = visibleBox;
    visible_ = !picture_.isNull() && !box_.isEmpty();
    cacheValid_ = false;
}

QRectF MixingOverlay::target(const QRectF& area) const
{
    const NORMALIZEDRECT& dest = destination_;
    const qreal w = area.width();
    const qreal h = area.height();
    return {area.x() + w * dest.left, area.y() + h * dest.top, w * (dest.right - dest.left), h * (dest.bottom - dest.top)};
}

void MixingOverlay::drawExact(QPainter& painter, const QRectF& area) const
{
    if (!visible_)
        return;
    painter.drawImage(target(area), picture_);
}

void MixingOverlay::rebuildCache(QSize area, qreal pixelRatio)
{
    cacheArea_ = area;
    cacheRatio_ = pixelRatio;
    cacheValid_ = true;
    const NORMALIZEDRECT& dest = destination_;
    if (pixelRatio == 1 && area == picture_.size() && dest.left == 0 && dest.top == 0 && dest.right == 1 &&
        dest.bottom == 1) {
        // Laid one to one over the whole area, the picture is its own cache.
        cache_ = picture_;
        cacheIsPicture_ = true;
        cacheBox_ = box_;
        return;
    }
    const QSize pixels = (QSizeF(area) * pixelRatio).toSize();
    if (cacheIsPicture_ || cache_.size() != pixels || !cache_.isDetached())
        cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cacheIsPicture_ = false;
    cache_.setDevicePixelRatio(pixelRatio);
    cache_.fill(Qt::transparent);
    const QRectF onArea = target(QRectF(QPointF(0, 0), QSizeF(area)));
    {
        QPainter painter(&cache_);
        painter.drawImage(onArea, picture_);
    }
    // The visible box as it lands in the cache, widened for the rounding of the scaling:
    // the pixels around it are transparent, so blending a few of them changes nothing.
    const qreal sx = onArea.width() / picture_.width();
    const qreal sy = onArea.height() / picture_.height();
    const QRectF landed = QRectF(onArea.x() + box_.x() * sx, onArea.y() + box_.y() * sy, box_.width() * sx,
                                 box_.height() * sy)
                              .normalized();
    const QRectF inPixels(landed.topLeft() * pixelRatio, landed.size() * pixelRatio);
    cacheBox_ = inPixels.toAlignedRect().adjusted(-2, -2, 2, 2) & cache_.rect();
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
