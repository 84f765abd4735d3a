/*
 * Works out mark geometry as plain segments and boxes without touching a canvas; only prepare and
 * draw do that. The shapes are all measured from one integer centre, so they line up with each
 * other. prepare has to come before draw, which strokes with whatever pen the canvas holds.
 */
#include "OverlayMarks.h"

#include "platform/ui/PixelMath.h"

namespace cameraview::marks {
namespace {

// Integer division: a view 641 wide has its centre at 320.
QPoint centre(QSize view) { return {view.width() / 2, view.height() / 2}; }

// A box around the centre from its width and height: the halves are exact, and each edge is
// truncated only after the sum, so an odd size keeps the box where the old drawing put it.
Box centredBox(QSize view, double width, double height, int inset)
{
    const QPoint c = centre(view);
    // The inset moves only left and top. In a 640-wide view, diameter 101 with inset 1 gives left
    // 270.5, cut to 270, and right 370.5, cut to 370.
    return {ui::saturatingInt(c.x() - width / 2 + inset), ui::saturatingInt(c.y() - height / 2 + inset),
            ui::saturatingInt(c.x() + width / 2), ui::saturatingInt(c.y() + height / 2)};
}

} // namespace

std::vector<Segment> cross(QSize view, int half)
{
    const QPoint c = centre(view);
    std::vector<Segment> arms{{{c.x() - half, c.y()}, {c.x() + half, c.y()}}};
    if (half <= view.height())
        arms.push_back({{c.x(), c.y() - half}, {c.x(), c.y() + half}});
    return arms;
}

std::vector<Segment> corners(QSize view, int half)
{
    const int cx = centre(view).x();
    const int cy = centre(view).y();
    const int s = half;
    // Half 100 gives 12 + 4 = 16; below 8 the length stays 4.
    const int m = s / 8 + 4;
    // Four horizontal strokes, then four vertical. With s = 40 opposite edges lie 79 pixels apart,
    // from -39 to +40.
    return {
        {{cx - s, cy - s + 1}, {cx - s + m, cy - s + 1}},
        {{cx - s, cy + s}, {cx - s + m, cy + s}},
        {{cx + s - m, cy - s + 1}, {cx + s, cy - s + 1}},
        {{cx + s - m, cy + s}, {cx + s, cy + s}},
        {{cx - s + 1, cy - s}, {cx - s + 1, cy - s + m}},
        {{cx + s, cy - s}, {cx + s, cy - s + m}},
        {{cx - s + 1, cy + s - m}, {cx - s + 1, cy + s}},
        {{cx + s, cy + s - m}, {cx + s, cy + s}},
    };
}

Box circle(QSize view, int diameter)
{
    return centredBox(view, diameter, diameter, 1);
}

Box rectangle(QSize view, int n, int shape)
{
    // Multiplied as double, so a large n cannot overflow int here.
    const double width = shape == 0 ? 3.0 * n : shape == 1 ? 4.0 * n : 0;
    const double height = shape == 0 || shape == 1 ? 3.0 * n : 0;
    return centredBox(view, width, height, 2);
}

Pen pen(int style)
{
    switch (style) {
    case 1: return {psSolid, 1};
    case 2: return {psDash, 1};
    case 3: return {psDot, 1};
    case 4: return {psDashDot, 1};
    case 5: return {psDashDotDot, 1};
    default: return {psSolid, 2};
    }
}

void prepare(TCanvas& canvas, int style, TColor colour)
{
    const Pen chosen = pen(style);
    // These settings stay on the canvas afterwards; nothing here restores them.
    canvas.Pen.Color = colour;
    canvas.Pen.Style = chosen.style;
    canvas.Pen.Width = chosen.width;
    canvas.Brush.Style = bsClear;
}

void draw(TCanvas& canvas, const std::vector<Segment>& segments)
{
    // Moving to each start keeps the strokes separate; an empty list draws nothing.
    for (const Segment& segment : segments) {
        canvas.MoveTo(segment.from.x(), segment.from.y());
        canvas.LineTo(segment.to.x(), segment.to.y());
    }
}

} // namespace cameraview::marks
