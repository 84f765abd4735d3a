#include "app/editor/EditorGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace editor {

QRect SelectedRect(const EditRect& rect)
{
    const int left = std::min(rect.StartX, rect.EndX);
    const int top = std::min(rect.StartY, rect.EndY);
    return QRect(left, top, std::abs(rect.EndX - rect.StartX), std::abs(rect.EndY - rect.StartY));
}

QPoint PasteOrigin(const ViewGeometry& view)
{
    const int x = view.image.width() < view.panel.width() ? 0 : -view.image.left();
    const int y = view.image.height() < view.panel.height() ? 0 : -view.image.top();
    return QPoint(x, y);
}

QPoint ToPicture(QPoint point, QSize picture, QSize display)
{
    if (display.width() <= 0 || display.height() <= 0)
        return QPoint(0, 0);
    // The ratio first, as a double, then the product truncated toward zero.
    const double sx = double(picture.width()) / display.width();
    const double sy = double(picture.height()) / display.height();
    return QPoint(int(sx * point.x()), int(sy * point.y()));
}

} // namespace editor
