#include "platform/media/graph/FrameTurn.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Every pixel distinct, so a pixel put in the wrong place or a channel swapped shows.
QImage numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.scanLine(y);
        for (int i = 0; i < width * 3; ++i)
            row[i] = static_cast<std::uint8_t>((y * 131 + i * 7) % 251);
    }
    return image;
}

TEST(FrameTurn, MatchesMirroringAndTurningPixelByPixel)
{
    // Widths around the five-pixel steps of the fast path, and a real frame width.
    for (const int width : {1, 2, 5, 6, 7, 10, 11, 16, 17, 33, 1600}) {
        const QImage source = numbered(width, 3);
        for (const bool mirrored : {false, true})
            for (const bool upsideDown : {false, true}) {
                QImage turned(source.size(), QImage::Format_BGR888);
                media::copyTurned(source, turned, mirrored, upsideDown);
                const QImage expected = source.mirrored(mirrored, upsideDown);
                ASSERT_EQ(turned, expected) << "width " << width << " mirrored " << mirrored << " upside down "
                                            << upsideDown;
            }
    }
}

} // namespace
