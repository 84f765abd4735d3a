/*
 * Paints the four-quadrant still card by filling each row with two flat BGR spans, whose colours
 * are looked up again for every row.
 */
#include "TestCard.h"

#include <algorithm>

namespace media::sim {
namespace {

void fillSpan(std::uint8_t* p, int count, Bgr colour)
{
    for (int i = 0; i < count; ++i, p += 3) {
        p[0] = colour.b;
        p[1] = colour.g;
        p[2] = colour.r;
    }
}

} // namespace

void paintTestCard(const BgrView& frame)
{
    const QSize format(frame.width, frame.height);
    const int split = frame.width / 2;
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* row = frame.row(y);
        fillSpan(row, split, testCardColour(testCardQuadrant(format, 0, y)));
        // Taking the remainder covers odd widths too: 5 columns split into 2 and 3.
        fillSpan(row + split * 3, frame.width - split, testCardColour(testCardQuadrant(format, split, y)));
        std::fill(row + frame.width * 3, row + frame.stride, std::uint8_t(0));
    }
}

} // namespace media::sim
