#pragma once

#include <QSize>

class TBitmap;
class TCanvas;
class TImage;
class TVideoCameraDS;

namespace cameraview {

// The size of a fresh ruler or drawing layer: the view's own size when the view is narrower
// than the picture, the picture's size otherwise. Only the widths decide.
QSize freshLayerSize(QSize view, int videoWidth, int videoHeight);

// The services around the view's picture layers: the graph state the drawing code branches
// on, the pen styles, and making, copying and resetting the layers' bitmaps.
class DrawingLayers {
public:
    explicit DrawingLayers(TVideoCameraDS& view) : view_(view) {}

    // 0 uninitialised (or no graph), 1 stopped, 2 paused, 3 playing.
    int GetFilterGraphState() const;
    // Only the pen's style changes: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, anything else solid.
    static void SetPenStyle(TCanvas* canvas, int code);
    // 24 bits per pixel and the given size.
    static void InitImage(TBitmap* bitmap, int width, int height);
    // Source drawn unscaled onto destination with its top-left corner at (0, 0).
    static void CopyImage(TBitmap* source, TBitmap* destination);
    // With fromBase, the layer shows a copy of the measurement base picture; otherwise (and
    // when there is no base picture outside measurement mode) a fresh white layer.
    void ResetImage(TImage* layer, bool fromBase);
    // 24 bits per pixel at the view's size.
    void ResetBitmap(TBitmap* bitmap);

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
