#include "ViewScaler.h"

#include "PlaneReducer.h"

#include <gst/video/video.h>
#include <libyuv.h>

namespace media {

// Where a frame's Y, U and V samples are, and how many pixels share a chroma sample.
struct YuvPlanes {
    const uint8_t* y = nullptr;
    const uint8_t* u = nullptr;
    const uint8_t* v = nullptr;
    int yStride = 0;
    int uStride = 0;
    int vStride = 0;
    int width = 0;
    int height = 0;
    int chromaX = 1; // 2: one chroma sample per two pixels across
    int chromaY = 1; // 2: one per two rows
};

namespace {

int chromaWidth(const YuvPlanes& f) { return (f.width + f.chromaX - 1) / f.chromaX; }
int chromaHeight(const YuvPlanes& f) { return (f.height + f.chromaY - 1) / f.chromaY; }

// libyuv's converter for the frame's matrix and range where it lands within 2 levels of the
// exact colour: BT.601 (cameras, decoded JPEG) and full-range BT.709. For studio-range BT.709
// and BT.2020 its blue is up to 16 levels off; null then.
const libyuv::YuvConstants* exactLibyuvMatrix(const GstVideoInfo& info)
{
    const GstVideoColorimetry& c = GST_VIDEO_INFO_COLORIMETRY(&info);
    const bool full = c.range == GST_VIDEO_COLOR_RANGE_0_255;
    switch (c.matrix) {
    case GST_VIDEO_COLOR_MATRIX_BT601: return full ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants;
    case GST_VIDEO_COLOR_MATRIX_BT709: return full ? &libyuv::kYuvF709Constants : nullptr;
    default: return nullptr;
    }
}

// YUV to RGB in fixed point, 14 fractional bits, for any matrix and range the caps name: what
// GStreamer's own conversion gives, to a level, at about ten times libyuv's cost.
struct YuvToRgb {
    static constexpr int kShift = 14;
    int yOffset = 16;
    int y = 0;  // per level of Y
    int rv = 0; // red per level of V
    int gu = 0; // green per level of U (subtracted)
    int gv = 0; // green per level of V (subtracted)
    int bu = 0; // blue per level of U

    explicit YuvToRgb(const GstVideoInfo& info)
    {
        const GstVideoColorimetry& c = GST_VIDEO_INFO_COLORIMETRY(&info);
        gdouble kr = 0.299;
        gdouble kb = 0.114;
        if (!gst_video_color_matrix_get_Kr_Kb(c.matrix, &kr, &kb)) {
            kr = 0.299;
            kb = 0.114;
        }
        const bool full = c.range == GST_VIDEO_COLOR_RANGE_0_255;
        yOffset = full ? 0 : 16;
        const double lumaScale = full ? 255.0 : 219.0;
        const double chromaScale = full ? 255.0 : 224.0;
        const double kg = 1 - kr - kb;
        const auto fixed = [](double value) { return static_cast<int>(value * (1 << kShift) + 0.5); };
        y = fixed(255 / lumaScale);
        rv = fixed(255 * 2 * (1 - kr) / chromaScale);
        gu = fixed(255 * 2 * kb * (1 - kb) / kg / chromaScale);
        gv = fixed(255 * 2 * kr * (1 - kr) / kg / chromaScale);
        bu = fixed(255 * 2 * (1 - kb) / chromaScale);
    }

    // One row; `u` and `v` hold a sample for every pixel.
    void row(const uint8_t* ys, const uint8_t* us, const uint8_t* vs, uint8_t* out, int width) const
    {
        constexpr int kRound = 1 << (kShift - 1);
        for (int x = 0; x < width; ++x) {
            const int luma = (ys[x] - yOffset) * y + kRound;
            const int cb = us[x] - 128;
            const int cr = vs[x] - 128;
            out[4 * x + 0] = clamp((luma + bu * cb) >> kShift);
            out[4 * x + 1] = clamp((luma - gu * cb - gv * cr) >> kShift);
            out[4 * x + 2] = clamp((luma + rv * cr) >> kShift);
            out[4 * x + 3] = 0xff;
        }
    }

