#pragma once

#include <QString>

class TBitmap;
class TVideoCameraDS;

namespace cameraview {

class DrawingLayers;
class VideoOverlay;

// What StartDrawScale does to the layers.
enum DrawScaleMode {
    dsmResetDrawing = 0,     // from the measurement base in overlap mode, else fresh
    dsmEmptyDrawingAndBase = 1,
    dsmRedrawRulers = 2,     // and onto the live video while the graph plays
    dsmShowDrawing = 3,      // the drawing layer onto the live video
    dsmFreshDrawing = 4,
};

// Label units of DrawTextA.
enum LabelUnit { luNone = 0, luMm = 1, luSquareMm = 2, luCm = 4 };

// The millimetre rulers over the picture and the layer switch through which the view
// redraws them, resets its drawing layer and hands a layer to the video overlay.
class Rulers {
public:
    Rulers(TVideoCameraDS& view, DrawingLayers& layers, VideoOverlay& overlay)
        : view_(view), layers_(layers), overlay_(overlay)
    {
    }

    // Both rulers of the active scale onto any bitmap, at the bitmap's own size: ticks at
    // every whole, half and tenth unit, numbers at the whole units and a size label. A size
    // of 10 mm or more counts in cm. Nothing for a zero size or while the rulers are hidden.
    static void DrawScale(TBitmap* bitmap, int verticalPos, int horizontalPos, int verticalOrigin,
                          int horizontalOrigin, float heightMm, float widthMm);
    // One tick with the canvas's pen: orientation 0 horizontal from (from, at), 1 vertical
    // from (at, from); length may be negative; the end pixel is not painted.
    static void DrawHV(TBitmap* bitmap, int orientation, float at, float from, int length);
    // One label with its top-left corner at (x, y): name "=" (when named), the value with
    // `digits` decimals and a point, then the unit; a square unit adds a raised "2".
    static void DrawTextA(TBitmap* bitmap, int x, int y, float value, int digits, int unit, const QString& name);

    void StartDrawScale(int mode);

private:
    TVideoCameraDS& view_;
    DrawingLayers& layers_;
    VideoOverlay& overlay_;
};

} // namespace cameraview
