#pragma once

class TVideoCameraDS;

namespace cameraview {

struct RescaleFactors;

// The measurement drawing as a whole: starting it over, the saved copy of the drawing state,
// and the redraw after the view changed size.
class MeasurementList {
public:
    explicit MeasurementList(TVideoCameraDS& view) : view_(view) {}

    // No item half drawn, an empty overlay, a fresh drawing layer (and base picture in
    // overlap mode) and the rulers redrawn at the present size; the undo list starts over
    // with the cleared item as its only node. The pen, the shape and the label settings stay.
    void ClearData();
    // Both saved copies become the live records, whole.
    void DataSaveToTemp();
    // After the panel changed size: the items move to the new drawing space (all of them in
    // overlap mode, undone ones too, else the working item) and are drawn again; the present
    // panel size becomes the size the next change is measured from.
    void ChangeWindows();

private:
    void rescaleRedoTail(RescaleFactors factors);

    TVideoCameraDS& view_;
};

} // namespace cameraview
