/*
 * Copies one video frame out of a GstSample into a BGR888 QImage, converting it when its format
 * differs. convert maps the input frame, makes the image fit, then either copies rows or runs a
 * GstVideoConverter that writes straight into the image's memory. prepare keeps that converter for
 * as long as the caps stay equal, and the mutex guards the converter and its caps.
 */
#include "BgrConversion.h"

#include <gst/video/video.h>

#include <cstring>

namespace media {
namespace {

// The rows of a QImage seen as a GStreamer BGR frame, for the converter to write into.
struct WrappedImage {
    // The buffer borrows the image's pixels without owning them, so the image must outlive this
    // object and must not be reallocated meanwhile. Check mapped before using frame.
    explicit WrappedImage(QImage& image)
    {
        gst_video_info_set_format(&info, GST_VIDEO_FORMAT_BGR, static_cast<guint>(image.width()),
                                  static_cast<guint>(image.height()));
        // The format call filled in GStreamer's own row stride and size; the image's real ones
        // replace them, so that rows land where QImage expects them.
        GST_VIDEO_INFO_PLANE_STRIDE(&info, 0) = static_cast<gint>(image.bytesPerLine());
        GST_VIDEO_INFO_SIZE(&info) = static_cast<gsize>(image.sizeInBytes());
        buffer.reset(gst_buffer_new_wrapped_full(GstMemoryFlags(0), image.bits(), static_cast<gsize>(image.sizeInBytes()),
                                                 0, static_cast<gsize>(image.sizeInBytes()), nullptr, nullptr));
        mapped = gst_video_frame_map(&frame, &info, buffer.get(), GST_MAP_WRITE);
    }
    ~WrappedImage()
    {
        // Unmapped in the destructor body, before the members go, because the mapping still refers
        // to the buffer.
        if (mapped)
            gst_video_frame_unmap(&frame);
    }
    GstVideoInfo info;
    GstPtr<GstBuffer> buffer;
    GstVideoFrame frame;
    bool mapped = false;
};

} // namespace

BgrConversion::BgrConversion() = default;

BgrConversion::~BgrConversion()
{
    if (converter_)
        gst_video_converter_free(converter_);
}

// Makes sure converter_ fits caps. Call it with mutex_ held, as it may free and replace the
// converter.
bool BgrConversion::prepare(GstCaps* caps)
{
    if (converter_ && input_ && gst_caps_is_equal(input_.get(), caps))
        return true;
    if (converter_)
        gst_video_converter_free(converter_);
    // Both are emptied before anything can fail, so a failed attempt leaves no freed pointer
    // behind and the next call starts afresh.
    converter_ = nullptr;
    input_.reset();
    GstVideoInfo in;
    if (!gst_video_info_from_caps(&in, caps))
        return false;
    GstVideoInfo out;
    gst_video_info_set_format(&out, GST_VIDEO_FORMAT_BGR, GST_VIDEO_INFO_WIDTH(&in), GST_VIDEO_INFO_HEIGHT(&in));
    // The converter changes neither the frame rate nor, here, the pixel shape; it refuses input
    // and output whose rates differ, so these are carried over.
    GST_VIDEO_INFO_FPS_N(&out) = GST_VIDEO_INFO_FPS_N(&in);
    GST_VIDEO_INFO_FPS_D(&out) = GST_VIDEO_INFO_FPS_D(&in);
    GST_VIDEO_INFO_PAR_N(&out) = GST_VIDEO_INFO_PAR_N(&in);
    GST_VIDEO_INFO_PAR_D(&out) = GST_VIDEO_INFO_PAR_D(&in);
    // The options videoconvert sets by default, so that a frame taken here equals the
    // frame a videoconvert in the stream would have given.
    GstStructure* config = gst_structure_new(
        "BgrConversion", GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_BAYER,
        GST_VIDEO_CONVERTER_OPT_DITHER_QUANTIZATION, G_TYPE_UINT, 1u, GST_VIDEO_CONVERTER_OPT_CHROMA_RESAMPLER_METHOD,
        GST_TYPE_VIDEO_RESAMPLER_METHOD, GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_CONVERTER_OPT_ALPHA_MODE,
        GST_TYPE_VIDEO_ALPHA_MODE, GST_VIDEO_ALPHA_MODE_COPY, GST_VIDEO_CONVERTER_OPT_CHROMA_MODE,
        GST_TYPE_VIDEO_CHROMA_MODE, GST_VIDEO_CHROMA_MODE_FULL, GST_VIDEO_CONVERTER_OPT_MATRIX_MODE,
        GST_TYPE_VIDEO_MATRIX_MODE, GST_VIDEO_MATRIX_MODE_FULL, GST_VIDEO_CONVERTER_OPT_GAMMA_MODE,
        GST_TYPE_VIDEO_GAMMA_MODE, GST_VIDEO_GAMMA_MODE_NONE, GST_VIDEO_CONVERTER_OPT_PRIMARIES_MODE,
        GST_TYPE_VIDEO_PRIMARIES_MODE, GST_VIDEO_PRIMARIES_MODE_NONE, GST_VIDEO_CONVERTER_OPT_THREADS, G_TYPE_UINT, 1u,
        nullptr);
    // The converter takes ownership of config, so it is not freed here.
    converter_ = gst_video_converter_new(&in, &out, config);
    if (!converter_)
        return false;
    input_ = gstRef(caps);
    return true;
}

bool BgrConversion::convert(GstSample* sample, QImage& out)
{
    GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
    GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
    GstVideoInfo info;
    if (!buffer || !caps || !gst_video_info_from_caps(&info, caps))
        return false;
    const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return false;
    // A reused image avoids an allocation for each frame; a new size or format replaces it.
    if (out.size() != size || out.format() != QImage::Format_BGR888)
        out = QImage(size, QImage::Format_BGR888);
    // A QImage that could not be allocated is null, and then neither branch may write to it.
    bool done = !out.isNull();
    if (done && GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_BGR) {
        // Already BGR: the rows are copied, nothing is converted.
        const auto* from = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
        const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
        // Row by row, since the two strides may differ. At width 5 a row has 15 bytes of pixels,
        // but a QImage it allocates itself uses 16 per row; only the 15 are copied.
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(out.scanLine(y), from + static_cast<std::ptrdiff_t>(y) * stride, static_cast<size_t>(size.width()) * 3);
    } else if (done) {
        // The copy above uses no members and needs no lock. The lock does not protect out, which
        // belongs to the caller.
        std::lock_guard lock(mutex_);
        WrappedImage target(out);
        done = target.mapped && prepare(caps);
        if (done)
            gst_video_converter_frame(converter_, &frame, &target.frame);
    }
    gst_video_frame_unmap(&frame);
    return done;
}

} // namespace media
