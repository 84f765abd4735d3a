// The picture editor's geometry: where a mouse point falls on the picture, how far the view
// scrolls, where a drag point, a pasted part or the view picture may go. Pure functions on
// plain values, so each rule can be checked in a table without a window. Each keeps the order
// of its bounds: where two bounds disagree the later one wins.
#pragma once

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

} // namespace editor
