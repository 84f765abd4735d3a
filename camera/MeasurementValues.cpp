/*
 * Turns the working item's points into millimetre values and writes them beside the shape.
 * ShowDrawInfo picks the calculation by shape type; a value function then stores its result in the
 * label settings, returns the labels with their positions, and draw puts them on the bitmap. While
 * a picture is being saved, the stored values are shown again instead of being computed, because
 * the points may then be in the picture's pixels while the scale still follows the panel. The
 * calibration line is the exception: it shows the item's RealLength in both cases.
 */
#include "MeasurementValues.h"

#include "RulerScale.h"
#include "VideoCameraDS.h"
#include "shapes/MeasureGeometry.h"

#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <algorithm>
#include <cmath>

namespace cameraview {

namespace {

constexpr double kPi = 3.141592653589793;
// Pixels to the right of and below the anchor point, so the text does not sit on the outline.
constexpr int kLabelOffset = 2;
constexpr int kEllipseLabelLift = 13;

// Millimetres per pixel: 10 mm over 640 pixels is 0.015625. An extent of zero pixels gives 0
// rather than a division by zero, and the values computed from it become 0 too.
float ratio(float millimetres, int pixels) { return pixels == 0 ? 0.0f : millimetres / static_cast<float>(pixels); }

// The unit code handed to DrawTextA with each value: 1 for a length, 2 for an area, 0 for either
// when DisplayUnit is off.
int lengthUnit(const MeasureInfoData& info) { return info.DisplayUnit ? 1 : 0; }
int areaUnit(const MeasureInfoData& info) { return info.DisplayUnit ? 2 : 0; }

QPoint offsetFrom(double x, double y) { return {ui::saturatingInt(x + kLabelOffset), ui::saturatingInt(y + kLabelOffset)}; }

// A circle given by the ends of a diameter, as the two-point and three-point circles are.
std::vector<ValueLabel> diameterValues(FloatPoint start, FloatPoint end, bool saving, float sx, MeasureInfoData& info)
{
    const geometry::DiameterCircle circle = geometry::diameterCircle(start, end);
    const double r = circle.radius;
    // The setting selects circumference, area, radius or diameter, and just the fields that choice
    // needs are updated; the others keep earlier values. A radius of 100 pixels at 0.01 mm gives a
    // diameter of 2 and a circumference of about 6.28, or a radius of 1 and an area of about 3.14.
    if (!saving) {
        switch (info.CircleEllipseInfo) {
        case 1:
            info.Diameter = static_cast<float>(2 * r * sx);
            info.Circumference = static_cast<float>(kPi * info.Diameter);
            break;
        case 2:
            info.Radius = static_cast<float>(r * sx);
            info.CircleArea = static_cast<float>(kPi * (r * sx) * (r * sx));
            break;
        case 3: info.Radius = static_cast<float>(r * sx); break;
        case 4: info.Diameter = static_cast<float>(2 * r * sx); break;
        default: break;
        }
    }
    const QPoint at = offsetFrom(circle.centre.x + circle.halfX, circle.centre.y + circle.halfY);
    const int length = lengthUnit(info);
    switch (info.CircleEllipseInfo) {
    case 1: return {{at, info.Circumference, length, QStringLiteral("C")}};
    case 2: return {{at, info.CircleArea, areaUnit(info), QStringLiteral("A")}};
    case 3: return {{at, info.Radius, length, QStringLiteral("R")}};
    case 4: return {{at, info.Diameter, length, QStringLiteral("D")}};
    default: return {};
    }
}

std::vector<ValueLabel> ellipseValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info)
{
    // The two points are opposite corners of the box around the ellipse, in whichever direction it
    // was dragged.
    const double w = std::abs(double(item.p1.x) - item.p2.x);
    const double h = std::abs(double(item.p1.y) - item.p2.y);
    const bool wide = w > h;
    const int setting = info.CircleEllipseInfo;
    if (!item.SavingImage && setting >= 1 && setting <= 4) {
        // Short and long follow the pixel extents, not the millimetres.
        const double halving = setting == 4 ? 1.0 : 0.5;
        // A box of 400 by 200 pixels at 0.01 mm per pixel gives diameters of 4 and 2 under setting
        // 4, and radii of 2 and 1 under the others.
        const auto shortAxis = static_cast<float>((wide ? h * scale.sy : w * scale.sx) * halving);
        const auto longAxis = static_cast<float>((wide ? w * scale.sx : h * scale.sy) * halving);
        if (setting == 4) {
            info.ShortDiameter = shortAxis;
            info.LongDiameter = longAxis;
        } else {
            info.ShortRadius = shortAxis;
            info.LongRadius = longAxis;
        }
        // The circumference is the usual root-mean-square approximation: radii 1 and 2 give about
        // 9.93. For equal radii it becomes exactly 2 pi r. It needs the radii stored just above.
        if (setting == 1)
            info.Circumference = static_cast<float>(
                kPi * std::sqrt(2 * (double(info.ShortRadius) * info.ShortRadius + double(info.LongRadius) * info.LongRadius)));
        else if (setting == 2)
            info.CircleArea = static_cast<float>(kPi * info.ShortRadius * info.LongRadius);
    }

    // The label anchors start from the end further right; with equal x that is p2.
    const bool secondIsRight = item.p2.x >= item.p1.x;
    const FloatPoint right = secondIsRight ? item.p2 : item.p1;
    const FloatPoint other = secondIsRight ? item.p1 : item.p2;
    // Half the height is taken back towards the other point, which puts the label at mid-height
    // whichever way the stroke ran. Points (100, 100) and (300, 200) give (302, 152) here and
    // (202, 202) for the bottom edge.
    const QPoint rightEdge(ui::saturatingInt(right.x + double(kLabelOffset)),
                           ui::saturatingInt(right.y >= other.y ? right.y + kLabelOffset - h / 2
                                                                : right.y + kLabelOffset + h / 2));
    const QPoint bottomEdge(ui::saturatingInt(right.x + kLabelOffset - w / 2),
                            ui::saturatingInt(std::max(item.p1.y, item.p2.y) + double(kLabelOffset)));
    // A flat ellipse's two labels would overlap: the right one moves up a line.
    const QPoint lifted = rightEdge - QPoint(0, h <= kEllipseLabelLift ? kEllipseLabelLift : 0);
    const int length = lengthUnit(info);
    switch (setting) {
    case 1: return {{rightEdge, info.Circumference, length, QStringLiteral("C")}};
    case 2: return {{rightEdge, info.CircleArea, areaUnit(info), QStringLiteral("A")}};
    case 3:
        // The label on the right names the horizontal axis and the one below the vertical axis, so
        // long and short swap places with the orientation. Equal extents count as not wide, and
        // the right one is then called short.
        return {{lifted, wide ? info.LongRadius : info.ShortRadius, length, wide ? QStringLiteral("lR") : QStringLiteral("sR")},
                {bottomEdge, wide ? info.ShortRadius : info.LongRadius, length, wide ? QStringLiteral("sR") : QStringLiteral("lR")}};
    case 4:
        return {{lifted, wide ? info.LongDiameter : info.ShortDiameter, length, wide ? QStringLiteral("lD") : QStringLiteral("sD")},
                {bottomEdge, wide ? info.ShortDiameter : info.LongDiameter, length, wide ? QStringLiteral("sD") : QStringLiteral("lD")}};
    default: return {};
    }
}

} // namespace

