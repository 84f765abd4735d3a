/*
 * Turns a press, drag and release over the video into one stroke of the working item. The press
 * stores p1 and raises Drawing. Moves and the release do nothing without that flag; otherwise they
 * replace p2 and have the shape paint itself onto a freshly reset layer. In overlap mode the
 * release also copies the layer into the base picture and records a complete item for undo; a
 * complete item reaches the saved copies in either mode.
 */
#include "MeasurementDrawing.h"

#include "CameraViewHost.h"
#include "RulerScale.h"
#include "VideoCameraDS.h"
#include "shapes/MeasureGeometry.h"
#include "shapes/MeasureShape.h"
#include "shapes/ShapePainter.h"

#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"

#include <cmath>

namespace cameraview {

namespace {

constexpr int kGraphPlays = 3;

// One-stroke shapes complete at every release; two-stroke ones when the stage is back to 0.
bool itemComplete()
{
    // Both tests are ranges over the DrawType values, so a type inserted between the ends takes on
    // that group's rule. A type outside both ranges is never recorded or saved.
    const int type = DrawState.WorkingItem.DrawType;
    return (type >= dtLine && type <= dtRectangle) || (type >= dtAngleThreePoints && type <= dtFilletThreePoints && DrawStage == 0);
}

} // namespace

std::optional<FloatPoint> MeasurementDrawing::map(int x, int y) const
{
    const int panelWidth = view_.width();
    const int panelHeight = view_.height();
    if (panelWidth <= 0 || panelHeight <= 0)
        return std::nullopt;
    // The drawing bitmap is video-sized while the panel is at least as wide as the video.
    if (panelWidth < VideoWidth)
        return FloatPoint{float(x), float(y)};
    // Each axis has its own ratio, though the width alone decided that scaling applies. A 640
    // pixel wide video in a 1280 pixel panel maps x = 100 to 50.
    return FloatPoint{float(ui::saturatingInt(double(VideoWidth) / panelWidth * x)),
                      float(ui::saturatingInt(double(VideoHeight) / panelHeight * y))};
}

void MeasurementDrawing::dsVideoWindowMouseDown(TMouseButton button, TShiftState, int x, int y)
{
    const std::optional<FloatPoint> point = map(x, y);
    if (!point)
        return;
    // The points of this stroke belong to this panel size; ChangeWindows later takes it as the
    // size to rescale from.
    ViewWidth = view_.width();
    ViewHeight = view_.height();
    if (ActiveRulerScale.CalibrationMode && button == mbRight) {
        if (CalibrateFrozen) {
            view_.FilterGraph_Play();
            CalibrateFrozen = false;
        } else {
            view_.FilterGraph_Pause(false, QString());
            CalibrateFrozen = true;
        }
    }
    DrawItemData& item = DrawState.WorkingItem;
    if (button != mbLeft || DrawState.DrawingDisabled)
        return;
    // With a stroke still open at stage 0, a second press must not move its start point; the
    // three-point angle is the exception.
    if (DrawState.Drawing && DrawStage == 0 && item.DrawType != dtAngleThreePoints)
        return;
    item.p1 = *point;
    DrawState.Drawing = 1;
    if (const MeasureShape* shape = measureShape(item.DrawType))
        shape->press(item);
}

void MeasurementDrawing::dsVideoWindowMouseMove(TShiftState shift, int x, int y)
{
    // Moves also arrive with no button pressed, so the flag set by the press decides whether there
    // is a stroke to follow.
    if (DrawState.DrawingDisabled || !DrawState.Drawing)
        return;
    std::optional<FloatPoint> pointer = map(x, y);
    if (!pointer)
        return;
    DrawItemData& item = DrawState.WorkingItem;
    item.p2 = *pointer;
    if (geometry::samePixel(item.p1, *pointer))
        return;
    const bool held = shift.Contains(ssShift);
    if (ActiveRulerScale.CalibrationMode && item.DrawType == dtLine)
        item.p2 = calibrationLine(*pointer, held);

    // The reset comes before the painter, which then draws with the item's pen on a layer free of
    // the previous rubber band. The callback lets a shape have the labels drawn from within its
    // own painting.
    TBitmap* bitmap = startRedraw();
    ShapePainter painter(*bitmap->Canvas(), QSize(bitmap->Width(), bitmap->Height()),
                         [this, bitmap] { view_.ShowDrawInfo(bitmap); });
    if (const MeasureShape* shape = measureShape(item.DrawType))
        shape->move(item, held, painter);
    view_.ShowDrawInfo(bitmap);
    bitmap->Changed();
    if (graphPlays())
        view_.StartDrawScale(3);
}

void MeasurementDrawing::dsVideoWindowMouseUp(TMouseButton, TShiftState shift, int x, int y)
{
    if (DrawState.DrawingDisabled || !DrawState.Drawing)
        return;
    // Cleared before the checks below, so a release ends the stroke even when it turns out to be a
    // mere click.
    DrawState.Drawing = 0;
    const std::optional<FloatPoint> pointer = map(x, y);
    if (!pointer)
        return;
    DrawItemData& item = DrawState.WorkingItem;
    item.p2 = *pointer;
    if (geometry::samePixel(item.p1, *pointer))
        return;  // a click places nothing

    TBitmap* bitmap = startRedraw();
    ShapePainter painter(*bitmap->Canvas(), QSize(bitmap->Width(), bitmap->Height()),
                         [this, bitmap] { view_.ShowDrawInfo(bitmap); });
    const MeasureShape* shape = measureShape(item.DrawType);
    // A refused stroke leaves here with nothing committed: no base picture copy, no undo record,
    // no saved copy.
    if (shape && !shape->release(item, shift.Contains(ssShift), painter)) {
        bitmap->Changed();  // the reset layer, without the refused rubber band
        return;
    }
    view_.ShowDrawInfo(bitmap);
    // Asked after the shape's release, because these handlers do not change DrawStage themselves.
    const bool complete = itemComplete();
    // Outside measurement mode there is no base picture to keep committed items in.
    if (OverlapMode && view_.MeasureBase)
        view_.MeasureBase->CopyFrom(*bitmap);
    // The first stroke of a two-stroke shape is already in the base picture by now, but gets no
    // undo node of its own.
    if (OverlapMode && complete)
        view_.RecordUndoRedoData();
    bitmap->Changed();
    if (graphPlays())
        view_.StartDrawScale(3);
    // Comes after ShowDrawInfo, which stores the computed values in the label settings, so the
    // saved copy includes them.
    if (complete)
        view_.DataSaveToTemp();
}

FloatPoint MeasurementDrawing::calibrationLine(FloatPoint pointer, bool shift)
{
    DrawItemData& item = DrawState.WorkingItem;
    const FloatPoint end = shift ? geometry::constrainToNearerAxis(item.p1, pointer)
                                 : geometry::constrainToAxis(item.p1, pointer, CalibrateFixedAxis);
    // The length is taken to the whole-pixel end, while the returned end stays unrounded. From p1
    // (100, 50) to an end held on the horizontal axis at (400, 50) it is 300.
    const double x = ui::saturatingInt(end.x);
    const double y = ui::saturatingInt(end.y);
    item.MeasuredLength = static_cast<float>(std::hypot(x - item.p1.x, y - item.p1.y));
    if (CameraViewHost* host = view_.host())
        host->CalibrationLengthChanged(item.MeasuredLength);
    return end;
}

TBitmap* MeasurementDrawing::startRedraw()
{
    view_.StartDrawScale(0);
    TBitmap* bitmap = view_.DrawingLayer->Picture()->Bitmap();
    // Loading the drawing layer into the overlay replaces the ruler overlay, and the
    // calibration view hides its ruler layer: the rulers go into the drawing layer too.
    if (graphPlays() || ActiveRulerScale.CalibrationMode) {
        const RulerScaleControl& scale = ActiveRulerScale;
        view_.DrawScale(bitmap, scale.VerticalPos, scale.HorizontalPos, scale.VerticalOrigin, scale.HorizontalOrigin,
                        scale.FieldOfViewHeight, scale.FieldOfViewWidth);
    }
    // The pen is set last, since the rulers are drawn on the same canvas.
    setUpPen(*bitmap->Canvas());
    return bitmap;
}

void MeasurementDrawing::setUpPen(TCanvas& canvas)
{
    const DrawItemData& item = DrawState.WorkingItem;
    view_.SetPenStyle(&canvas, item.PenStyle);
    canvas.Pen.Width = item.PenWidth;
    canvas.Pen.Color = item.PenColor;
    // Copy mode overwrites what is there, so an old rubber band disappears through the layer
    // reset, not by drawing it a second time.
    canvas.Pen.Mode = pmCopy;
    // Outlines only; the labels need no background on the white-keyed layer either.
    canvas.Brush.Style = bsClear;
}

bool MeasurementDrawing::graphPlays() { return view_.GetFilterGraphState() == kGraphPlays; }

} // namespace cameraview
