/*
 * Turns mouse positions, picture sizes and zoom steps into the new place of the view picture or of
 * something drawn on it. A result depends on the arguments alone, so the caller keeps the
 * press-time values and the range between calls. For a pan, PanRange gives the bounds and
 * PanPosition then applies them to each pointer position. ZoomIn and ZoomOut step the divisor,
 * test the limits, and end in applyZoom or refusedZoom. PasteOrigin gives the point from which
 * PastePosition measures a drag.
 */
#include "app/editor/EditorGeometry.h"

#include "platform/ui/PixelMath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace editor {

QRect SelectedRect(const EditRect& rect)
{
    // The corners may come in either order: StartX 10 and EndX 4 give left 4 and width 6. Equal
    // coordinates give width 0.
    const int left = std::min(rect.StartX, rect.EndX);
    const int top = std::min(rect.StartY, rect.EndY);
    return QRect(left, top, std::abs(rect.EndX - rect.StartX), std::abs(rect.EndY - rect.StartY));
}

QPoint PasteOrigin(const ViewGeometry& view)
{
    // A negative left is the scroll distance, so its negation is the first visible column:
    // image.left() of -100 gives 100. A picture narrower than the panel has a positive left when
    // centred, and negating that would start the paste off the picture.
    const int x = view.image.width() < view.panel.width() ? 0 : -view.image.left();
    const int y = view.image.height() < view.panel.height() ? 0 : -view.image.top();
    return QPoint(x, y);
}

QPoint ToPicture(QPoint point, QSize picture, QSize display)
{
    // An empty display would make the ratios below divide by zero, so it maps each point to the
    // origin.
    if (display.width() <= 0 || display.height() <= 0)
        return QPoint(0, 0);
    // The ratio first, as a double, then the product truncated toward zero.
    const double sx = double(picture.width()) / display.width();
    const double sy = double(picture.height()) / display.height();
    return QPoint(ui::saturatingInt(sx * point.x()), ui::saturatingInt(sy * point.y()));
}

QPoint AutoScroll(const ViewGeometry& view, QPoint pointer)
{
    const int x = pointer.x();
    const int y = pointer.y();
    const int panelWidth = view.panel.width();
    const int panelHeight = view.panel.height();
    int left = view.image.left();
    int top = view.image.top();
    // Integer division truncates toward zero, as the half overshoot must.
    if (y <= -top) {
        // With top at -100 the visible part starts at 100. A pointer at y 80 gives (-100 + 80) / 2
        // = -10, so top becomes -90 and ten more rows show. The check for zero stops the picture's
        // upper edge from coming below the panel's.
        top -= (top + y) / 2;
        if (top >= 0)
            top = 0;
    }
    if (x <= -left) {
        left -= (left + x) / 2;
        if (left >= 0)
            left = 0;
    }
    if (y >= panelHeight - top) {
        // This reads the top that the upper test may have just changed. In a panel 300 high with
        // top at -100, the visible part ends at 400; y 420 overshoots by 20 and moves top to -110.
        // The limit below keeps the picture's lower edge from rising above the panel's.
        top -= (y - (panelHeight - top)) / 2;
        if (top + view.image.height() <= panelHeight)
            top = panelHeight - view.image.height();
    }
    if (x >= panelWidth - left) {
        left -= (x - (panelWidth - left)) / 2;
        if (left + view.image.width() <= panelWidth)
            left = panelWidth - view.image.width();
    }
    return QPoint(left, top);
}

namespace {

// The clamp of one coordinate: the picture's extent, then its visible part.
int clampCoordinate(int value, int imageStart, int imageSize, int panelSize)
{
    value = std::max(value, 0);
    value = std::min(value, imageSize);
    // For a picture of 1000 starting at -100 in a panel of 300, the visible part runs from 100 to
    // 400: 50 becomes 100 and 450 becomes 400. For a picture of 200 centred at 50, these two
    // bounds are -50 and 250, so the picture's own 0 to 200 decides.
    value = std::max(value, -imageStart);
    value = std::min(value, panelSize - imageStart);
    return value;
}

} // namespace