ScaleFactors scaleFactors(int panelWidth, int panelHeight)
{
    // Must choose by the same width test as MeasurementDrawing::map, or points and factors would
    // be in different spaces. For a field 10 mm wide and a 1280 pixel video, a 1920 pixel panel
    // gives 10 / 1280 mm per pixel, a 640 pixel panel 10 / 640.
    if (panelWidth >= VideoWidth)
        return {ratio(ActiveRulerScale.FieldOfViewWidth, VideoWidth), ratio(ActiveRulerScale.FieldOfViewHeight, VideoHeight)};
    return {ratio(ActiveRulerScale.FieldOfViewWidth, panelWidth), ratio(ActiveRulerScale.FieldOfViewHeight, panelHeight)};
}

std::vector<ValueLabel> lineValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info)
{
    if (geometry::samePixel(item.p1, item.p2) || info.LineInfo != 1)
        return {};
    if (ActiveRulerScale.CalibrationMode) {
        // During calibration the scale is what is being determined, so the label shows the item's
        // real length instead of a computed one.
        info.LineLength = item.RealLength;
    } else if (!item.SavingImage) {
        // Each axis is scaled before the lengths are combined, since the two factors can differ.
        // Differences of 300 and 400 pixels at 0.01 mm become 3 and 4, and the length 5.
        const double dx = (double(item.p1.x) - item.p2.x) * scale.sx;
        const double dy = (double(item.p1.y) - item.p2.y) * scale.sy;
        info.LineLength = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    return {{offsetFrom(item.p2.x, item.p2.y), info.LineLength, lengthUnit(info), QStringLiteral("L")}};
}

std::vector<ValueLabel> circleEllipseValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info)
{
    if (geometry::samePixel(item.p1, item.p2))
        return {};
    if (item.DrawType == dtEllipse)
        return ellipseValues(item, scale, info);
    // A circle is measured with the horizontal factor alone.
    return diameterValues(item.p1, item.p2, item.SavingImage, scale.sx, info);
}

