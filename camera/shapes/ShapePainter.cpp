/*
 * Turns shape coordinates into integer canvas calls and keeps very large or distant shapes cheap.
 * A line is clipped only when an end lies beyond a margin around the bitmap. A circle whose radius
 * exceeds four times the bitmap's width plus height goes to arc(), which sends short chords back
 * through line(). Ellipses, rectangles and angle marks go straight to the canvas. The painter
 * holds the canvas by reference, so the canvas must outlive it.
 */
#include "ShapePainter.h"

#include "platform/ui/PixelMath.h"
#include "platform/ui/TCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cameraview {

namespace {

constexpr int kAngleFontSize = 12;

// Clips the segment to the box (Liang-Barsky); false when nothing of it is inside.
bool clip(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // One entry per side: left, right, top, bottom. The point at parameter t is within side i
    // while p[i] * t <= q[i].
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, so there is no crossing to divide for; the start point alone
        // tells whether the segment is outside.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters through the side and raises t0, a positive one leaves and lowers t1.
        // For x from -10 to 30 and left = 0, p = -40 and q = -10 give t0 = 0.25, which is x = 0.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The start is copied because x0 and y0 are overwritten before the new end is computed from
    // them.
    const double sx = x0;
    const double sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

} // namespace

ShapePainter::ShapePainter(TCanvas& canvas, QSize bitmapSize, std::function<void()> valueLabels)
    : canvas_(canvas), size_(bitmapSize), valueLabels_(std::move(valueLabels))
{
}

void ShapePainter::line(FloatPoint from, FloatPoint to) { line(from.x, from.y, to.x, to.y); }

void ShapePainter::line(double x0, double y0, double x1, double y1)
{
    // A line ending far outside is cut to a margin around the picture first, so that the
    // pixel walk stays short; lines that stay near the picture keep their exact pixels.
    const double margin = size_.width() + size_.height() + 16.0;
    // A 640 x 480 bitmap has a margin of 1136, so x may run from -1136 to 1776 unclipped.
    const double left = -margin;
    const double top = -margin;
    const double right = size_.width() + margin;
    const double bottom = size_.height() + margin;
    const auto inside = [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
    // clip() changes the four coordinates in place, and runs only if at least one end is outside.
    if (!(inside(x0, y0) && inside(x1, y1)) && !clip(x0, y0, x1, y1, left, top, right, bottom))
        return;
    canvas_.MoveTo(ui::saturatingInt(x0), ui::saturatingInt(y0));
    canvas_.LineTo(ui::saturatingInt(x1), ui::saturatingInt(y1));
}

void ShapePainter::circle(double centreX, double centreY, double radius)
{
    if (!std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(radius))
        return;
    // For 640 x 480 the limit is a radius of 4480. Passing it also guarantees arc() a radius above
    // 0 to divide by.
    if (radius > 4.0 * (size_.width() + size_.height())) {
        arc(centreX, centreY, radius);
        return;
    }
    canvas_.Ellipse(ui::saturatingInt(centreX - radius), ui::saturatingInt(centreY - radius),
                    ui::saturatingInt(centreX + radius), ui::saturatingInt(centreY + radius));
}

// The part of a circle much larger than the picture that can cross it: nearly straight, so
// short chords of a few pixels follow it exactly enough.
void ShapePainter::arc(double centreX, double centreY, double radius)
{
    const double midX = size_.width() / 2.0;
    const double midY = size_.height() / 2.0;
    // Radius of a circle around the whole picture plus 2 pixels: 402 for 640 x 480.
    const double halfDiagonal = std::hypot(size_.width(), size_.height()) / 2 + 2;
    const double distance = std::hypot(midX - centreX, midY - centreY);
    if (distance > radius + halfDiagonal || distance < radius - halfDiagonal)
        return;  // the picture lies wholly outside the circle, or wholly inside it
    const double towardPicture = std::atan2(midY - centreY, midX - centreX);
    // An arc length divided by the radius gives radians. At 640 x 480 this covers 808 pixels to
    // each side of the direction toward the picture.
    const double span = (2 * halfDiagonal + 4) / radius;
    // The whole arc divided into steps of about 4 pixels: 1616 / 4 = 404 chords. The count depends
    // on the picture and not on the radius, and the added constants keep it above 0.
    const int chords = static_cast<int>(std::ceil((4 * halfDiagonal + 8) / 4));
    const auto at = [&](int i) {
        const double angle = towardPicture - span + 2 * span * i / chords;
        return std::pair{centreX + radius * std::cos(angle), centreY + radius * std::sin(angle)};
    };
    // Each chord starts at the unrounded end of the one before, so the arc has no gaps.
    auto [x, y] = at(0);
    for (int i = 1; i <= chords; ++i) {
        const auto [nx, ny] = at(i);
        line(x, y, nx, ny);
        x = nx;
        y = ny;
    }
}

void ShapePainter::ellipse(FloatPoint corner, FloatPoint opposite)
{
    canvas_.Ellipse(ui::saturatingInt(corner.x), ui::saturatingInt(corner.y), ui::saturatingInt(opposite.x),
                    ui::saturatingInt(opposite.y));
}

void ShapePainter::rectangle(FloatPoint corner, FloatPoint opposite)
{
    canvas_.Rectangle(ui::saturatingInt(corner.x), ui::saturatingInt(corner.y), ui::saturatingInt(opposite.x),
                      ui::saturatingInt(opposite.y));
}

void ShapePainter::angleMark(FloatPoint centre)
{
    canvas_.Ellipse(ui::saturatingInt(centre.x - 2.0), ui::saturatingInt(centre.y - 2.0),
                    ui::saturatingInt(centre.x + 2.0), ui::saturatingInt(centre.y + 2.0));
}

void ShapePainter::angleLabel(QPoint at, const QString& text)
{
    // The font settings stay on the canvas after the call; bold is added to whatever style is
    // already set.
    canvas_.Font.Size = kAngleFontSize;
    canvas_.Font.Style |= fsBold;
    canvas_.Font.Color = MeasureInfoSettings.TextColor;
    canvas_.TextOut(at.x(), at.y(), text);
}

void ShapePainter::valueLabels()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (valueLabels_)
        valueLabels_();
}

} // namespace cameraview