    static uint8_t clamp(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }
};

void resize(std::vector<unsigned char>& plane, int stride, int rows)
{
    const auto size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows);
    if (plane.size() < size)
        plane.resize(size);
}

// Planes of `size` and the given subsampling, laid out in `storage`, grown as needed.
template <typename Storage>
YuvPlanes planesIn(Storage& storage, QSize size, int chromaX, int chromaY)
{
    YuvPlanes f;
    f.width = size.width();
    f.height = size.height();
    f.chromaX = chromaX;
    f.chromaY = chromaY;
    f.yStride = f.width;
    f.uStride = f.vStride = chromaWidth(f);
    resize(storage.y, f.yStride, f.height);
    resize(storage.u, f.uStride, chromaHeight(f));
    resize(storage.v, f.vStride, chromaHeight(f));
    f.y = storage.y.data();
    f.u = storage.u.data();
    f.v = storage.v.data();
    return f;
}

// A planar frame's own planes, through the frame's components (so YV12 is I420 with U and V
// where they lie).
YuvPlanes planesOf(const GstVideoFrame& frame, int chromaX, int chromaY)
{
    const auto component = [&](int c) { return static_cast<const uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, c)); };
    YuvPlanes f;
    f.width = GST_VIDEO_FRAME_WIDTH(&frame);
    f.height = GST_VIDEO_FRAME_HEIGHT(&frame);
    f.chromaX = chromaX;
    f.chromaY = chromaY;
    f.y = component(GST_VIDEO_COMP_Y);
    f.u = component(GST_VIDEO_COMP_U);
    f.v = component(GST_VIDEO_COMP_V);
    f.yStride = GST_VIDEO_FRAME_COMP_STRIDE(&frame, GST_VIDEO_COMP_Y);
    f.uStride = GST_VIDEO_FRAME_COMP_STRIDE(&frame, GST_VIDEO_COMP_U);
    f.vStride = GST_VIDEO_FRAME_COMP_STRIDE(&frame, GST_VIDEO_COMP_V);
    return f;
}

const uint8_t* planeData(const GstVideoFrame& frame, int plane)
{
    return static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane));
}

} // namespace

const char* ViewScaler::Caps()
{
    return "video/x-raw,format=(string){ I420, YV12, NV12, NV21, Y42B, YUY2, UYVY, Y444, BGR, RGB, GRAY8 }";
}

bool ViewScaler::prepare(QImage& out, QSize size)
{
    if (out.size() != size || out.format() != QImage::Format_RGB32 || !out.isDetached())
        out = QImage(size, QImage::Format_RGB32);
    return !out.isNull();
}

bool ViewScaler::scale(const GstVideoFrame& frame, QSize area, QImage& out)
{
    const QSize size(GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame));
    if (size.isEmpty())
        return false;
    const QSize target = area.isEmpty() ? size : area;
    const GstVideoFormat format = GST_VIDEO_FRAME_FORMAT(&frame);
    YuvPlanes planes;
    switch (format) {
    case GST_VIDEO_FORMAT_I420:
    case GST_VIDEO_FORMAT_YV12: planes = planesOf(frame, 2, 2); break;
    case GST_VIDEO_FORMAT_Y42B: planes = planesOf(frame, 2, 1); break;
    case GST_VIDEO_FORMAT_Y444: planes = planesOf(frame, 1, 1); break;
    // Packed and semi-planar frames are first split into planes of the same subsampling.
    case GST_VIDEO_FORMAT_YUY2:
    case GST_VIDEO_FORMAT_UYVY: {
        planes = planesIn(split_, size, 2, 1);
        const auto split = format == GST_VIDEO_FORMAT_YUY2 ? libyuv::YUY2ToI422 : libyuv::UYVYToI422;
        split(planeData(frame, 0), GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), split_.y.data(), planes.yStride,
              split_.u.data(), planes.uStride, split_.v.data(), planes.vStride, planes.width, planes.height);
        break;
    }
    case GST_VIDEO_FORMAT_NV12:
    case GST_VIDEO_FORMAT_NV21: {
        planes = planesIn(split_, size, 2, 2);
        const auto split = format == GST_VIDEO_FORMAT_NV12 ? libyuv::NV12ToI420 : libyuv::NV21ToI420;
        split(planeData(frame, 0), GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), planeData(frame, 1),
              GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 1), split_.y.data(), planes.yStride, split_.u.data(), planes.uStride,
              split_.v.data(), planes.vStride, planes.width, planes.height);
        break;
    }
    case GST_VIDEO_FORMAT_BGR:
    case GST_VIDEO_FORMAT_RGB: return prepare(out, target) && scaleRgb(frame, out);
    case GST_VIDEO_FORMAT_GRAY8: return prepare(out, target) && scaleGrey(frame, out);
    default: return false;
    }

    if (target != size) {
        const YuvPlanes from = planes;
        planes = planesIn(scaled_, target, from.chromaX, from.chromaY);
        if (PlaneReducer::takes(size, target)) {
            const QSize chromaFrom(chromaWidth(from), chromaHeight(from));
            const QSize chromaTo(chromaWidth(planes), chromaHeight(planes));
            reducer_.reduce(from.y, from.yStride, size, scaled_.y.data(), planes.yStride, target);
            reducer_.reduce(from.u, from.uStride, chromaFrom, scaled_.u.data(), planes.uStride, chromaTo);
            reducer_.reduce(from.v, from.vStride, chromaFrom, scaled_.v.data(), planes.vStride, chromaTo);
        } else {
            const auto scalePlanes = from.chromaY == 2   ? libyuv::I420Scale
                                     : from.chromaX == 2 ? libyuv::I422Scale
                                                         : libyuv::I444Scale;
            scalePlanes(from.y, from.yStride, from.u, from.uStride, from.v, from.vStride, from.width, from.height,
                        scaled_.y.data(), planes.yStride, scaled_.u.data(), planes.uStride, scaled_.v.data(),
                        planes.vStride, planes.width, planes.height, libyuv::kFilterBox);
        }
    }
    if (!prepare(out, target))
        return false;
    toPixels(planes, frame.info, out);
    return true;
}

