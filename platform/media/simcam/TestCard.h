#pragma once

#include "BgrFrame.h"

#include <QSize>

#include <array>
#include <cstdint>

namespace media::sim {

// The still test card (pattern=card): four flat quadrants, for tests that compare pixels
// exactly. For a frame of width w and height h, column x and row y belong to
//
//   x <  w/2, y <  h/2   top-left      red      B,G,R =  40,  50, 200
//   x >= w/2, y <  h/2   top-right     green    B,G,R =  60, 180,  50
//   x <  w/2, y >= h/2   bottom-left   blue     B,G,R = 190,  80,  40
//   x >= w/2, y >= h/2   bottom-right  yellow   B,G,R =  50, 190, 210
//
// (w/2 and h/2 in integer division; the formats are even, so the halves are equal.)
// No level is 0 or 255, so that every control visibly moves every quadrant instead of
// clipping. With every control at its default each frame is exactly this card.
struct Bgr {
    std::uint8_t b, g, r;
    bool operator==(const Bgr&) const = default;
};

enum class Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };

constexpr Bgr testCardColour(Quadrant quadrant)
{
    switch (quadrant) {
    case Quadrant::TopLeft: return {40, 50, 200};
    case Quadrant::TopRight: return {60, 180, 50};
    case Quadrant::BottomLeft: return {190, 80, 40};
    case Quadrant::BottomRight: return {50, 190, 210};
    }
    return {0, 0, 0};
}

constexpr Quadrant testCardQuadrant(QSize format, int x, int y)
{
    const bool right = x >= format.width() / 2;
    const bool bottom = y >= format.height() / 2;
    return bottom ? (right ? Quadrant::BottomRight : Quadrant::BottomLeft)
                  : (right ? Quadrant::TopRight : Quadrant::TopLeft);
}

// Paints the card over the whole frame.
void paintTestCard(const BgrView& frame);

} // namespace media::sim
