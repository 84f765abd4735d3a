#pragma once

#include "platform/ui/ControlTypes.h"

namespace cameraview {

// Measurements drawn with the mouse over the video, their undo/redo list and the on-image
// rulers. The strokes, the list and the rulers arrive with the measurement tools; until then
// the mouse handlers bound to the video window and the layers do nothing, and the preview
// graph already calls the list and the rulers where the picture changes.
class MeasurementDrawing {
public:
    void dsVideoWindowMouseDown(TMouseButton, TShiftState, int, int) {}
    void dsVideoWindowMouseMove(TShiftState, int, int) {}
    void dsVideoWindowMouseUp(TMouseButton, TShiftState, int, int) {}
};

} // namespace cameraview
