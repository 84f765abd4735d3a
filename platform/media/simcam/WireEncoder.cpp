/*
 * Turns a BGR picture into the bytes a camera would send: YUY2 or I420 through GStreamer's
 * converter, JPEG through TurboJPEG. The constructor creates only the handle its format needs; the
 * caller draws into the encoder's picture and then calls toRaw or toJpeg, and the one without its
 * handle fails at once.
 */
#include "WireEncoder.h"

#include <gst/gst.h>
#include <gst/video/video.h>
#include <turbojpeg.h>

namespace media::sim {
namespace {

// What a microscope camera's encoder typically gives: detail kept, 4:2:0 colour.
constexpr int kJpegQuality = 85;

} // namespace

struct WireEncoder::Private {
    GstVideoConverter* converter = nullptr;
    tjhandle jpeg = nullptr;
    GstVideoInfo bgr{};
};

WireEncoder::WireEncoder(CameraDescription::PixelFormat format, QSize size)
    : d(std::make_unique<Private>()), picture_(size)
{
    using PixelFormat = CameraDescription::PixelFormat;
    const auto width = static_cast<guint>(size.width());
    const auto height = static_cast<guint>(size.height());
    gst_video_info_set_format(&d->bgr, GST_VIDEO_FORMAT_BGR, width, height);
    if (format == PixelFormat::Yuy2 || format == PixelFormat::I420) {
        GstVideoInfo wire;
        gst_video_info_set_format(&wire, format == PixelFormat::Yuy2 ? GST_VIDEO_FORMAT_YUY2 : GST_VIDEO_FORMAT_I420,
                                  width, height);
        d->converter = gst_video_converter_new(&d->bgr, &wire, nullptr);
    } else if (format == PixelFormat::Mjpeg) {
        d->jpeg = tjInitCompress();
    }
}

WireEncoder::~WireEncoder()
{
    if (d->converter)
        gst_video_converter_free(d->converter);
    if (d->jpeg)
        tjDestroy(d->jpeg);
}

bool WireEncoder::toRaw(GstVideoFrame* frame)
{
    if (!d->converter)
        return false;
    // The wrapper has no destroy callback, so picture_ keeps owning the bytes; it is released
    // before this method returns.
    GstVideoFrame source;
    // The picture's rows are laid out as GStreamer lays out a BGR frame of this size.
    GstBuffer* wrapped = gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, const_cast<std::uint8_t*>(picture_.data()),
                                                     picture_.byteSize(), 0, picture_.byteSize(), nullptr, nullptr);
    const bool mapped = gst_video_frame_map(&source, &d->bgr, wrapped, GST_MAP_READ);
    if (mapped) {
        gst_video_converter_frame(d->converter, &source, frame);
        gst_video_frame_unmap(&source);
    }
    gst_buffer_unref(wrapped);
    return mapped;
}

GstBuffer* WireEncoder::toJpeg()
{
    if (!d->jpeg)
        return nullptr;
    const QSize size = picture_.size();
    // The worst-case size for 4:2:0, so no picture can outgrow the buffer.
    const unsigned long capacity = tjBufSize(size.width(), size.height(), TJSAMP_420);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, capacity, nullptr);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
        if (buffer)
            gst_buffer_unref(buffer);
        return nullptr;
    }
    unsigned char* out = map.data;
    // Goes in as the room available and comes back as the JPEG's length.
    unsigned long length = capacity;
    // NOREALLOC makes TurboJPEG write into the mapped memory; otherwise it could swap out for a
    // block of its own and the buffer would stay unfilled.
    const int failed = tjCompress2(d->jpeg, picture_.data(), size.width(), bgrStride(size.width()), size.height(), TJPF_BGR,
                                   &out, &length, TJSAMP_420, kJpegQuality, TJFLAG_NOREALLOC | TJFLAG_FASTDCT);
    gst_buffer_unmap(buffer, &map);
    if (failed) {
        gst_buffer_unref(buffer);
        return nullptr;
    }
    // Cuts the buffer from its worst-case size to the picture, so downstream gets no stray bytes
    // after the JPEG.
    gst_buffer_set_size(buffer, static_cast<gssize>(length));
    return buffer;
}

} // namespace media::sim
