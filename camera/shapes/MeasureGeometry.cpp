/*
 * Works out where a measurement shape ends and which circle, angle, mark and label position belong
 * to it. Points come in as floats, the arithmetic runs in double, and a FloatPoint result narrows
 * to float only on return. For angles, angleLegs first sorts the item's points into two legs, and
 * the degrees, the mark and the label position are then all computed from those legs. The fillet
 * cases also mirror the second leg through the vertex with filletFarEnd.
 */
#include "MeasureGeometry.h"

#include "platform/ui/PixelMath.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cameraview::geometry {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

FloatPoint point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

double length(FloatPoint v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y); }

} // namespace

FloatPoint operator+(FloatPoint a, FloatPoint b) { return point(double(a.x) + b.x, double(a.y) + b.y); }
FloatPoint operator-(FloatPoint a, FloatPoint b) { return point(double(a.x) - b.x, double(a.y) - b.y); }
FloatPoint operator*(FloatPoint a, double k) { return point(a.x * k, a.y * k); }

// The difference is truncated, not the two points: 10.9 and 11.1 count as the same pixel although
// they truncate to 10 and 11.
bool samePixel(FloatPoint a, FloatPoint b)
{
    return ui::saturatingInt(double(a.x) - b.x) == 0 && ui::saturatingInt(double(a.y) - b.y) == 0;
}

FloatPoint constrainToAxis(FloatPoint start, FloatPoint end, int axis)
{
    if (axis == 1)
        end.y = start.y;
    else if (axis == 2)
        end.x = start.x;
    return end;
}

FloatPoint constrainToNearerAxis(FloatPoint start, FloatPoint end)
{
    // Whole pixels are compared, so offsets of 5.2 and 5.9 tie and the line stays horizontal.
    const int dx = std::abs(ui::saturatingInt(double(start.x) - end.x));
    const int dy = std::abs(ui::saturatingInt(double(start.y) - end.y));
    return constrainToAxis(start, end, dx < dy ? 2 : 1);
}

FloatPoint squareCorner(FloatPoint start, FloatPoint pointer)
{
    const double dx = double(pointer.x) - start.x;
    const double dy = double(pointer.y) - start.y;
    // Truncated extents choose the axis, but the side keeps its fraction. From (10,10) to (40,-10)
    // the extents are 30 and -20, so the side is 30 and the corner (40,-20).
    const double side = std::abs(ui::saturatingInt(dx)) > std::abs(ui::saturatingInt(dy)) ? std::abs(dx) : std::abs(dy);
    return point(start.x + (dx > 0 ? side : -side), start.y + (dy > 0 ? side : -side));
}

DiameterCircle diameterCircle(FloatPoint start, FloatPoint end)
{
    const double dx = double(end.x) - start.x;
    const double dy = double(end.y) - start.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double a = std::atan2(dy, dx);
    DiameterCircle circle;
    // Half the diameter as a vector from centre to end: (0,0) to (6,8) gives d = 10, half (3,4),
    // centre (3,4) and radius 5. Equal points give a radius of 0.
    circle.halfX = std::cos(a) * d / 2;
    circle.halfY = std::sin(a) * d / 2;
    circle.centre = point(start.x + circle.halfX, start.y + circle.halfY);
    circle.radius = std::sqrt(circle.halfX * circle.halfX + circle.halfY * circle.halfY);
    return circle;
}

std::optional<Circle> circleThroughThreePoints(FloatPoint p3, FloatPoint p4, FloatPoint third)
{
    const double a1 = double(p4.x) - p3.x;
    const double b1 = double(p4.y) - p3.y;
    // Each a, b, c triple is a perpendicular bisector, a*x + b*y + c = 0, the points equally far
    // from p4 and one other point. The centre is where both bisectors meet: (0,0), (4,0) and (0,4)
    // give a divisor of 16 and the centre (2,2).
    const double c1 = (double(p3.y) * p3.y - double(p4.y) * p4.y + double(p3.x) * p3.x - double(p4.x) * p4.x) / 2;
    const double a2 = double(p4.x) - third.x;
    const double b2 = double(p4.y) - third.y;
    const double c2
        = (double(third.y) * third.y - double(p4.y) * p4.y + double(third.x) * third.x - double(p4.x) * p4.x) / 2;
    const double divisor = b1 * a2 - a1 * b2;
    // Two equal points also end here. Points just off one line pass and give a huge radius.
    if (divisor == 0)
        return std::nullopt;
    Circle circle;
    circle.x = (c1 * b2 - b1 * c2) / divisor;
    circle.y = (a1 * c2 - c1 * a2) / divisor;
    circle.radius = std::hypot(circle.x - p3.x, circle.y - p3.y);
    return circle;
}