std::vector<ValueLabel> threePointCircleValues(const DrawItemData& item, FloatPoint centre, ScaleFactors scale,
                                               MeasureInfoData& info)
{
    // Mirroring p2 through the centre gives the other end of its diameter, so the two-point
    // calculation can be reused. Centre (100, 100) and p2 (130, 140) give (70, 60), a diameter of
    // 100 pixels.
    const FloatPoint opposite{2 * centre.x - item.p2.x, 2 * centre.y - item.p2.y};
    if (geometry::samePixel(opposite, item.p2))
        return {};
    return diameterValues(opposite, item.p2, item.SavingImage, scale.sx, info);
}

std::vector<ValueLabel> squareRectangleValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info)
{
    if (geometry::samePixel(item.p1, item.p2))
        return {};
    const double w = std::abs(double(item.p1.x) - item.p2.x);
    const double h = std::abs(double(item.p1.y) - item.p2.y);
    // Sides of 200 and 100 pixels at 0.01 mm per pixel give a perimeter of 6 or an area of 2; the
    // value not selected keeps its earlier content.
    if (!item.SavingImage) {
        if (info.SquareRectInfo == 1)
            info.Perimeter = static_cast<float>(2 * w * scale.sx + 2 * h * scale.sy);
        else if (info.SquareRectInfo == 2)
            info.RectArea = static_cast<float>((w * scale.sx) * (h * scale.sy));
    }
    // Beside the corner further right.
    const FloatPoint corner = item.p2.x >= item.p1.x ? item.p2 : item.p1;
    const QPoint at = offsetFrom(corner.x, corner.y);
    switch (info.SquareRectInfo) {
    case 1: return {{at, info.Perimeter, lengthUnit(info), QStringLiteral("P")}};
    case 2: return {{at, info.RectArea, areaUnit(info), QStringLiteral("A")}};
    default: return {};
    }
}

void MeasurementValues::ShowDrawInfo(TBitmap* bitmap)
{
    switch (DrawState.WorkingItem.DrawType) {
    case dtLine: CalculateDrawLine(bitmap); break;
    case dtCircleTwoPoints:
    case dtEllipse: CalculateDrawCircleEllipse(bitmap); break;
    case dtSquare:
    case dtRectangle: CalculateDrawSquareRectangle(bitmap); break;
    case dtCircleThreePoints: {
        // Three points on one line have no circle; the centre then left from an earlier one
        // would label a circle that is not there, and store its value.
        const DrawItemData& item = DrawState.WorkingItem;
        if ((ThreePointCircleReady || ThreePointCircleRedraw) &&
            geometry::circleThroughThreePoints(item.p3, item.p4, item.p2))
            CalculateDrawCircleEllipseThreePoints(bitmap);
        // The redraw request is good for one call and is dropped even when no label was drawn, so
        // it cannot reach a later item.
        ThreePointCircleRedraw = false;
        break;
    }
    default: break;
    }
}

void MeasurementValues::CalculateDrawLine(TBitmap* bitmap)
{
    // The settings are passed by reference: the computed value stays in them for the saved copy
    // and for a later measured picture.
    draw(bitmap, lineValues(DrawState.WorkingItem, scale(), MeasureInfoSettings));
}

void MeasurementValues::CalculateDrawCircleEllipse(TBitmap* bitmap)
{
    draw(bitmap, circleEllipseValues(DrawState.WorkingItem, scale(), MeasureInfoSettings));
}

void MeasurementValues::CalculateDrawCircleEllipseThreePoints(TBitmap* bitmap)
{
    draw(bitmap, threePointCircleValues(DrawState.WorkingItem, ThreePointCentre, scale(), MeasureInfoSettings));
}

void MeasurementValues::CalculateDrawSquareRectangle(TBitmap* bitmap)
{
    draw(bitmap, squareRectangleValues(DrawState.WorkingItem, scale(), MeasureInfoSettings));
}

// Worked out anew for each label from the present panel size, so a resize or a changed field of
// view takes effect at the next drawing.
ScaleFactors MeasurementValues::scale() const { return scaleFactors(view_.width(), view_.height()); }

void MeasurementValues::draw(TBitmap* bitmap, const std::vector<ValueLabel>& labels)
{
    if (labels.empty())
        return;
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font.Color = MeasureInfoSettings.TextColor;
    // Adds bold to the styles already set on the canvas font; neither it nor the colour is put
    // back afterwards.
    canvas->Font.Style |= fsBold;
    for (const ValueLabel& label : labels)
        view_.DrawTextA(bitmap, label.at.x(), label.at.y(), label.value, MeasureInfoSettings.Precision, label.unit,
                        label.name);
}

} // namespace cameraview
