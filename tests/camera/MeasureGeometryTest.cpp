/*
 * Checks the pure geometry behind the measuring shapes: angles and their labels, the circle
 * through three points, and the constraints on dragged lines and squares. The angle tests go
 * through the same chain as a drawn item, from stored points to legs, then degrees, then text. No
 * canvas or view is involved, and the only shared state touched is Qt's default locale, which its
 * test puts back.
 */
#include "camera/shapes/MeasureGeometry.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using namespace cameraview::geometry;

// The first line is stored in p3 and p4, the second in p1 and p2, so a and b make one leg and s
// and e the other.
DrawItemData angleItem(int type, FloatPoint a, FloatPoint b, FloatPoint s, FloatPoint e)
{
    DrawItemData item;
    item.DrawType = type;
    item.p3 = a;
    item.p4 = b;
    item.p1 = s;
    item.p2 = e;
    return item;
}

std::string angleLabel(int type, const DrawItemData& item)
{
    // The item's own p2 is passed as the moving end of the second leg, so the label is that of a
    // finished item.
    return angleText(angleDegrees(type, angleLegs(item, item.p2))).toStdString();
}

TEST(MeasureGeometry, ThreePointAngleAndFilletFromTheSameLegs)
{
    struct Case {
        FloatPoint a, b, e;
        const char* angle;
        const char* fillet;
    };
    // The last legs are parallel, and rounding makes their quotient -1.0000000000000002.
    const Case cases[] = {
        {{0, 0}, {100, 0}, {100, 100}, "θ=90°", "θ=90°"},
        {{0, 0}, {100, 0}, {200, 0}, "θ=180°", "θ=0°"},
        {{0, 0}, {20, 14}, {40, 28}, "θ=180°", "θ=0°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // A three-point item starts its second leg at the vertex, hence c.b twice. The fillet
        // shows 180 minus the angle, so a straight line reads 180 in one and 0 in the other.
        EXPECT_EQ(angleLabel(dtAngleThreePoints, angleItem(dtAngleThreePoints, c.a, c.b, c.b, c.e)), c.angle);
        EXPECT_EQ(angleLabel(dtFilletThreePoints, angleItem(dtFilletThreePoints, c.a, c.b, c.b, c.e)), c.fillet);
    }
}

TEST(MeasureGeometry, FourPointAngleIsTheAcuteOneWhicheverWayTheLinesRun)
{
    // The second end point makes a plain angle of 135 degrees, which must be given as 180 - 135 =
    // 45.
    for (FloatPoint e : {FloatPoint{100, 100}, FloatPoint{-100, 100}}) {
        const DrawItemData item = angleItem(dtAngleFourPoints, {0, 0}, {100, 0}, {0, 0}, e);
        EXPECT_EQ(angleLabel(dtAngleFourPoints, item), "θ=45°");
    }
}

TEST(MeasureGeometry, AngleTextRoundsToATenthInTheLocalesNotation)
{
    EXPECT_EQ(angleText(45.3333f).toStdString(), "θ=45.3°");
    // 89.96 rounds to 90.0, and the zero decimal is dropped.
    EXPECT_EQ(angleText(89.96f).toStdString(), "θ=90°");
    // A default-constructed QLocale holds the current default, which makes it the value to
    // restore.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(angleText(45.3f).toStdString(), "θ=45,3°");
    QLocale::setDefault(previous);
}

TEST(MeasureGeometry, AngleMarkAndLabelSitBetweenTheLegs)
{
    // Three-point angle A (0, 0), B (100, 0), E (100, 100): marks at B + (A - B)/4 and
    // B + (E - B)/4, label at the legs' mean plus 4.
    const AngleLegs legs{{0, 0}, {100, 0}, {100, 0}, {100, 100}};
    // The quarter points are (75, 0) and (100, 25); the mark is their mean.
    const FloatPoint mark = angleMark(dtAngleThreePoints, legs);
    EXPECT_FLOAT_EQ(mark.x, 87.5f);
    EXPECT_FLOAT_EQ(mark.y, 12.5f);
    EXPECT_EQ(angleLabelPosition(dtAngleThreePoints, legs), QPoint(70, 37));
    // The fillet's second line runs on through B to Q = 2B - E.
    EXPECT_EQ(angleLabelPosition(dtFilletThreePoints, legs), QPoint(70, -29));
}

TEST(MeasureGeometry, CircleThroughThreePoints)
{
    const auto circle = circleThroughThreePoints({0, 0}, {100, 0}, {50, 50});
    ASSERT_TRUE(circle);
    EXPECT_DOUBLE_EQ(circle->x, 50);
    EXPECT_DOUBLE_EQ(circle->y, 0);
    EXPECT_DOUBLE_EQ(circle->radius, 50);

    // Points on one line have no circle, and the result is empty.
    EXPECT_FALSE(circleThroughThreePoints({0, 0}, {50, 0}, {100, 0}));

    // Nearly collinear: the centre lies far away, yet the circle passes through all three.
    const auto far = circleThroughThreePoints({0, 0}, {1599, 1}, {1598, 1});
    ASSERT_TRUE(far);
    EXPECT_GT(far->radius, 1e6);
    for (FloatPoint p : {FloatPoint{0, 0}, FloatPoint{1599, 1}, FloatPoint{1598, 1}})
        EXPECT_NEAR(std::hypot(p.x - far->x, p.y - far->y), far->radius, 1e-3);
}

TEST(MeasureGeometry, LineConstraintsAndSquareCorner)
{
    const FloatPoint start{100, 100};
    struct Case {
        FloatPoint pointer, end;
    };
    // The nearer axis wins; a tie stays horizontal.
    for (const Case& c : {Case{{140, 110}, {140, 100}}, Case{{105, 140}, {100, 140}}, Case{{130, 130}, {130, 100}}}) {
        const FloatPoint end = constrainToNearerAxis(start, c.pointer);
        EXPECT_EQ(end.x, c.end.x);
        EXPECT_EQ(end.y, c.end.y);
    }
    // Axis 2 holds x for a vertical line, axis 1 holds y for a horizontal one, whichever distance
    // is greater.
    EXPECT_EQ(constrainToAxis(start, {140, 110}, 2).x, 100);
    EXPECT_EQ(constrainToAxis(start, {140, 110}, 1).y, 100);

    // The pointer is 20 left and 40 below; the longer distance becomes the side and each direction
    // is kept, giving (50 - 40, 50 + 40).
    const FloatPoint corner = squareCorner({50, 50}, {30, 90});
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 90);
}

} // namespace
