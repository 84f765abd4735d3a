/*
 * Checks the value, unit, name and position of measurement labels. Most tests call the functions
 * that turn an item's points, the scale factors and the settings into a list of labels; the last
 * goes through the view's ShowDrawInfo and catches the text calls on a canvas. scaleFactors
 * depends on the global ruler scale and video size, so these must be set before it is called, and
 * a change to them needs a new call. The value functions also store what they measured in the
 * settings passed to them, here the fixture's own copy, while ShowDrawInfo works from the global
 * settings.
 */
#include "camera/MeasurementValues.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cameraview;

// A 6.4 x 4.8 mm field over a 640 x 480 video: 0.01 mm per pixel in a panel 640 wide.
class MeasurementValuesTest : public testing::Test {
protected:
    // The order matters: info is copied after the defaults are loaded, and panel640 is computed
    // last because it depends on the field of view and video size set above it.
    void SetUp() override
    {
        SetDefaultDrawingState();
        ActiveRulerScale = {};
        ActiveRulerScale.FieldOfViewWidth = 6.4f;
        ActiveRulerScale.FieldOfViewHeight = 4.8f;
        VideoWidth = 640;
        VideoHeight = 480;
        info = MeasureInfoSettings;
        panel640 = scaleFactors(640, 480);
    }
    void TearDown() override { ActiveRulerScale = {}; }

    // Sets just the shape and its two points; tests that need RealLength or SavingImage assign
    // them afterwards.
    static DrawItemData item(int type, FloatPoint p1, FloatPoint p2)
    {
        DrawItemData item;
        item.DrawType = type;
        item.p1 = p1;
        item.p2 = p2;
        return item;
    }

    MeasureInfoData info;
    ScaleFactors panel640;
};

// The position must match exactly, while the value may differ by float rounding. The name is added
// to the messages because one test often checks several labels.
void expectLabel(const ValueLabel& label, QPoint at, float value, int unit, const char* name)
{
    EXPECT_EQ(label.at, at) << name;
    EXPECT_NEAR(label.value, value, 1e-5) << name;
    EXPECT_EQ(label.unit, unit) << name;
    EXPECT_EQ(label.name, name);
}

TEST_F(MeasurementValuesTest, LineLengthFollowsThePanelWidthRule)
{
    const DrawItemData line = item(dtLine, {100, 100}, {400, 100});
    // 300 pixels at 0.01 mm give 3.0. The label sits 2 pixels right of and below the line's end,
    // and the length is also stored in info.
    auto labels = lineValues(line, panel640, info);
    ASSERT_EQ(labels.size(), 1u);
    expectLabel(labels[0], {402, 102}, 3.0f, 1, "L");
    EXPECT_NEAR(info.LineLength, 3.0f, 1e-6);

    // A panel narrower than the video measures in panel pixels.
    labels = lineValues(line, scaleFactors(400, 300), info);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].value, 4.8f, 1e-5);

    // Unit 1 marks a length and 2 an area in these tests; with the unit display off the label
    // carries 0.
    info.DisplayUnit = 0;
    EXPECT_EQ(lineValues(line, panel640, info).at(0).unit, 0);
}

TEST_F(MeasurementValuesTest, CalibrationLineShowsTheTypedLength)
{
    ActiveRulerScale.CalibrationMode = 1;
    DrawItemData line = item(dtLine, {100, 100}, {400, 100});
    // In calibration the typed 0.25 takes the place of the 3.0 that the points would give.
    line.RealLength = 0.25f;
    EXPECT_FLOAT_EQ(lineValues(line, panel640, info).at(0).value, 0.25f);
}

TEST_F(MeasurementValuesTest, SavingShowsTheStoredValue)
{
    DrawItemData line = item(dtLine, {100, 100}, {400, 100});
    line.SavingImage = 1;
    // 7.5 differs from the measured 3.0 on purpose: while an image is being saved the stored
    // length is shown, and it must not be overwritten by a new measurement.
    info.LineLength = 7.5f;
    EXPECT_FLOAT_EQ(lineValues(line, panel640, info).at(0).value, 7.5f);
    EXPECT_FLOAT_EQ(info.LineLength, 7.5f);
}