QPoint ClampPoint(QPoint point, const ViewGeometry& view)
{
    // The two coordinates do not meet, so each runs its four bounds in order on its own.
    return QPoint(clampCoordinate(point.x(), view.image.left(), view.image.width(), view.panel.width()),
                  clampCoordinate(point.y(), view.image.top(), view.image.height(), view.panel.height()));
}

QPoint ShiftConstrain(QPoint start, QPoint point)
{
    // From (10, 10) to (14, 30) the line runs 4 across and 20 down, so x is held and the end
    // becomes (10, 30).
    if (std::abs(start.x() - point.x()) < std::abs(start.y() - point.y()))
        return QPoint(start.x(), point.y());
    return QPoint(point.x(), start.y());
}

QPoint PastePosition(const ViewGeometry& view, QSize paste, QPoint start, QPoint point)
{
    const QPoint origin = PasteOrigin(view);
    // The clamp of a point, with the far bounds brought in by the part's size.
    auto bound = [](int value, int imageStart, int imageSize, int panelSize, int pasteSize) {
        value = std::max(value, 0);
        // The value is the part's near edge, so its size comes off each far bound. A part of 80 on
        // a picture of 1000 may start no later than 920; with the picture at -100 in a panel of
        // 300, the visible part lowers that to 320.
        value = std::min(value, imageSize - pasteSize);
        value = std::max(value, -imageStart);
        value = std::min(value, panelSize - imageStart - pasteSize);
        return value;
    };
    return QPoint(bound(origin.x() + point.x() - start.x(), view.image.left(), view.image.width(),
                        view.panel.width(), paste.width()),
                  bound(origin.y() + point.y() - start.y(), view.image.top(), view.image.height(),
                        view.panel.height(), paste.height()));
}

QRect CentredInPanel(QSize size, QSize panel)
{
    // Half the difference truncates toward zero: a panel of 300 and a size of 401 give -50, not
    // -51.
    const int left = size.width() != panel.width() ? (panel.width() - size.width()) / 2 : 0;
    const int top = size.height() != panel.height() ? (panel.height() - size.height()) / 2 : 0;
    return QRect(QPoint(left, top), size);
}

PositionRange PanRange(const ViewGeometry& view)
{
    // The differences are negative for a picture larger than the panel: 800 in 300 gives -500, so
    // left may run from -500 to 0, where the opposite edges meet.
    const int dW = view.panel.width() - view.image.width();
    const int dH = view.panel.height() - view.image.height();
    PositionRange range{0, 0, dW, dH};
    if (view.image.width() < view.panel.width())
        range = {dW / 2, 0, dW / 2, dH};
    if (view.image.height() < view.panel.height())
        range = {0, dH / 2, dW, dH / 2};
    return range;
}

QPoint PanPosition(const ViewGeometry& view, const PositionRange& range, QPoint imageStart, QPoint startPoint,
                   QPoint point)
{
    int left = view.image.left();
    int top = view.image.top();
    // The pointer moves the picture only while its current left is within the range; from outside,
    // the two bounds below just bring it back. The new left is counted from the press, so rounding
    // or clamping in earlier moves does not add up: a start of -100 with the pointer going from 50
    // to 80 gives -70.
    if (view.image.width() > view.panel.width() && range.Right <= left && left <= range.Left)
        left = imageStart.x() + point.x() - startPoint.x();
    left = std::min(left, range.Left);
    left = std::max(left, range.Right);
    if (view.image.height() > view.panel.height() && range.Bottom <= top && top <= range.Top)
        top = imageStart.y() + point.y() - startPoint.y();
    top = std::min(top, range.Top);
    top = std::max(top, range.Bottom);
    return QPoint(left, top);
}

PositionRange ZoomRange(const ViewGeometry& view)
{
    const int dW = view.panel.width() - view.image.width();
    const int dH = view.panel.height() - view.image.height();
    PositionRange range{0, 0, dW, dH};
    // Equal bounds pin the direction: 200 in a panel of 300 gives 50 for both, and the other
    // direction keeps its own range.
    if (view.image.width() < view.panel.width())
        range.Left = range.Right = dW / 2;
    if (view.image.height() < view.panel.height())
        range.Top = range.Bottom = dH / 2;
    return range;
}

