#pragma once

#include "platform/ui/TCanvas.h"

#include <QPoint>
#include <QSize>

#include <vector>

// The cross-hair marks laid over the live video, centred on the view. Their geometry is a
// function of the view's size and the mark's size alone; boxes are as the canvas takes them
// (right and bottom not painted) and lines end short of their end point.
namespace cameraview::marks {

struct Segment {
    QPoint from;
    QPoint to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// The horizontal arm, and the vertical one only while `half` is at most the view's height.
std::vector<Segment> cross(QSize view, int half);
// The eight corner marks of the square of half-side `half`, each half / 8 + 4 long.
std::vector<Segment> corners(QSize view, int half);
// The box of the circle of that diameter.
Box circle(QSize view, int diameter);
// The box of a square (shape 0, 3n a side) or a 4:3 rectangle (shape 1, 4n by 3n); any other
// shape gives a box of no size at the centre.
Box rectangle(QSize view, int n, int shape);

// The pen of a mark style: 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, all 1 px;
// 0 and any other code solid and 2 px wide.
struct Pen {
    TPenStyle style = psSolid;
    int width = 2;
    friend bool operator==(const Pen&, const Pen&) = default;
};
Pen pen(int style);

// Sets the canvas up for a mark of that style and colour: its pen, and a clear brush so
// boxes are outlines only.
void prepare(TCanvas& canvas, int style, TColor colour);
void draw(TCanvas& canvas, const std::vector<Segment>& segments);

} // namespace cameraview::marks
