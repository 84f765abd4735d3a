#pragma once

class TVideoCameraDS;

namespace cameraview {

// The measurement drawing as a whole: starting it over, the saved copy of the drawing state
// a replay returns to, and the redraw after the view changed size.
class MeasurementList {
public:
    explicit MeasurementList(TVideoCameraDS& view) : view_(view) {}

    // No item half drawn, an empty overlay, a fresh drawing layer (and base picture in
    // overlap mode) and the rulers redrawn at the present size. The pen, the shape and the
    // label settings stay.
    void ClearData();
    // Both saved copies become the live records, whole.
    void DataSaveToTemp();
    // The items are replayed at the new size once the undo list keeps them.
    void ChangeWindows() {}

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
