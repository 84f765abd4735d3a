// The text box's geometry: where its eight drag spots sit, which cursor a point of the box
// shows, which edges a press takes hold of, where a drag leaves the box and how far the box
// grows with its text. Pure functions on plain values, checked in tables without a window.
// Each keeps the order of its bounds: where two bounds disagree the later one wins.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <array>

namespace editor {

// What a drag of the box moves, as bits: the whole box, or one or two of its edges.
enum BoxDragBits { MoveBox = 1, LeftEdge = 2, RightEdge = 4, TopEdge = 8, BottomEdge = 16 };

// The top-left corners of the eight 4 x 4 spots around a box: 0, 2, 5, 7 inside the corners,
// 1, 3, 4, 6 at the middles of the left, top, bottom and right edges.
std::array<QPoint, 8> DragSpotPlaces(const QRect& box);

// The cursor a point of the box shows (x, y relative to the box): the diagonal ones in the
// corners, the straight ones on the edges (five pixels deep), the four-way one inside.
Qt::CursorShape BoxCursorAt(QPoint point, QSize box);

// The drag a left press starts, chosen from the cursor the box shows: the edges of its zone,
// the nearer ones told apart by the press point; the whole box elsewhere.
int BoxDragModeFor(Qt::CursorShape cursor, QPoint press);

// Where the box lies during a drag.
struct BoxDrag {
    int mode = 0;
    QPoint start;      // the press, relative to the box
    QRect startBounds; // the box at the press
};

// The box after a mouse move to pointer (relative to the box's current bounds). A moved box
// stays on the picture's visible part, the panel's edges winning; a dragged edge stops at the
// picture's and at the panel's edge.
QRect DraggedBox(const BoxDrag& drag, const QRect& box, QPoint pointer, const QRect& image, QSize panel);

// The box's size after its text changed: wide enough for the longest line at half a
// character height per character, tall enough for every line at the line pitch. fontHeight
// is the font's height in pixels, negative. The box never shrinks.
QSize GrownBoxSize(QSize box, const QStringList& lines, int fontHeight);

} // namespace editor
