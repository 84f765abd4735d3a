#include "camera/DrawState.h"
#include "camera/shapes/MeasureShape.h"
#include "camera/shapes/ShapePainter.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <vector>

namespace {

using namespace cameraview;

// Shapes drawn as a stored item is redrawn, onto a white bitmap whose canvas records the calls.
class MeasureShapes : public testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDrawingState();
        bitmap.SetSize(1280, 1024);
        bitmap.Canvas()->OnCall = [this](const CanvasCall& call) { calls.push_back(call); };
    }
    void TearDown() override { SetDefaultDrawingState(); }

    void draw(const DrawItemData& item)
    {
        ShapePainter painter(*bitmap.Canvas(), QSize(bitmap.Width(), bitmap.Height()));
        measureShape(item.DrawType)->draw(item, painter);
    }
    bool painted(int x, int y) { return bitmap.Canvas()->Pixel(x, y) != 0xFFFFFF; }

    TBitmap bitmap;
    std::vector<CanvasCall> calls;
};

TEST_F(MeasureShapes, AngleItemDrawsItsLegsMarkAndLabel)
{
    MeasureInfoSettings.TextColor = 0x0000FF;
    DrawItemData item;
    item.DrawType = dtAngleThreePoints;
    item.p3 = {100, 100};
    item.p4 = {200, 100};
    item.p1 = item.p4;
    item.p2 = {200, 200};
    draw(item);

    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, CanvasCall::Line);
    EXPECT_EQ(QRect(QPoint(calls[0].left, calls[0].top), QPoint(calls[0].right, calls[0].bottom)),
              QRect(QPoint(100, 100), QPoint(200, 100)));
    EXPECT_EQ(calls[1].kind, CanvasCall::Line);
    EXPECT_EQ(calls[1].right, 200);
    EXPECT_EQ(calls[1].bottom, 200);
    // The mark: a circle of 4 pixels about the mean of B + (A - B)/4 and B + (E - B)/4.
    EXPECT_EQ(calls[2].kind, CanvasCall::Ellipse);
    EXPECT_EQ(QRect(QPoint(calls[2].left, calls[2].top), QPoint(calls[2].right, calls[2].bottom)),
              QRect(QPoint(185, 110), QPoint(189, 114)));
    const CanvasCall& label = calls[3];
    EXPECT_EQ(label.kind, CanvasCall::Text);
    EXPECT_EQ(label.text.toStdString(), "θ=90°");
    EXPECT_EQ(QPoint(label.left, label.top), QPoint(170, 137));
    EXPECT_EQ(label.fontSize, 12);
    EXPECT_TRUE(label.fontStyle & fsBold);
    EXPECT_EQ(label.color, 0x0000FFu);
}

// Rescaled points far off one line put the centre beyond the int range: what falls inside
// the picture is drawn, at once.
TEST_F(MeasureShapes, FarAwayCircleDrawsItsVisibleArcQuickly)
{
    DrawItemData item;
    item.DrawType = dtCircleThreePoints;
    item.p3 = {13 * 1.6f, 17 * 1.6f};
    item.p4 = {412 * 1.6f, 308 * 1.6f};
    item.p2 = {1005, 745};
    MeasureInfoSettings.CircleEllipseInfo = 4;  // the diameter line runs from the far side too
    QElapsedTimer timer;
    timer.start();
    draw(item);
    EXPECT_LT(timer.elapsed(), 1000);
    for (FloatPoint p : {item.p3, item.p4, item.p2}) {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            near = near || painted(int(p.x), int(p.y) + dy);
        EXPECT_TRUE(near) << p.x << ", " << p.y;
    }
}

TEST_F(MeasureShapes, LineToAFarPointIsCutAtThePicture)
{
    ShapePainter painter(*bitmap.Canvas(), QSize(bitmap.Width(), bitmap.Height()));
    QElapsedTimer timer;
    timer.start();
    painter.line(100, 100, 3e10, 100);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(painted(100, 100));
    EXPECT_TRUE(painted(1279, 100));
    EXPECT_FALSE(painted(99, 100));
}

} // namespace
