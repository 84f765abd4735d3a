/*
 * Checks that two ways of drawing one overlay picture over a video frame agree. Each case sets a
 * picture with its normalized destination, then draws it into a given area of a plain-coloured
 * frame. The result of drawExact is the reference, and drawCached must match it pixel for pixel,
 * on the first call and on the repeat. Pictures with nothing to show must leave the frame
 * unchanged by both.
 */
#include "platform/media/graph/MixingOverlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QImage videoOfSize(QSize size)
{
    QImage video(size, QImage::Format_RGB32);
    video.fill(qRgb(40, 90, 140));
    return video;
}

// Scans row by row and returns the first mismatch with both pixels in hex, or an empty string when
// none differs. Only a's size bounds the scan, so b must be at least as large.
std::string firstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("%1,%2: %3 against %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return {};
}

// A keyed picture (transparent where keyed out) with an opaque and a half-weighted block
// away from its corners.
QImage blocks()
{
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 10; y < 20; ++y)
        for (int x = 12; x < 22; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 255, 255));
    // setPixel stores premultiplied values as given, so no colour channel may exceed the alpha: 64
    // against 128 here.
    for (int y = 22; y < 26; ++y)
        for (int x = 30; x < 36; ++x)
            picture.setPixel(x, y, qRgba(0, 64, 0, 128));
    return picture;
}

TEST(MixingOverlay, TheCachedViewLaysThePictureWhereTheExactDrawingDoes)
{
    const struct {
        const char* name;
        // Left, top, right and bottom as fractions of the area: the second case spans x 200 to 375
        // and y 75 to 225.
        NORMALIZEDRECT destination;
        QRect area; // in a 400 x 300 view
    } cases[] = {
        {"whole area", {0, 0, 1, 1}, QRect(0, 0, 400, 300)},
        {"a corner of a framed area", {0.5f, 0.25f, 1, 0.75f}, QRect(25, 0, 350, 300)},
        {"an area of the picture's own size", {0, 0, 1, 1}, QRect(30, 20, 40, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        media::MixingOverlay overlay;
        overlay.set(blocks(), c.destination);
        QImage exact = videoOfSize({400, 300});
        {
            QPainter painter(&exact);
            overlay.drawExact(painter, c.area);
        }
        // Without this, two drawings that both painted nothing would compare equal.
        EXPECT_NE(exact, videoOfSize({400, 300})) << "the blocks show";
        // Each frame paints the video anew; the second frame's overlay comes from the cache
        // the first one made.
        for (int frame = 0; frame < 2; ++frame) {
            QImage cached = videoOfSize({400, 300});
            QPainter painter(&cached);
            overlay.drawCached(painter, c.area);
            painter.end();
            EXPECT_EQ(firstDifference(cached, exact), "") << "frame " << frame;
        }
    }
}

TEST(MixingOverlay, APictureKeyedOutEverywhereOrNoneLeavesTheVideoAlone)
{
    QImage keyedOut(40, 30, QImage::Format_ARGB32_Premultiplied);
    keyedOut.fill(Qt::transparent);
    for (const QImage& picture : {keyedOut, QImage()}) {
        media::MixingOverlay overlay;
        overlay.set(picture, {0, 0, 1, 1});
        QImage video = videoOfSize({400, 300});
        QPainter painter(&video);
        overlay.drawCached(painter, video.rect());
        overlay.drawExact(painter, video.rect());
        painter.end();
        EXPECT_EQ(video, videoOfSize({400, 300}));
    }
}

} // namespace
