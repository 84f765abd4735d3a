// The picture editor's geometry: where a mouse point falls on the picture, how far the view
// scrolls, where a drag point, a pasted part or the view picture may go. Pure functions on
// plain values, so each rule can be checked in a table without a window. Each keeps the order
// of its bounds: where two bounds disagree the later one wins.
#pragma once

#include "app/ViewPicture.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace editor {

// The press and the release point of the last mouse action, in picture pixels, as given
// (not normalised: the end may lie left of or above the start).
struct EditRect {
    int StartX = 0;
    int StartY = 0;
    int EndX = 0;
    int EndY = 0;
};

// The bounds of the view picture's position during a pan or after a zoom step: its left runs
// from Right up to Left, its top from Bottom up to Top (Right and Bottom are the lower ones).
struct PositionRange {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const PositionRange&) const = default;
};

// Where the view picture lies: its control's bounds inside the panel (left and top zero or
// negative while it is larger than the panel: the scroll position), and the panel's size.
struct ViewGeometry {
    QRect image;
    QSize panel;
};

// The selected rectangle of a selection: from the smaller to the larger coordinate, right and
// bottom edges exclusive, so an unmoved click selects nothing.
QRect SelectedRect(const EditRect& rect);

// Where a paste first appears: the picture's left (top) edge when it is narrower (less tall)
// than the panel, else the left (top) edge of its visible part.
QPoint PasteOrigin(const ViewGeometry& view);

// A point of the view picture's control in picture pixels: the control's size over the
// picture's, truncated (an identity at 1:1).
QPoint ToPicture(QPoint point, QSize picture, QSize display);

// Where the view picture's control goes (its new left and top) when the pointer, at `pointer`
// in the control's pixels, reaches or passes an edge of the panel during a drag: the picture
// follows by half the overshoot and never leaves a gap at its own edges; a picture smaller than
// the panel is pushed against the edge the pointer crossed. Top before left, upper and left
// edges before lower and right, each test reading the position the one before left.
QPoint AutoScroll(const ViewGeometry& view, QPoint pointer);

// A drag or release point kept on the picture and in its visible part, bounds in this order:
// not before the picture's start, not past its end (one past the last pixel), not before the
// visible part, not past its end.
QPoint ClampPoint(QPoint point, const ViewGeometry& view);

// A line drawn with Shift held: vertical when it runs further down than across, else
// horizontal (a tie too).
QPoint ShiftConstrain(QPoint start, QPoint point);

// Where a pasted part of `paste`'s size goes while dragged from `start` to `point` (picture
// pixels): moved from the paste origin by the drag, then kept on the picture and in its visible
// part, the visible part winning, so a part larger than what shows ends flush with its bottom
// or right edge.
QPoint PastePosition(const ViewGeometry& view, QSize paste, QPoint start, QPoint point);

// The view picture's place when it has `size`: at the panel's top-left, centred in each
// direction where its size differs from the panel's (negative when larger).
QRect CentredInPanel(QSize size, QSize panel);

// The bounds of the view picture's left and top while panning, from a press: the picture may
// move until its edges meet the panel's. Narrower than the panel, it stays centred across;
// less tall, it stays centred down, and this later case sets the whole range, across too.
PositionRange PanRange(const ViewGeometry& view);

// The position a pan has reached: the press-time left and top moved by how far the pointer
// went (`startPoint` to `point`, both in panel pixels), across only while the picture is wider
// than the panel and down only while taller, then held in `range`.
QPoint PanPosition(const ViewGeometry& view, const PositionRange& range, QPoint imageStart, QPoint startPoint,
                   QPoint point);

// The bounds of the view picture's left and top after a zoom step in pan mode: as a pan's, but
// each direction centred independently where the picture is smaller than the panel.
PositionRange ZoomRange(const ViewGeometry& view);

// One Zoom In or Zoom Out step of the view picture. The divisor moves by 0.05, computed in
// double and kept as the view's float; the display is the fitted size over it, truncated.
struct ZoomStep {
    // The step was undone at a limit: the zoom button that asked is disabled.
    bool refused = false;
    TViewZoom zoom;
    QRect image;  // the control's bounds after the step (the old ones when refused)
    // Outside pan mode the step recentres the picture and the editor's tool becomes none.
    bool toolReleased = false;
    PositionRange range;  // pan mode only: the bounds the position was held in
};
// Refused once the display is more than five times the picture in both directions, or when
// the divisor would fall below half a step (pictures over four times their fitted size would
// otherwise reach a zero or negative divisor). In pan mode the point at the panel's centre
// stays in place, held in the ZoomRange; otherwise the picture is centred.
ZoomStep ZoomIn(const ViewGeometry& view, QSize picture, const TViewZoom& zoom, bool panMode);
// Refused once the display is below a fifth of the panel in both directions, or below 10
// pixels in either.
ZoomStep ZoomOut(const ViewGeometry& view, const TViewZoom& zoom, bool panMode);

// The smallest divisor Zoom In accepts: half a step above zero.
constexpr double MinimumZoomDivisor = 0.025;
constexpr double ZoomStepSize = 0.05;

} // namespace editor
