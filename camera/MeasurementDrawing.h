#pragma once

#include "DrawState.h"

#include "platform/ui/ControlTypes.h"

#include <optional>

class TBitmap;
class TCanvas;
class TVideoCameraDS;

namespace cameraview {

// Measurements drawn with the mouse over the video: one stroke state machine for every shape,
// shown as a rubber band with its live value and committed on release. The handlers map the
// pointer to drawing-bitmap pixels and dispatch to the shape of the working item
// (shapes/MeasureShape.h); the state is the program-wide drawing state (DrawState.h).
class MeasurementDrawing {
public:
    explicit MeasurementDrawing(TVideoCameraDS& view) : view_(view) {}

    void dsVideoWindowMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void dsVideoWindowMouseMove(TShiftState shift, int x, int y);
    void dsVideoWindowMouseUp(TMouseButton button, TShiftState shift, int x, int y);

private:
    // Panel pixels to drawing-bitmap pixels; none on a panel of no size.
    std::optional<FloatPoint> map(int x, int y) const;
    // The calibration line's end on its axis, its length in pixels told to the window.
    FloatPoint calibrationLine(FloatPoint pointer, bool shift);
    // The layer reset, the rulers where the overlay needs them and the item's pen.
    TBitmap* startRedraw();
    void setUpPen(TCanvas& canvas);
    bool graphPlays();

    TVideoCameraDS& view_;
};

} // namespace cameraview
