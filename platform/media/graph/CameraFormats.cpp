/*
 * Lists what a V4L2 capture node can deliver as CameraFormat records and translates each record
 * for DirectShow and GStreamer. v4l2Formats walks pixel formats, then sizes, then rates, keeping
 * only what the raw table or isJpeg recognises. mediaTypeOf and capsOf consult the same table, so
 * a new row reaches the enumeration, the media type and the caps together.
 */
#include "CameraFormats.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/v4l2/V4l2Node.h"
#include "platform/ui/PixelMath.h"

#include <gst/gst.h>

#include <linux/videodev2.h>

namespace media {
namespace {

// bitsPerPixel is the average over all planes, so 4:2:0 layouts count 12: a 640x480 NV12 frame
// takes 640 * 480 * 12 / 8 = 460800 bytes.
struct RawFormat {
    std::uint32_t fourcc;
    const char* gstFormat;
    int bitsPerPixel;
};

// The uncompressed formats a camera delivers that videoconvert takes directly.
constexpr RawFormat kRawFormats[] = {
    {V4L2_PIX_FMT_YUYV, "YUY2", 16}, {V4L2_PIX_FMT_UYVY, "UYVY", 16}, {V4L2_PIX_FMT_NV12, "NV12", 12},
    {V4L2_PIX_FMT_YUV420, "I420", 12}, {V4L2_PIX_FMT_YVU420, "YV12", 12}, {V4L2_PIX_FMT_RGB24, "RGB", 24},
    {V4L2_PIX_FMT_BGR24, "BGR", 24},   {V4L2_PIX_FMT_GREY, "GRAY8", 8},
};

// Null means "not raw", which includes JPEG, so callers test isJpeg separately. The pointer leads
// into the static table and stays valid.
const RawFormat* rawFormat(std::uint32_t fourcc)
{
    for (const RawFormat& raw : kRawFormats)
        if (raw.fourcc == fourcc)
            return &raw;
    return nullptr;
}

// The fastest rate the driver offers for a size, 30 frames per second when it will not say.
void fastestRate(const V4l2Node& node, std::uint32_t fourcc, QSize size, CameraFormat* format)
{
    v4l2_frmivalenum interval{};
    interval.pixel_format = fourcc;
    interval.width = static_cast<std::uint32_t>(size.width());
    interval.height = static_cast<std::uint32_t>(size.height());
    double best = 0;
    for (interval.index = 0; node.ioctl(VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index) {
        // Discrete intervals are listed one by one; a stepwise range starts at its fastest.
        const v4l2_fract& f = interval.type == V4L2_FRMIVAL_TYPE_DISCRETE ? interval.discrete : interval.stepwise.min;
        // A zero in either part would divide by zero below or give a zero rate.
        if (f.numerator == 0 || f.denominator == 0)
            continue;
        // V4L2 gives seconds per frame, so the rate is the inverse: 1001/30000 is stored as 30000
        // over 1001, about 29.97 frames per second. The double serves only for comparing.
        const double fps = static_cast<double>(f.denominator) / f.numerator;
        if (fps > best) {
            best = fps;
            format->fpsNumerator = static_cast<int>(f.denominator);
            format->fpsDenominator = static_cast<int>(f.numerator);
        }
        if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE)
            break;
    }
}

// Keeps the driver's order. When the driver lists no size, the empty result leaves this pixel
// format out of v4l2Formats.
QList<QSize> frameSizes(const V4l2Node& node, std::uint32_t fourcc)
{
    QList<QSize> sizes;
    v4l2_frmsizeenum frameSize{};
    frameSize.pixel_format = fourcc;
    for (frameSize.index = 0; node.ioctl(VIDIOC_ENUM_FRAMESIZES, &frameSize) == 0; ++frameSize.index) {
        if (frameSize.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.append(QSize(static_cast<int>(frameSize.discrete.width), static_cast<int>(frameSize.discrete.height)));
            continue;
        }
        // A range: offer its ends and the usual sizes that fit its steps.
        const auto& range = frameSize.stepwise;
        // The bounds come first because the subtractions are unsigned, and a zero step is caught
        // before the modulo would divide by it. With widths from 160 to 1920 in steps of 16, 640
        // fits: 640 - 160 = 480 is a multiple of 16.
        const auto fits = [&](std::uint32_t w, std::uint32_t h) {
            return w >= range.min_width && w <= range.max_width && h >= range.min_height && h <= range.max_height &&
                   (range.step_width == 0 || (w - range.min_width) % range.step_width == 0) &&
                   (range.step_height == 0 || (h - range.min_height) % range.step_height == 0);
        };
        sizes.append(QSize(static_cast<int>(range.min_width), static_cast<int>(range.min_height)));
        for (QSize usual : {QSize(640, 480), QSize(1280, 1024), QSize(1600, 1200)})
            if (fits(static_cast<std::uint32_t>(usual.width()), static_cast<std::uint32_t>(usual.height())) &&
                !sizes.contains(usual))
                sizes.append(usual);
        // The largest size can equal the smallest or a usual one, hence the check for duplicates.
        const QSize largest(static_cast<int>(range.max_width), static_cast<int>(range.max_height));
        if (!sizes.contains(largest))
            sizes.append(largest);
        break;
    }
    return sizes;
}

} // namespace

bool isJpeg(std::uint32_t fourcc)
{
    return fourcc == V4L2_PIX_FMT_MJPEG || fourcc == V4L2_PIX_FMT_JPEG;
}

// `current` keeps the caller's value when the node does not open or its present format is not in
// the list.
QList<CameraFormat> v4l2Formats(const QString& path, CameraFormat* current)
{
    QList<CameraFormat> formats;
    const V4l2Node node(path);
    if (!node.isOpen())
        return formats;

    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; node.ioctl(VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        const std::uint32_t fourcc = description.pixelformat;
        if (!rawFormat(fourcc) && !isJpeg(fourcc))
            continue;
        for (const QSize& size : frameSizes(node, fourcc)) {
            CameraFormat format{fourcc, size};
            fastestRate(node, fourcc, size, &format);
            formats.append(format);
        }
    }

    // The driver's answer only selects a list entry; copying that entry brings its fastest rate
    // along, which VIDIOC_G_FMT does not report.
    if (current) {
        v4l2_format present{};
        present.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (node.ioctl(VIDIOC_G_FMT, &present) == 0) {
            const QSize size(static_cast<int>(present.fmt.pix.width), static_cast<int>(present.fmt.pix.height));
            for (const CameraFormat& format : formats)
                if (format.fourcc == present.fmt.pix.pixelformat && format.size == size)
                    *current = format;
        }
    }
    return formats;
}

// YUYV is called YUY2 in DirectShow, and 24-bit RGB has a GUID that is not built from a FOURCC, so
// neither can take the default path.
GUID subtypeOf(std::uint32_t fourcc)
{
    switch (fourcc) {
    case V4L2_PIX_FMT_BGR24: return MEDIASUBTYPE_RGB24;
    case V4L2_PIX_FMT_YUYV: return MEDIASUBTYPE_YUY2;
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG: return MEDIASUBTYPE_MJPG;
    default: return mediaSubtypeFromFourCC(fourcc);
    }
}

AM_MEDIA_TYPE mediaTypeOf(const CameraFormat& format)
{
    AM_MEDIA_TYPE type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = subtypeOf(format.fourcc);
    type.formattype = FORMAT_VideoInfo;
    // In 100-nanosecond units, multiplied in 64 bits before the division to keep precision: 30/1
    // gives 333333 and 30000/1001 gives 333666.
    type.videoInfo.AvgTimePerFrame =
        format.fpsNumerator > 0 ? REFERENCE_TIME{10'000'000} * format.fpsDenominator / format.fpsNumerator : 0;
    BITMAPINFOHEADER& header = type.videoInfo.bmiHeader;
    header.biWidth = format.size.width();
    header.biHeight = format.size.height();
    const RawFormat* raw = rawFormat(format.fourcc);
    header.biBitCount = static_cast<std::uint16_t>(raw ? raw->bitsPerPixel : 24);
    header.biCompression = format.fourcc == V4L2_PIX_FMT_BGR24 ? 0 : format.fourcc;
    // BGR24 is measured by its row stride, other raw frames by their average bits: 640x480 YUYV
    // gives 614400. JPEG frames vary in length, so they get three bytes per pixel, 921600 for that
    // size.
    if (format.fourcc == V4L2_PIX_FMT_BGR24)
        header.biSizeImage = static_cast<std::uint32_t>(ui::rowStride24(format.size.width()) * format.size.height());
    else if (raw)
        header.biSizeImage =
            static_cast<std::uint32_t>(static_cast<qint64>(format.size.width()) * format.size.height() * raw->bitsPerPixel / 8);
    else
        header.biSizeImage = static_cast<std::uint32_t>(format.size.width() * format.size.height() * 3);
    return type;
}

GstPtr<GstCaps> capsOf(const CameraFormat& format)
{
    const char* media = nullptr;
    const char* gstFormat = nullptr;
    if (isJpeg(format.fourcc))
        media = "image/jpeg";
    else if (const RawFormat* raw = rawFormat(format.fourcc)) {
        media = "video/x-raw";
        gstFormat = raw->gstFormat;
    } else {
        return nullptr;
    }
    GstPtr<GstCaps> caps{gst_caps_new_simple(media, "width", G_TYPE_INT, format.size.width(), "height", G_TYPE_INT,
                                        format.size.height(), "framerate", GST_TYPE_FRACTION, format.fpsNumerator,
                                        format.fpsDenominator, nullptr)};
    // JPEG caps go without this field, which describes raw layouts. Caps must have a single owner
    // to be changed, and these were made just above.
    if (gstFormat)
        gst_caps_set_simple(caps.get(), "format", G_TYPE_STRING, gstFormat, nullptr);
    return caps;
}

} // namespace media
