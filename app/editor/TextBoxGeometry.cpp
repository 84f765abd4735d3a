/*
 * Carries a text box through a mouse drag and through typing. BoxCursorAt sorts a point into a
 * zone, BoxDragModeFor turns that cursor and the press into edge bits, and DraggedBox applies the
 * bits on each mouse move. The caller keeps the BoxDrag from the press and feeds each returned box
 * back in as the current one, because the pointer is measured from the box's current corner.
 * GrownBoxSize works apart from the drag, on the text alone.
 */
#include "app/editor/TextBoxGeometry.h"

#include "platform/ui/PixelMath.h"

#include <algorithm>
#include <cstdlib>

namespace editor {

namespace {

// How deep the edge zones reach into the box, and where a press counts as on the near side.
constexpr int EdgeZone = 5;
// Used with a strict comparison, so 0 to 5 count as near, the same pixels that EdgeZone takes in
// with its inclusive one.
constexpr int NearSide = 6;

// The left (top) edge dragged by delta: it stops at the picture's edge and the panel's, and
// the opposite edge stays where it was at the press.
void dragNearEdge(int& position, int& size, int delta, int startPosition, int startSize, int imageStart)
{
    // The pointer is relative to a box that moves with this edge, so delta is what remains since
    // the last move and is added to the current position.
    position = std::max(position + delta, imageStart);
    if (position <= 0)
        position = 0;
    // The far edge comes from the press-time values: a start of 100 with size 50 ends at 150, so a
    // position of 120 leaves 30.
    size = startSize + startPosition - position;
}

// The width (height) of a box whose right (bottom) edge was dragged: it stops at the picture's
// edge, then at the panel's.
int farEdgeSize(int position, int size, int imageStart, int imageSize, int panelSize)
{
    // With a picture of 400 starting at -20, its end is 380. A box at 300 with size 100 passes it
    // and gets 400 - 320 = 80; a panel of 350 then cuts that to 50.
    if (position + size >= imageStart + imageSize)
        size = imageSize - std::abs(position - imageStart);
    if (position + size >= panelSize)
        size = panelSize - position;
    return size;
}

} // namespace

std::array<QPoint, 8> DragSpotPlaces(const QRect& box)
{
    // A spot is 4 pixels wide, hence the 4 taken off at the far edges and the 2 at the middles: a
    // 100 x 40 box at the origin has its left middle spot at (0, 18) and its last one at (96, 36).
    const int l = box.left(), t = box.top(), w = box.width(), h = box.height();
    const int hw = w / 2, hh = h / 2;
    return {QPoint(l, t),          QPoint(l, t - 2 + hh),         QPoint(l, t + h - 4),
            QPoint(l - 2 + hw, t), QPoint(l - 2 + hw, t + h - 4), QPoint(l + w - 4, t),
            QPoint(l + w - 4, t - 2 + hh), QPoint(l + w - 4, t + h - 4)};
}

Qt::CursorShape BoxCursorAt(QPoint point, QSize box)
{
    const bool left = point.x() <= EdgeZone;
    const bool right = point.x() >= box.width() - EdgeZone;
    const bool top = point.y() <= EdgeZone;
    const bool bottom = point.y() >= box.height() - EdgeZone;
    // Corners come first, because a corner point also passes the plain edge tests below. In a 100
    // x 40 box, (97, 2) is both right and top.
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    return Qt::SizeAllCursor;
}

int BoxDragModeFor(Qt::CursorShape cursor, QPoint press)
{
    // For a diagonal cursor x alone settles both edges, since each diagonal joins one left corner
    // and one right corner.
    const bool nearLeft = press.x() < NearSide;
    switch (cursor) {
    case Qt::SizeHorCursor: return nearLeft ? LeftEdge : RightEdge;
    case Qt::SizeFDiagCursor: return nearLeft ? LeftEdge | TopEdge : RightEdge | BottomEdge;
    case Qt::SizeVerCursor: return press.y() < NearSide ? TopEdge : BottomEdge;
    case Qt::SizeBDiagCursor: return nearLeft ? LeftEdge | BottomEdge : RightEdge | TopEdge;
    default: return MoveBox;
    }
}

QRect DraggedBox(const BoxDrag& drag, const QRect& box, QPoint pointer, const QRect& image, QSize panel)
{
    int left = box.left(), top = box.top(), width = box.width(), height = box.height();
    const int dx = pointer.x() - drag.start.x();
    const int dy = pointer.y() - drag.start.y();
    const QRect& start = drag.startBounds;
    const int imageRight = image.left() + image.width();
    const int imageBottom = image.top() + image.height();

    if (drag.mode == MoveBox) {
        left += dx;
        top += dy;
        // The picture's bounds come before the panel's, so that the panel has the last word when
        // the picture reaches beyond it.
        top = std::max(top, image.top());
        left = std::max(left, image.left());
        if (top + height >= imageBottom)
            top = imageBottom - height;
        if (left + width >= imageRight)
            left = imageRight - width;
        if (top <= 0)
            top = 0;
        if (left <= 0)
            left = 0;
        if (top + height >= panel.height())
            top = panel.height() - height;
        if (left + width >= panel.width())
            left = panel.width() - width;
        return QRect(left, top, width, height);
    }
    // The bits are tested one by one, so a corner drag runs one horizontal and one vertical case.
    if (drag.mode & LeftEdge)
        dragNearEdge(left, width, dx, start.left(), start.width(), image.left());
    // The box's left stays put here, so the pointer's offset gives the whole width: a press at 98
    // in a box 100 wide, now at 120, gives 122.
    if (drag.mode & RightEdge)
        width = farEdgeSize(left, pointer.x() + start.width() - drag.start.x(), image.left(), image.width(),
                            panel.width());
    if (drag.mode & TopEdge)
        dragNearEdge(top, height, dy, start.top(), start.height(), image.top());
    if (drag.mode & BottomEdge)
        height = farEdgeSize(top, pointer.y() + start.height() - drag.start.y(), image.top(), image.height(),
                             panel.height());
    return QRect(left, top, width, height);
}

QSize GrownBoxSize(QSize box, const QStringList& lines, int fontHeight)
{
    int width = box.width(), height = box.height();
    for (const QString& line : lines) {
        // Half a character height per character: a rough width that needs no font metrics.
        const double wanted = ((-fontHeight) - 0.5) * 0.5 * line.size();
        // With fontHeight -16, ten characters want 15.5 * 0.5 * 10 = 77.5, stored as 77. A later,
        // longer line can widen the box again.
        if (width < wanted)
            width = ui::saturatingInt(wanted);
    }
    // The height is negative, so subtracting it adds: -16 gives a pitch of 20, and three lines
    // want 60. The product is 64-bit and capped before it goes back to int.
    const long long pitch = 4 - fontHeight;
    const long long wantedHeight = pitch * lines.size();
    if (wantedHeight >= height)
        height = int(std::min<long long>(wantedHeight, 2147483647));
    return QSize(width, height);
}

} // namespace editor
