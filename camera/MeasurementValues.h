#pragma once

#include "DrawState.h"

#include <QPoint>
#include <QString>

#include <vector>

class TBitmap;
class TVideoCameraDS;

namespace cameraview {

// Millimetres per pixel of the drawing bitmap. The layer is video-sized while the panel is
// at least as wide as the video and panel-sized otherwise, so only the widths decide. A size
// of 0 gives a factor of 0, so the values read 0 rather than infinity.
struct ScaleFactors {
    float sx = 0;
    float sy = 0;
};
ScaleFactors scaleFactors(int panelWidth, int panelHeight);

// One value label as DrawTextA writes it: top-left corner, value, unit code, name.
struct ValueLabel {
    QPoint at;
    float value = 0;
    int unit = 0;   // 0 none, 1 mm, 2 mm with a raised 2
    QString name;
};

// The values of the working item, stored into `info` unless a measured picture is being
// saved, and the labels that show them. No label for an item within one pixel of its start.
std::vector<ValueLabel> lineValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info);
std::vector<ValueLabel> circleEllipseValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info);
// The circle through p2 about `centre`, measured on its diameter from the point opposite p2.
std::vector<ValueLabel> threePointCircleValues(const DrawItemData& item, FloatPoint centre, ScaleFactors scale,
                                               MeasureInfoData& info);
std::vector<ValueLabel> squareRectangleValues(const DrawItemData& item, ScaleFactors scale, MeasureInfoData& info);

// The measured values of the camera view's items and their labels, in the label colour and
// bold, through the view's DrawTextA. Angles are labelled by their shapes.
class MeasurementValues {
public:
    explicit MeasurementValues(TVideoCameraDS& view) : view_(view) {}

    void ShowDrawInfo(TBitmap* bitmap);
    void CalculateDrawLine(TBitmap* bitmap);
    void CalculateDrawCircleEllipse(TBitmap* bitmap);
    void CalculateDrawCircleEllipseThreePoints(TBitmap* bitmap);
    void CalculateDrawSquareRectangle(TBitmap* bitmap);

private:
    ScaleFactors scale() const;
    void draw(TBitmap* bitmap, const std::vector<ValueLabel>& labels);

    TVideoCameraDS& view_;
};

} // namespace cameraview
