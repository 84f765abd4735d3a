/*
 * Carries video frames from a GStreamer sink to a reader that wants their pixels. The appsink's
 * callbacks pull each sample on the streaming thread and pass it to the given handler, which can
 * store it in a LatestSample. A reader takes a reference of its own from there and wraps it in a
 * MappedFrame, which maps the buffer for as long as its QImage is used.
 */
#include "LatestSample.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

namespace media {

LatestSample::~LatestSample()
{
    clear();
}

void LatestSample::store(GstPtr<GstSample> sample)
{
    {
        std::lock_guard lock(mutex_);
        sample_.swap(sample);
    }
    // The previous frame is let go outside the lock.
}

GstPtr<GstSample> LatestSample::take() const
{
    std::lock_guard lock(mutex_);
    // The new reference is made under the lock; otherwise a store could free the frame between
    // reading the pointer and referencing it.
    return gstRef(sample_.get());
}

void LatestSample::clear()
{
    store(nullptr);
}

bool LatestSample::empty() const
{
    std::lock_guard lock(mutex_);
    return sample_ == nullptr;
}

struct MappedFrame::Map {
    GstVideoFrame frame;
};

MappedFrame::MappedFrame(GstPtr<GstSample> sample) : sample_(std::move(sample))
{
    // Every early return here leaves image_ null, so valid() is false for a missing sample,
    // unusable caps, another pixel format or a failed mapping.
    if (!sample_)
        return;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample_.get());
    GstCaps* caps = gst_sample_get_caps(sample_.get());
    if (!buffer || !caps || !gst_video_info_from_caps(&info, caps))
        return;
    // BGRx in memory is Qt's RGB32 on a little-endian machine, the format Qt scales fastest.
    QImage::Format format;
    switch (GST_VIDEO_INFO_FORMAT(&info)) {
    case GST_VIDEO_FORMAT_BGR: format = QImage::Format_BGR888; break;
    case GST_VIDEO_FORMAT_BGRx: format = QImage::Format_RGB32; break;
    default: return;
    }
    auto map = std::make_unique<Map>();
    if (!gst_video_frame_map(&map->frame, &info, buffer, GST_MAP_READ))
        return;
    map_ = std::move(map);
    // The image borrows the mapped memory. Rows may be padded, hence the explicit stride: 638 BGR
    // pixels fill 1914 bytes, but GStreamer's default row takes 1916.
    image_ = QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&map_->frame, 0)),
                    GST_VIDEO_FRAME_WIDTH(&map_->frame), GST_VIDEO_FRAME_HEIGHT(&map_->frame),
                    GST_VIDEO_FRAME_PLANE_STRIDE(&map_->frame, 0), format);
}

MappedFrame::~MappedFrame()
{
    // The image goes first because it points into the mapping; sample_ is released after this
    // body, so the buffer outlives its unmapping.
    image_ = QImage();
    if (map_)
        gst_video_frame_unmap(&map_->frame);
}

namespace {

struct SinkContext {
    SampleHandler onSample;
    std::shared_ptr<void> data;
};

GstFlowReturn pullSample(GstAppSink* sink, gpointer context)
{
    auto* c = static_cast<SinkContext*>(context);
    if (GstPtr<GstSample> sample{gst_app_sink_pull_sample(sink)})
        c->onSample(std::move(sample), c->data.get());
    return GST_FLOW_OK;
}

GstFlowReturn pullPreroll(GstAppSink* sink, gpointer context)
{
    auto* c = static_cast<SinkContext*>(context);
    if (GstPtr<GstSample> sample{gst_app_sink_pull_preroll(sink)})
        c->onSample(std::move(sample), c->data.get());
    return GST_FLOW_OK;
}

void deleteContext(gpointer context)
{
    delete static_cast<SinkContext*>(context);
}

} // namespace

GstElement* makeVideoAppSink(const char* format, bool sync, SampleHandler onSample, std::shared_ptr<void> data)
{
    GstElement* element = gst_element_factory_make("appsink", nullptr);
    if (!element)
        return nullptr;
    const GstPtr<GstCaps> caps{format ? gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, format, nullptr)
                                      : gst_caps_new_empty_simple("video/x-raw")};
    // With one buffer and drop set, a full queue discards its old frame instead of blocking the
    // stream.
    g_object_set(element, "caps", caps.get(), "max-buffers", 1u, "drop", TRUE, "sync", sync ? TRUE : FALSE, "emit-signals",
                 FALSE, "wait-on-eos", FALSE, "enable-last-sample", FALSE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = pullSample;
    callbacks.new_preroll = pullPreroll;
    gst_app_sink_set_callbacks(GST_APP_SINK(element), &callbacks, new SinkContext{onSample, std::move(data)},
                               deleteContext);
    return element;
}

} // namespace media