void ViewScaler::toPixels(const YuvPlanes& f, const GstVideoInfo& info, QImage& out)
{
    if (const libyuv::YuvConstants* matrix = exactLibyuvMatrix(info)) {
        // libyuv's ARGB is B, G, R, A in memory: Qt's RGB32 on a little-endian machine, opaque.
        const auto convert = f.chromaY == 2   ? libyuv::I420ToARGBMatrix
                             : f.chromaX == 2 ? libyuv::I422ToARGBMatrix
                                              : libyuv::I444ToARGBMatrix;
        convert(f.y, f.yStride, f.u, f.uStride, f.v, f.vStride, out.bits(), static_cast<int>(out.bytesPerLine()),
                matrix, f.width, f.height);
        return;
    }
    // Each chroma row widened to a sample a pixel, then converted with the luma row.
    const YuvToRgb convert(info);
    resize(wideChroma_.u, f.width, 1);
    resize(wideChroma_.v, f.width, 1);
    uint8_t* wideU = wideChroma_.u.data();
    uint8_t* wideV = wideChroma_.v.data();
    for (int row = 0; row < f.height; ++row) {
        const uint8_t* u = f.u + static_cast<std::ptrdiff_t>(row / f.chromaY) * f.uStride;
        const uint8_t* v = f.v + static_cast<std::ptrdiff_t>(row / f.chromaY) * f.vStride;
        if (f.chromaX == 2) {
            for (int x = 0; x < f.width; ++x) {
                wideU[x] = u[x / 2];
                wideV[x] = v[x / 2];
            }
            u = wideU;
            v = wideV;
        }
        convert.row(f.y + static_cast<std::ptrdiff_t>(row) * f.yStride, u, v, out.scanLine(row), f.width);
    }
}

bool ViewScaler::scaleRgb(const GstVideoFrame& frame, QImage& out)
{
    const int width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    auto* pixels = out.bits();
    const auto pixelStride = static_cast<int>(out.bytesPerLine());
    // B, G, R in memory is libyuv's RGB24; R, G, B its RAW.
    const bool bgr = GST_VIDEO_FRAME_FORMAT(&frame) == GST_VIDEO_FORMAT_BGR;
    const auto toArgb = bgr ? libyuv::RGB24ToARGB : libyuv::RAWToARGB;
    if (out.size() == QSize(width, height)) {
        toArgb(planeData(frame, 0), stride, pixels, pixelStride, width, height);
        return true;
    }
    resize(split_.y, width * 4, height);
    toArgb(planeData(frame, 0), stride, split_.y.data(), width * 4, width, height);
    libyuv::ARGBScale(split_.y.data(), width * 4, width, height, pixels, pixelStride, out.width(), out.height(),
                      libyuv::kFilterBox);
    // The filter may round the opaque alpha down a level; RGB32 wants it whole.
    for (int row = 0; row < out.height(); ++row) {
        uint8_t* line = out.scanLine(row);
        for (int x = 0; x < out.width(); ++x)
            line[4 * x + 3] = 0xff;
    }
    return true;
}

bool ViewScaler::scaleGrey(const GstVideoFrame& frame, QImage& out)
{
    const int width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    const uint8_t* grey = planeData(frame, 0);
    int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    if (out.size() != QSize(width, height)) {
        resize(scaled_.y, out.width(), out.height());
        libyuv::ScalePlane(grey, stride, width, height, scaled_.y.data(), out.width(), out.width(), out.height(),
                           libyuv::kFilterBox);
        grey = scaled_.y.data();
        stride = out.width();
    }
    libyuv::J400ToARGB(grey, stride, out.bits(), static_cast<int>(out.bytesPerLine()), out.width(), out.height());
    return true;
}

} // namespace media