TEST_F(MeasurementValuesTest, NoSizeGivesZeroNeverInfinity)
{
    // A freeze on a missing file before any still leaves the video 0 wide; a panel of no
    // size is narrower than any video.
    struct Case {
        int videoWidth, videoHeight, panelWidth, panelHeight;
    };
    // The line slants so that both factors take part. A label is still returned, with the value 0;
    // infinity or NaN would fail the exact comparison.
    const DrawItemData line = item(dtLine, {100, 100}, {400, 200});
    for (const Case& c : {Case{0, 0, 640, 480}, Case{640, 480, 0, 0}}) {
        VideoWidth = c.videoWidth;
        VideoHeight = c.videoHeight;
        const ScaleFactors scale = scaleFactors(c.panelWidth, c.panelHeight);
        EXPECT_EQ(scale.sx, 0.0f);
        EXPECT_EQ(scale.sy, 0.0f);
        EXPECT_EQ(lineValues(line, scale, info).at(0).value, 0.0f);
    }
}

TEST_F(MeasurementValuesTest, TwoPointCircleByItsSetting)
{
    const DrawItemData circle = item(dtCircleTwoPoints, {100, 100}, {200, 100});
    // The diameter is 100 pixels, or 1.0 mm, so the circumference is pi and the area pi / 4. This
    // first check relies on circumference being the default setting; below it 2 selects the area,
    // 4 the diameter and 0 no label.
    expectLabel(circleEllipseValues(circle, panel640, info).at(0), {202, 102}, 3.14159f, 1, "C");
    info.CircleEllipseInfo = 2;
    expectLabel(circleEllipseValues(circle, panel640, info).at(0), {202, 102}, 0.785398f, 2, "A");
    EXPECT_NEAR(info.Radius, 0.5f, 1e-6);
    info.CircleEllipseInfo = 4;
    expectLabel(circleEllipseValues(circle, panel640, info).at(0), {202, 102}, 1.0f, 1, "D");
    info.CircleEllipseInfo = 0;
    EXPECT_TRUE(circleEllipseValues(circle, panel640, info).empty());
}

TEST_F(MeasurementValuesTest, EllipseRadiiLabelsAtTheRightAndBottomEdges)
{
    info.CircleEllipseInfo = 3;
    // 100 x 10: the long radius at the right edge, lifted a line above the short one below.
    auto labels = circleEllipseValues(item(dtEllipse, {100, 100}, {200, 110}), panel640, info);
    ASSERT_EQ(labels.size(), 2u);
    // The right-hand label normally starts 2 below mid-height: 105 + 2 = 107. The lift of 13
    // brings it to 94, clear of the other label at 112.
    expectLabel(labels[0], {202, 110 + 2 - 5 - 13}, 0.5f, 1, "lR");
    expectLabel(labels[1], {152, 112}, 0.05f, 1, "sR");
    // 10 x 100: the short one at the right edge, not lifted.
    labels = circleEllipseValues(item(dtEllipse, {100, 100}, {110, 200}), panel640, info);
    ASSERT_EQ(labels.size(), 2u);
    // The label at the right edge comes first in the list, whichever radius it shows, so the names
    // swap places here. Mid-height is 150, giving 152 with no lift.
    expectLabel(labels[0], {112, 152}, 0.05f, 1, "sR");
    expectLabel(labels[1], {107, 202}, 0.5f, 1, "lR");

    // The circumference is the approximation pi * sqrt(2 * (a * a + b * b)), about 2.2325 here. A
    // single label at the right edge is not lifted, hence y = 107.
    info.CircleEllipseInfo = 1;
    const float a = 0.5f, b = 0.05f;
    expectLabel(circleEllipseValues(item(dtEllipse, {100, 100}, {200, 110}), panel640, info).at(0), {202, 107},
                float(3.141592653589793 * std::sqrt(2 * (a * a + b * b))), 1, "C");
}

