#pragma once

#include "DirectShowTypes.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace media {

// The mixing bitmap laid over the video: a keyed, alpha-weighted picture (premultiplied
// ARGB; a keyed-out pixel is fully transparent) and where it goes in normalised video
// coordinates. Painting the live view blends a view-sized copy made once per size or
// picture (the picture itself where it lies one to one over the whole view), and only over
// the box its visible pixels cover; a picture keyed out everywhere costs nothing per frame.
class MixingOverlay {
public:
    void set(const QImage& picture, const NORMALIZEDRECT& destination);
    // With the box the picture's visible pixels cover, known to the caller.
    void set(const QImage& picture, const NORMALIZEDRECT& destination, const QRect& visibleBox);

    // Over a picture at any size, drawn afresh: what a snapshot of the rendered frame takes.
    void drawExact(QPainter& painter, const QRectF& area) const;
    // Over the live view's video area, from the cached copy.
    void drawCached(QPainter& painter, const QRect& area);

private:
    QRectF target(const QRectF& area) const;
    void rebuildCache(QSize area, qreal pixelRatio);

    QImage picture_;
    NORMALIZEDRECT destination_;
    QRect box_;            // where the picture has visible pixels
    bool visible_ = false; // some pixel of the picture is not keyed out

    QImage cache_;        // the picture as it lies over a video area of cacheArea_
    QSize cacheArea_;
    qreal cacheRatio_ = 0;
    QRect cacheBox_;      // where the cache has visible pixels, in its own pixels
    bool cacheValid_ = false;
    bool cacheIsPicture_ = false; // cache_ shares picture_'s pixels
};

} // namespace media