namespace {

// The divisor moved by a step: the arithmetic in double, the result kept as the view's float.
float stepped(float divisor, double step) { return float(double(divisor) + step); }

// The display for an accepted divisor, placed as the step's mode asks.
ZoomStep applyZoom(const ViewGeometry& view, const TViewZoom& zoom, float divisor, bool panMode)
{
    ZoomStep step;
    step.zoom = zoom;
    step.zoom.ZoomDivisor = divisor;
    // A smaller divisor means a larger display: a fitted width of 400 over 0.5 gives 800. The
    // divisor must be above zero, which ZoomIn checks before it calls here.
    const int width = ui::saturatingInt(double(zoom.FittedWidth) / divisor);
    const int height = ui::saturatingInt(double(zoom.FittedHeight) / divisor);
    if (!panMode) {
        step.image = CentredInPanel(QSize(width, height), view.panel);
        step.toolReleased = true;
        return step;
    }
    // The point under the panel's centre keeps its place on the picture.
    const int cx = view.panel.width() / 2;
    const int cy = view.panel.height() / 2;
    // The distance from the panel's centre to the picture's left edge, as a fraction of the old
    // width. With a panel of 300, left -100 and width 500 this is -250 / 500 = -0.5; at a new
    // width of 600, left becomes -300 + 150 = -150, and the picture's middle is still at the
    // centre.
    const float fx = float(view.image.left() - cx) / float(view.image.width());
    const float fy = float(view.image.top() - cy) / float(view.image.height());
    int left = ui::saturatingInt(float(width) * fx + float(cx));
    int top = ui::saturatingInt(float(height) * fy + float(cy));
    // The range must come from the new size, because the old one would allow gaps or cut off the
    // travel. ZoomRange reads sizes alone, so the unclamped left and top do no harm here.
    step.range = ZoomRange({QRect(left, top, width, height), view.panel});
    left = std::min(left, step.range.Left);
    left = std::max(left, step.range.Right);
    top = std::min(top, step.range.Top);
    top = std::max(top, step.range.Bottom);
    step.image = QRect(left, top, width, height);
    return step;
}

// Takes the divisor after the step and moves it back by `undo`, the opposite step. Since the float
// is rounded twice, it can differ in its last bits from the one in `zoom`.
ZoomStep refusedZoom(const ViewGeometry& view, const TViewZoom& zoom, float divisor, double undo)
{
    ZoomStep step;
    step.refused = true;
    step.zoom = zoom;
    step.zoom.ZoomDivisor = stepped(divisor, undo);
    step.image = view.image;
    return step;
}

} // namespace

ZoomStep ZoomIn(const ViewGeometry& view, QSize picture, const TViewZoom& zoom, bool panMode)
{
    const float divisor = stepped(zoom.ZoomDivisor, -ZoomStepSize);
    // The products are 64-bit so that a wide picture cannot overflow them. The test looks at the
    // display before this step and is strict: for a picture of 100 x 100, a display of 500 x 500
    // may still grow, and one of 501 x 501 may not.
    const bool fiveTimes = 5 * std::int64_t(picture.width()) < view.image.width() &&
                           5 * std::int64_t(picture.height()) < view.image.height();
    // Half a step of margin absorbs the float's rounding: 0.10 steps to about 0.05 and passes,
    // while 0.05 steps to about zero and is refused, whichever side of zero it lands on.
    if (fiveTimes || divisor < MinimumZoomDivisor)
        return refusedZoom(view, zoom, divisor, ZoomStepSize);
    return applyZoom(view, zoom, divisor, panMode);
}

ZoomStep ZoomOut(const ViewGeometry& view, const TViewZoom& zoom, bool panMode)
{
    const float divisor = stepped(zoom.ZoomDivisor, ZoomStepSize);
    // This too measures the display before the step, so an accepted step may land below the limit
    // and the next one is refused. The fifth is an integer division: a panel 504 wide gives 100.
    const bool tiny = (view.image.width() < view.panel.width() / 5 && view.image.height() < view.panel.height() / 5) ||
                      view.image.height() < 10 || view.image.width() < 10;
    if (tiny)
        return refusedZoom(view, zoom, divisor, -ZoomStepSize);
    return applyZoom(view, zoom, divisor, panMode);
}

} // namespace editor