AngleLegs angleLegs(const DrawItemData& item, FloatPoint end)
{
    // Only the four-point angle has a separate start for its second line, kept in p1; the others
    // start it at the vertex p4.
    const bool fromVertex = item.DrawType != dtAngleFourPoints;
    return {item.p3, item.p4, fromVertex ? item.p4 : item.p1, end};
}

float angleDegrees(int drawType, const AngleLegs& legs)
{
    const FloatPoint first = legs.a - legs.b;
    const FloatPoint second = legs.e - legs.s;
    const double dot = double(first.x) * second.x + double(first.y) * second.y;
    // A leg of no length makes this 0/0; the NaN becomes 1 below, so the angle reads 0, or 180 for
    // a fillet.
    double q = dot / (length(first) * length(second));
    // Rounding can push the quotient of two parallel legs just past 1, where acos has no value.
    q = std::isnan(q) ? 1.0 : std::clamp(q, -1.0, 1.0);
    // Dropping the sign folds an obtuse angle to its acute partner: 120 degrees has cosine -0.5,
    // and 0.5 gives 60.
    if (drawType == dtAngleFourPoints)
        q = std::abs(q);
    const double degrees = std::acos(q) * kDegreesPerRadian;
    return static_cast<float>(drawType == dtFilletThreePoints ? 180 - degrees : degrees);
}

// Mirrors E through B: B (10,10) and E (14,13) give (6,7).
FloatPoint filletFarEnd(const AngleLegs& legs) { return legs.b * 2 - legs.e; }

FloatPoint angleMark(int drawType, const AngleLegs& legs)
{
    // The mark lies midway between a point on each line. With A (8,0), B (0,0) and E (0,8) the
    // quarter points are (2,0) and (0,2), the mark (1,1).
    const FloatPoint onFirst = legs.b + (legs.a - legs.b) * 0.25;
    FloatPoint onSecond;
    if (drawType == dtAngleFourPoints)
        onSecond = legs.s + (legs.e - legs.s) * 0.75;
    else if (drawType == dtFilletThreePoints)
        onSecond = legs.b + (filletFarEnd(legs) - legs.b) * 0.25;
    else
        onSecond = legs.b + (legs.e - legs.b) * 0.25;
    return (onFirst + onSecond) * 0.5;
}

QPoint angleLabelPosition(int drawType, const AngleLegs& legs)
{
    const FloatPoint third = drawType == dtFilletThreePoints ? filletFarEnd(legs) : legs.e;
    // Centroid of the triangle A, B and third point, moved 4 pixels along both axes.
    const double x = (double(legs.a.x) + legs.b.x + third.x) / 3 + 4;
    const double y = (double(legs.a.y) + legs.b.y + third.y) / 3 + 4;
    return {ui::saturatingInt(x), ui::saturatingInt(y)};
}

QString angleText(float degrees)
{
    // The product can miss the decimal value slightly, as 3 * 0.1 does; printing 15 significant
    // digits hides that and gives 0.3.
    const double tenths = std::nearbyint(double(degrees) / 0.1) * 0.1;
    char digits[32];
    // to_chars writes a point in every locale and no terminating null, hence the explicit length
    // and the replacement below.
    const auto end = std::to_chars(digits, digits + sizeof digits, tenths, std::chars_format::general, 15).ptr;
    QString number = QString::fromLatin1(digits, end - digits);
    number.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral("\u03B8=") + number + QStringLiteral("\u00B0");
}

} // namespace cameraview::geometry
