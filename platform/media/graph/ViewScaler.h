#pragma once

#include "PlaneReducer.h"

#include <QImage>
#include <QSize>

#include <vector>

typedef struct _GstVideoFrame GstVideoFrame;
typedef struct _GstVideoInfo GstVideoInfo;

namespace media {

struct YuvPlanes;

// Turns a raw camera frame into the picture the view paints: scaled to the video area on
// screen in the frame's own YUV planes, then converted to 32-bit pixels only at that size, with
// the colour matrix and range the frame's caps give (RGB frames are scaled as 32-bit pixels,
// grey ones as their plane). A reduction by less than half is a two-tap linear filter, a
// greater one averages whole boxes of source pixels, so a 1-pixel line of a stage micrometer
// never falls between two samples. One scaler per streaming thread: it keeps its working
// planes from frame to frame.
class ViewScaler {
public:
    // The raw formats it takes, as caps for whatever feeds it; any other needs converting first.
    static const char* Caps();

    // `out` becomes a Format_RGB32 picture of `area` (the frame's own size when empty). It is
    // written in place when it already has that size and nobody else holds it. False for a
    // format outside Caps().
    bool scale(const GstVideoFrame& frame, QSize area, QImage& out);

private:
    // Makes `out` a picture of `size` that nobody else holds; false when none can be had.
    static bool prepare(QImage& out, QSize size);
    // YUV planes at the picture's size into its pixels, with the matrix and range of `info`.
    void toPixels(const YuvPlanes& planes, const GstVideoInfo& info, QImage& out);
    // BGR and RGB frames are scaled as 32-bit pixels, grey ones as their plane, into `out`'s size.
    bool scaleRgb(const GstVideoFrame& frame, QImage& out);
    bool scaleGrey(const GstVideoFrame& frame, QImage& out);

    struct Planes {
        std::vector<unsigned char> y, u, v;
    };
    Planes split_;  // a packed or semi-planar frame made planar, or an RGB frame made 32-bit
    Planes scaled_; // the planes at the area's size
    Planes wideChroma_; // one chroma row, a sample a pixel
    PlaneReducer reducer_; // reductions by up to half
};

} // namespace media
