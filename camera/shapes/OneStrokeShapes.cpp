// Lines, two-point circles, ellipses, squares and rectangles: press, drag, release.

#include "MeasureGeometry.h"
#include "MeasureShape.h"
#include "ShapePainter.h"

#include "camera/RulerScale.h"

namespace cameraview {

using namespace geometry;

namespace {

// The common course of a one-drag shape: move and release both pass the pointer through end(),
// store the result in p2 and draw from the item. A subclass must supply draw() and overrides end()
// or rubberBand() only where it differs. The stroke state is not touched here.
class OneStrokeShape : public MeasureShape {
public:
    void move(DrawItemData& item, bool shift, ShapePainter& painter) const override
    {
        item.p2 = end(item.p1, item.p2, shift);
        rubberBand(item, painter);
    }
    bool release(DrawItemData& item, bool shift, ShapePainter& painter) const override
    {
        // Constrained again, because the release brings a new pointer in p2 and Shift may have
        // changed since the last move.
        item.p2 = end(item.p1, item.p2, shift);
        draw(item, painter);
        return true;
    }

protected:
    // Where the item ends for this pointer.
    virtual FloatPoint end(FloatPoint, FloatPoint pointer, bool) const { return pointer; }
    // Override this when the drag must show something other than the finished item.
    virtual void rubberBand(const DrawItemData& item, ShapePainter& painter) const { draw(item, painter); }
};

// Held horizontal or vertical with Shift, and on the calibration window's fixed axis while
// it measures.
class LineShape final : public OneStrokeShape {
public:
    void draw(const DrawItemData& item, ShapePainter& painter) const override { painter.line(item.p1, item.p2); }

protected:
    FloatPoint end(FloatPoint start, FloatPoint pointer, bool shift) const override
    {
        // Shift is tested first, so it overrides the calibration axis.
        if (shift)
            return constrainToNearerAxis(start, pointer);
        // With axis 1, a start of (10,20) and a pointer at (50,24) end the line at (50,20); axis 0
        // leaves the pointer as it is.
        if (ActiveRulerScale.CalibrationMode)
            return constrainToAxis(start, pointer, CalibrateFixedAxis);
        return pointer;
    }
};

// p1 and p2 end a diameter. The rubber band always shows the diameter; the item shows the
// radius or the diameter as its label measures.
class TwoPointCircleShape final : public OneStrokeShape {
public:
    void draw(const DrawItemData& item, ShapePainter& painter) const override
    {
        const DiameterCircle c = diameterCircle(item.p1, item.p2);
        painter.circle(c.centre.x, c.centre.y, c.radius);
        // The centre plus the half vector is p2, so the radius runs to the point where the drag
        // ended. Settings other than 3 and 4 draw the bare circle.
        if (MeasureInfoSettings.CircleEllipseInfo == 3)
            painter.line(c.centre.x + c.halfX, c.centre.y + c.halfY, c.centre.x, c.centre.y);
        else if (MeasureInfoSettings.CircleEllipseInfo == 4)
            diameter(c, painter);
    }

protected:
    // Does not go through draw(), whose extra line depends on CircleEllipseInfo.
    void rubberBand(const DrawItemData& item, ShapePainter& painter) const override
    {
        const DiameterCircle c = diameterCircle(item.p1, item.p2);
        painter.circle(c.centre.x, c.centre.y, c.radius);
        diameter(c, painter);
    }

private:
    static void diameter(const DiameterCircle& c, ShapePainter& painter)
    {
        painter.line(c.centre.x + c.halfX, c.centre.y + c.halfY, c.centre.x - c.halfX, c.centre.y - c.halfY);
    }
};

// In the box p1..p2, with its semi-axes or axes as its labels measure.
class EllipseShape final : public OneStrokeShape {
public:
    void draw(const DrawItemData& item, ShapePainter& painter) const override
    {
        // Width and height keep their sign, so the centre is right for any drag direction: p1
        // (100,50) and p2 (40,90) give w = -60, h = 40 and the centre (70,70).
        const double w = double(item.p2.x) - item.p1.x;
        const double h = double(item.p2.y) - item.p1.y;
        const double cx = item.p1.x + w / 2;
        const double cy = item.p1.y + h / 2;
        painter.ellipse(item.p1, item.p2);
        if (MeasureInfoSettings.CircleEllipseInfo == 3) {
            // The larger coordinate is taken so that the semi-axes point the same way however the
            // box was dragged; in the example above they end at (70,90) and (100,70).
            painter.line(cx, cy, cx, std::max(item.p1.y, item.p2.y));
            painter.line(cx, cy, std::max(item.p1.x, item.p2.x), cy);
        } else if (MeasureInfoSettings.CircleEllipseInfo == 4) {
            painter.line(cx, item.p1.y, cx, item.p2.y);
            painter.line(item.p1.x, cy, item.p2.x, cy);
        }
    }
};

// Square only because end() has already corrected p2; draw() trusts the stored corners and does
// not check them.
class SquareShape final : public OneStrokeShape {
public:
    void draw(const DrawItemData& item, ShapePainter& painter) const override { painter.rectangle(item.p1, item.p2); }

protected:
    FloatPoint end(FloatPoint start, FloatPoint pointer, bool) const override { return squareCorner(start, pointer); }
};

class RectangleShape final : public OneStrokeShape {
public:
    void draw(const DrawItemData& item, ShapePainter& painter) const override { painter.rectangle(item.p1, item.p2); }
};

} // namespace

// The shapes hold no data, so one constant instance of each serves all callers. The pointers refer
// to static objects and must not be deleted.
const MeasureShape* oneStrokeShape(int drawType)
{
    static const LineShape line;
    static const TwoPointCircleShape circle;
    static const EllipseShape ellipse;
    static const SquareShape square;
    static const RectangleShape rectangle;
    switch (drawType) {
    case dtLine: return &line;
    case dtCircleTwoPoints: return &circle;
    case dtEllipse: return &ellipse;
    case dtSquare: return &square;
    case dtRectangle: return &rectangle;
    // measureShape falls back to this function, so null here also becomes its answer for an
    // unknown code.
    default: return nullptr;
    }
}

} // namespace cameraview