// A field whose shape is not the video's (a scale typed by hand, or one made for another
// format): a pixel across and a pixel down measure differently.
TEST_F(MeasurementValuesTest, EachAxisMeasuresOnItsOwnScale)
{
    // 9.6 over 480 pixels makes a pixel 0.02 mm down but still 0.01 mm across. In the 300 high
    // panel it is 9.6 / 300 = 0.032.
    ActiveRulerScale.FieldOfViewHeight = 9.6f;
    const ScaleFactors scale = scaleFactors(640, 480);
    ASSERT_FLOAT_EQ(scale.sx, 0.01f);
    ASSERT_FLOAT_EQ(scale.sy, 0.02f);
    EXPECT_FLOAT_EQ(scaleFactors(400, 300).sy, 0.032f) << "a narrower panel: its own height";

    struct Label {
        const char* name;
        float value;
    };
    // Each extent is scaled on its own axis before the two are combined. The slanting line is 300
    // x 200 pixels, so 3.0 by 4.0 mm and 5.0 long. The rectangle is 200 x 100 pixels, so 2.0 by
    // 2.0 mm, with perimeter 8 and area 4. The ellipse of 200 x 150 pixels has radii 1.0 across
    // and 1.5 down, yet the one down is named short, as it has fewer pixels.
    const struct {
        const char* what;
        int type, setting;
        FloatPoint p1, p2;
        std::vector<Label> labels;
    } cases[] = {
        {"line straight down", dtLine, 1, {100, 100}, {100, 200}, {{"L", 2.0f}}},
        {"slanting line", dtLine, 1, {100, 100}, {400, 300}, {{"L", 5.0f}}},
        {"rectangle perimeter", dtRectangle, 1, {100, 100}, {300, 200}, {{"P", 8.0f}}},
        {"rectangle area", dtRectangle, 2, {100, 100}, {300, 200}, {{"A", 4.0f}}},
        {"wide ellipse radii", dtEllipse, 3, {100, 100}, {300, 150}, {{"lR", 1.0f}, {"sR", 0.5f}}},
        // Short and long go by pixels: the shorter extent may hold more millimetres.
        {"ellipse whose short axis is the longer in mm", dtEllipse, 3, {100, 100}, {300, 250},
         {{"lR", 1.0f}, {"sR", 1.5f}}},
        {"wide ellipse diameters", dtEllipse, 4, {100, 100}, {300, 150}, {{"lD", 2.0f}, {"sD", 1.0f}}},
        {"tall ellipse diameters", dtEllipse, 4, {100, 100}, {150, 300}, {{"sD", 0.5f}, {"lD", 4.0f}}},
        {"ellipse area", dtEllipse, 2, {100, 100}, {300, 150}, {{"A", float(3.141592653589793 * 0.5 * 1.0)}}},
        {"ellipse circumference", dtEllipse, 1, {100, 100}, {300, 150},
         {{"C", float(3.141592653589793 * std::sqrt(2 * (0.25 + 1.0)))}}},
        {"circle measured down its diameter: the horizontal scale", dtCircleTwoPoints, 4, {100, 100}, {100, 200},
         {{"D", 1.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each value function goes by the setting for its own kind of shape, so giving all three
        // the same number saves choosing one per case.
        info.LineInfo = info.CircleEllipseInfo = info.SquareRectInfo = c.setting;
        const DrawItemData drawn = item(c.type, c.p1, c.p2);
        const std::vector<ValueLabel> labels = c.type == dtLine        ? lineValues(drawn, scale, info)
                                               : c.type == dtRectangle ? squareRectangleValues(drawn, scale, info)
                                                                       : circleEllipseValues(drawn, scale, info);
        // A wrong count must stop the test here, because the loop indexes both lists together.
        ASSERT_EQ(labels.size(), c.labels.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].name, c.labels[i].name);
            EXPECT_NEAR(labels[i].value, c.labels[i].value, 1e-5) << c.labels[i].name;
        }
    }
}

TEST_F(MeasurementValuesTest, RectangleLabelBesideTheCornerFurtherRight)
{
    // Dragged right to left: p1 is the right corner.
    expectLabel(squareRectangleValues(item(dtRectangle, {300, 200}, {100, 100}), panel640, info).at(0), {302, 202},
                2 * 2.0f + 2 * 1.0f, 1, "P");
    // Dragged the other way, p2 is the right corner and the label lands in the same place. The
    // sides are 2.0 and 1.0 mm, so the area is 2.0.
    info.SquareRectInfo = 2;
    expectLabel(squareRectangleValues(item(dtRectangle, {100, 100}, {300, 200}), panel640, info).at(0), {302, 202},
                2.0f, 2, "A");
}

TEST_F(MeasurementValuesTest, ThreePointCircleMeasuresOnItsDiameterThroughP2)
{
    DrawItemData circle = item(dtCircleThreePoints, {0, 0}, {100, 0});
    // The centre is passed in beside the item. From (50, 0) to p2 is 50 pixels, so the diameter is
    // 100 pixels or 1.0 mm, and the circumference is pi. The label goes 2 pixels right of and
    // below p2.
    expectLabel(threePointCircleValues(circle, {50, 0}, panel640, info).at(0), {102, 2}, 3.14159f, 1, "C");
    EXPECT_EQ(circle.p1.x, 0);  // the item itself keeps its points
}

TEST_F(MeasurementValuesTest, LessThanAPixelDrawsAndStoresNothing)
{
    info.LineLength = 9;
    // The exact points are about 1.03 pixels apart, but the extents are 0.5 and 0.9. The cut-off
    // therefore does not go by the exact distance. The 9 set above shows that the stored length is
    // left alone as well.
    EXPECT_TRUE(lineValues(item(dtLine, {100, 100}, {100.5f, 100.9f}), panel640, info).empty());
    EXPECT_EQ(info.LineLength, 9);
}

// The view's ShowDrawInfo writes the working item's labels through DrawTextA, in the
// label colour, bold.
TEST_F(MeasurementValuesTest, ShowDrawInfoWritesTheLabelsOfTheWorkingItem)
{
    TVideoCameraDS view(nullptr);
    view.resize(640, 480);
    struct Case {
        int type, setting, precision;
        bool unit;
        std::vector<std::string> texts;
    };
    // The area is written with two text calls, the second being the raised 2 of the unit. The
    // circle is 30 pixels wide, so its radius is 0.15 mm and its area 0.0707, shown as 0.071. A
    // precision of 0 drops the decimal point too.
    const Case cases[] = {
        {dtLine, 1, 3, true, {"L=3.000mm"}},
        {dtLine, 1, 3, false, {"L=3.000"}},
        {dtLine, 1, 0, true, {"L=3mm"}},
        {dtCircleTwoPoints, 2, 3, true, {"A=0.071mm", "2"}},
        {dtRectangle, 1, 2, true, {"P=6.00mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.front());
        MeasureInfoSettings.LineInfo = MeasureInfoSettings.CircleEllipseInfo = MeasureInfoSettings.SquareRectInfo
            = c.setting;
        MeasureInfoSettings.Precision = c.precision;
        MeasureInfoSettings.DisplayUnit = c.unit;
        DrawState.WorkingItem = item(c.type, {100, 100}, {400, 100});
        if (c.type == dtCircleTwoPoints)
            DrawState.WorkingItem.p2 = {130, 100};
        if (c.type == dtRectangle)
            DrawState.WorkingItem.p2 = {300, 200};

        TBitmap bitmap;
        bitmap.SetSize(640, 480);
        std::vector<CanvasCall> texts;
        // The canvas reports its calls here; the ones that are not text are skipped, so the count
        // below is that of the written strings.
        bitmap.Canvas()->OnCall = [&](const CanvasCall& call) {
            if (call.kind == CanvasCall::Text)
                texts.push_back(call);
        };
        view.ShowDrawInfo(&bitmap);

        ASSERT_EQ(texts.size(), c.texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text.toStdString(), c.texts[i]);
            EXPECT_EQ(texts[i].color, MeasureInfoSettings.TextColor);
            EXPECT_TRUE(texts[i].fontStyle & fsBold);
        }
        // Only the first string's position is compared: 2 pixels right of and below the item's
        // second point.
        const QPoint corner = c.type == dtLine ? QPoint(402, 102) : c.type == dtRectangle ? QPoint(302, 202) : QPoint(132, 102);
        EXPECT_EQ(QPoint(texts[0].left, texts[0].top), corner);
    }
}

} // namespace
