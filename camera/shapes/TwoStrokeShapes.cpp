// Three-point and four-point angles, three-point circles and fillets: a first stroke from A
// to B, then a second one. Types 6, 8 and 9 anchor the second stroke at B and follow the
// pointer with no button down; the four-point angle's second line is dragged from C to D.

#include "MeasureGeometry.h"
#include "MeasureShape.h"
#include "ShapePainter.h"

namespace cameraview {

using namespace geometry;

namespace {

class TwoStrokeShape : public MeasureShape {
public:
    void press(DrawItemData& item) const override
    {
        if (DrawStage == 0)
            item.p3 = item.p1;
        else if (anchoredAtB())
            item.p1 = item.p4;
    }
    void move(DrawItemData& item, bool, ShapePainter& painter) const override
    {
        if (DrawStage == 0) {
            item.p4 = item.p2;
            painter.line(item.p1, item.p2);
        } else {
            secondStroke(item, painter);
        }
    }

protected:
    bool anchoredAtB() const { return followsPointer_; }
    virtual void secondStroke(DrawItemData& item, ShapePainter& painter) const = 0;

    explicit TwoStrokeShape(bool followsPointer) : followsPointer_(followsPointer) {}

private:
    bool followsPointer_;
};

class AngleShape final : public TwoStrokeShape {
public:
    explicit AngleShape(int drawType) : TwoStrokeShape(drawType != dtAngleFourPoints), type_(drawType) {}

    bool release(DrawItemData& item, bool, ShapePainter& painter) const override
    {
        if (DrawStage == 0) {
            item.p4 = item.p2;
            painter.line(item.p3, item.p2);
            item.p1 = item.p2;
            if (anchoredAtB())
                DrawState.Drawing = 1;
            DrawStage = 1;
        } else {
            draw(item, painter);
            DrawState.Drawing = 0;
            DrawStage = 0;
        }
        return true;
    }
    void draw(const DrawItemData& item, ShapePainter& painter) const override
    {
        const AngleLegs legs = angleLegs(item, item.p2);
        painter.line(legs.a, legs.b);
        painter.line(type_ == dtFilletThreePoints ? filletFarEnd(legs) : legs.s, legs.e);
        painter.angleMark(angleMark(type_, legs));
        label(item, painter);
    }
    void label(const DrawItemData& item, ShapePainter& painter) const override
    {
        const AngleLegs legs = angleLegs(item, item.p2);
        painter.angleLabel(angleLabelPosition(type_, legs), angleText(angleDegrees(type_, legs)));
    }

protected:
    void secondStroke(DrawItemData& item, ShapePainter& painter) const override { draw(item, painter); }

private:
    int type_;
};

// The circle through A, B and the pointer; its label is the value routines' three-point one.
class ThreePointCircleShape final : public TwoStrokeShape {
public:
    ThreePointCircleShape() : TwoStrokeShape(true) {}

    bool release(DrawItemData& item, bool, ShapePainter& painter) const override
    {
        if (DrawStage == 0) {
            DrawState.Drawing = 1;
            DrawStage = 1;
            return true;
        }
        const std::optional<Circle> circle = circleThroughThreePoints(item.p3, item.p4, item.p2);
        if (!circle)
            return false;  // A and B stay, the next press and release try another third point
        ThreePointCentre = circle->centre();
        drawCircle(*circle, item.p2, painter);
        painter.valueLabels();
        ThreePointCircleReady = false;
        DrawState.Drawing = 0;
        DrawStage = 0;
        return true;
    }
    void draw(const DrawItemData& item, ShapePainter& painter) const override
    {
        if (const std::optional<Circle> circle = circleThroughThreePoints(item.p3, item.p4, item.p2))
            drawCircle(*circle, item.p2, painter);
    }

protected:
    void secondStroke(DrawItemData& item, ShapePainter& painter) const override
    {
        ThreePointCircleReady = true;
        painter.line(item.p3, item.p4);
        painter.line(item.p4, item.p2);
        // On one line there is no circle: the centre stays as it was and nothing is drawn.
        if (const std::optional<Circle> circle = circleThroughThreePoints(item.p3, item.p4, item.p2)) {
            ThreePointCentre = circle->centre();
            painter.circle(circle->x, circle->y, circle->radius);
        }
    }

private:
    static void drawCircle(const Circle& circle, FloatPoint through, ShapePainter& painter)
    {
        painter.circle(circle.x, circle.y, circle.radius);
        if (MeasureInfoSettings.CircleEllipseInfo == 3)
            painter.line(circle.x, circle.y, through.x, through.y);
        else if (MeasureInfoSettings.CircleEllipseInfo == 4)
            painter.line(2 * circle.x - through.x, 2 * circle.y - through.y, through.x, through.y);
    }
};

} // namespace

const MeasureShape* measureShape(int drawType)
{
    static const AngleShape threePointAngle(dtAngleThreePoints);
    static const AngleShape fourPointAngle(dtAngleFourPoints);
    static const AngleShape fillet(dtFilletThreePoints);
    static const ThreePointCircleShape threePointCircle;
    switch (drawType) {
    case dtAngleThreePoints: return &threePointAngle;
    case dtAngleFourPoints: return &fourPointAngle;
    case dtCircleThreePoints: return &threePointCircle;
    case dtFilletThreePoints: return &fillet;
    default: return oneStrokeShape(drawType);
    }
}

} // namespace cameraview
