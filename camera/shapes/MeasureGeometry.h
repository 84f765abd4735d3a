#pragma once

#include "camera/DrawState.h"

#include <QPoint>
#include <QString>

#include <optional>

// The geometry of the measurement shapes, shared by the rubber band, the release and the
// redraw of stored items: no drawing here, so every rule can be checked without a display.
namespace cameraview::geometry {

FloatPoint operator+(FloatPoint a, FloatPoint b);
FloatPoint operator-(FloatPoint a, FloatPoint b);
FloatPoint operator*(FloatPoint a, double k);

// Both truncated differences are 0: the pointer has not left the start pixel.
bool samePixel(FloatPoint a, FloatPoint b);

// A line end held horizontal or vertical: vertical when the pointer is further off in y,
// horizontal otherwise (a tie stays horizontal). axis 1 keeps y, 2 keeps x, 0 frees both.
FloatPoint constrainToAxis(FloatPoint start, FloatPoint end, int axis);
FloatPoint constrainToNearerAxis(FloatPoint start, FloatPoint end);

// The square's opposite corner: the larger extent decides the side, the pointer's side of
// the start each sign (no difference at all counts as negative).
FloatPoint squareCorner(FloatPoint start, FloatPoint pointer);

// A circle on the diameter start..end, as the two-point circle and the three-point circle's
// labels measure it.
struct DiameterCircle {
    FloatPoint centre;
    double halfX = 0;   // centre + (halfX, halfY) is the diameter's end
    double halfY = 0;
    double radius = 0;
};
DiameterCircle diameterCircle(FloatPoint start, FloatPoint end);

// Centre in double precision: a circle through nearly collinear points has its centre far
// outside the picture, where a float would miss the points by many pixels.
struct Circle {
    double x = 0;
    double y = 0;
    double radius = 0;
    FloatPoint centre() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};
// The circle through three points; none when they lie on one line.
std::optional<Circle> circleThroughThreePoints(FloatPoint p3, FloatPoint p4, FloatPoint third);

// The three angle items: A and B the first leg (B the vertex of types 6 and 9), S and E the
// second line's start and end.
struct AngleLegs {
    FloatPoint a, b, s, e;
};
// The legs of the working item with the second line ending at `end`.
AngleLegs angleLegs(const DrawItemData& item, FloatPoint end);
// Degrees: type 6 0..180, type 7 the acute angle 0..90, type 9 the fillet, 180 minus the
// three-point angle.
float angleDegrees(int drawType, const AngleLegs& legs);
// The fillet's second line runs through B both ways; Q is its far end.
FloatPoint filletFarEnd(const AngleLegs& legs);
// Centre of the small circle that marks the angle.
FloatPoint angleMark(int drawType, const AngleLegs& legs);
QPoint angleLabelPosition(int drawType, const AngleLegs& legs);
// "θ=45.3°": a tenth at most, halves to even, no trailing zeros, the locale's decimal separator.
QString angleText(float degrees);

} // namespace cameraview::geometry
