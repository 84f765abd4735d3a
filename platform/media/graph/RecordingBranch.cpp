#include "RecordingBranch.h"

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace media {

// What the streaming threads tell the GUI thread about the branch's stream.
struct RecordingBranch::Flow {
    std::atomic<std::uint64_t> entered{0};
    std::atomic<std::uint64_t> passed{0};
    std::atomic<bool> opened{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool endReachedWriter = false;  // under mutex
    bool broken = false;            // under mutex
    QString failure;                // under mutex
};

namespace {

using FlowPtr = std::shared_ptr<RecordingBranch::Flow>;

// Two seconds of frames at any rate the cameras offer; sizes are not limited, a recording is
// 640 x 480.
constexpr guint64 kQueuedTime = 2 * GST_SECOND;

GstPtr<GstElement> make(const char* factory)
{
    return gstSink(gst_element_factory_make(factory, nullptr));
}

std::uint64_t framesIn(GstPadProbeInfo* info)
{
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER_LIST)
        return gst_buffer_list_length(GST_PAD_PROBE_INFO_BUFFER_LIST(info));
    return 1;
}

// Each probe holds the flow for as long as GStreamer keeps the probe.
gpointer holdFlow(const FlowPtr& flow) { return new FlowPtr(flow); }
void releaseFlow(gpointer data) { delete static_cast<FlowPtr*>(data); }
RecordingBranch::Flow& flowOf(gpointer data) { return **static_cast<FlowPtr*>(data); }

constexpr auto kFrames = static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST);

GstPadProbeReturn countEntering(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    flowOf(data).entered += framesIn(info);
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn countPassing(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    flowOf(data).passed += framesIn(info);
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn watchWriter(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    RecordingBranch::Flow& flow = flowOf(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & kFrames) {
        flow.opened = true;
        return GST_PAD_PROBE_OK;
    }
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS) {
        std::lock_guard lock(flow.mutex);
        flow.endReachedWriter = true;
        flow.changed.notify_all();
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn dropFrames(GstPad*, GstPadProbeInfo*, gpointer)
{
    return GST_PAD_PROBE_DROP;
}

void addProbe(GstElement* element, const char* pad, GstPadProbeType type, GstPadProbeCallback callback,
              const FlowPtr& flow)
{
    const GstPtr<GstPad> target{gst_element_get_static_pad(element, pad)};
    if (target)
        gst_pad_add_probe(target.get(), type, callback, holdFlow(flow), releaseFlow);
}

// Whether the multiplexer takes these frames as they are.
bool multiplexerTakes(GstElement* multiplexer, const GstCaps* caps)
{
    GstPadTemplate* video = gst_element_get_pad_template(multiplexer, "video_%u");
    if (!video || !caps)
        return false;
    const GstPtr<GstCaps> accepted{gst_pad_template_get_caps(video)};
    return gst_caps_can_intersect(accepted.get(), caps);
}

bool isJpeg(const GstCaps* caps)
{
    return caps && gst_caps_get_size(caps) > 0 && gst_structure_has_name(gst_caps_get_structure(caps, 0), "image/jpeg");
}

} // namespace

RecordingBranch::RecordingBranch(Setup setup) : setup_(std::move(setup)), flow_(std::make_shared<Flow>()) {}

RecordingBranch::~RecordingBranch()
{
    for (const auto& element : elements_) {
        gst_element_set_locked_state(element.get(), FALSE);
        gst_element_set_state(element.get(), GST_STATE_NULL);
    }
}

bool RecordingBranch::build(GstElement* pipeline, GstPad* cameraPad, const GstCaps* cameraCaps)
{
    if (built_ || !pipeline || !cameraPad)
        return false;
    if (!addElements(pipeline, cameraCaps) || !linkCamera(cameraPad)) {
        removeFrom(pipeline);
        return false;
    }
    watchFlow();
    built_ = true;
    return true;
}

bool RecordingBranch::addElements(GstElement* pipeline, const GstCaps* cameraCaps)
{
    auto queue = make("queue");
    auto multiplexer = make("avimux");
    auto writer = setup_.writer ? std::move(setup_.writer) : make("filesink");
    if (!queue || !multiplexer || !writer)
        return false;
    // Frames beyond the queue's two seconds are dropped as they arrive.
    g_object_set(queue.get(), "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time", kQueuedTime, "leaky", 1,
                 nullptr);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(writer.get()), "location"))
        g_object_set(writer.get(), "location", setup_.file.toUtf8().constData(), nullptr);

    elements_.push_back(std::move(queue));
    if (setup_.encoder) {
        // An encoder takes pictures, so a JPEG camera's frames are decoded for it first.
        if (isJpeg(cameraCaps))
            elements_.push_back(make("jpegdec"));
        elements_.push_back(make("videoconvert"));
        elements_.push_back(std::move(setup_.encoder));
    } else if (!isJpeg(cameraCaps) && !multiplexerTakes(multiplexer.get(), cameraCaps)) {
        // A raw format the multiplexer does not know is written as I420.
        auto convert = make("videoconvert");
        auto format = make("capsfilter");
        if (format) {
            const GstPtr<GstCaps> i420{gst_caps_from_string("video/x-raw,format=I420")};
            g_object_set(format.get(), "caps", i420.get(), nullptr);
        }
        elements_.push_back(std::move(convert));
        elements_.push_back(std::move(format));
    }
    elements_.push_back(std::move(multiplexer));
    elements_.push_back(std::move(writer));

    for (const auto& element : elements_) {
        if (!element || !gst_bin_add(GST_BIN(pipeline), element.get()))
            return false;
    }
    // The multiplexer's pad is asked for by kind: it also takes sound.
    const size_t multiplexerAt = elements_.size() - 2;
    for (size_t i = 1; i < elements_.size(); ++i) {
        const char* input = i == multiplexerAt ? "video_%u" : nullptr;
        if (!gst_element_link_pads(elements_[i - 1].get(), nullptr, elements_[i].get(), input))
            return false;
    }
    return true;
}

bool RecordingBranch::linkCamera(GstPad* cameraPad)
{
    const GstPtr<GstPad> input{gst_element_get_static_pad(elements_.front().get(), "sink")};
    if (!input || !GST_PAD_LINK_SUCCESSFUL(gst_pad_link(cameraPad, input.get())))
        return false;
    cameraPad_ = gstRef(cameraPad);
    return true;
}

void RecordingBranch::watchFlow()
{
    GstElement* queue = elements_.front().get();
    addProbe(queue, "sink", kFrames, countEntering, flow_);
    addProbe(queue, "src", kFrames, countPassing, flow_);
    addProbe(elements_.back().get(), "sink",
             static_cast<GstPadProbeType>(kFrames | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM), watchWriter, flow_);
}

void RecordingBranch::removeFrom(GstElement* pipeline)
{
    for (const auto& element : elements_) {
        if (element && GST_OBJECT_PARENT(element.get()) == GST_OBJECT(pipeline))
            gst_bin_remove(GST_BIN(pipeline), element.get());
    }
    elements_.clear();
}

void RecordingBranch::finish()
{
    if (!built_ || finishing_)
        return;
    finishing_ = true;

    // Nothing more enters; the rest of the graph goes on meanwhile.
    gst_pad_add_probe(cameraPad_.get(), kFrames, dropFrames, nullptr, nullptr);
    // A branch whose graph never ran, or was taken down meanwhile, has nothing to drain.
    GstElement* queue = elements_.front().get();
    GstState state = GST_STATE_NULL;
    gst_element_get_state(queue, &state, nullptr, 0);
    const bool running = GST_OBJECT_PARENT(queue) && state >= GST_STATE_PAUSED;
    {
        std::unique_lock lock(flow_->mutex);
        if (!running && !flow_->broken && !flow_->endReachedWriter)
            flow_->failure = QStringLiteral("The recording did not run.");
        const bool wait = running && !flow_->broken && !flow_->endReachedWriter;
        lock.unlock();
        if (wait) {
            // Queued behind the frames already in; refused when the camera's own end came first.
            const GstPtr<GstPad> input{gst_element_get_static_pad(queue, "sink")};
            gst_pad_send_event(input.get(), gst_event_new_eos());
        }
        lock.lock();
        if (wait)
            flow_->changed.wait_for(lock, setup_.drainLimit,
                                    [this] { return flow_->endReachedWriter || flow_->broken; });
        if (!flow_->endReachedWriter && flow_->failure.isEmpty()) {
            flow_->failure = QStringLiteral("The end of the recording did not reach the file within %1 ms.")
                                 .arg(setup_.drainLimit.count());
        }
    }
    // Stopped for good: the file is closed now, and a later start of the graph cannot open it
    // again, which would empty it.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        gst_element_set_locked_state(it->get(), TRUE);
        gst_element_set_state(it->get(), GST_STATE_NULL);
    }
}

bool RecordingBranch::finished() const
{
    return finishing_;
}

bool RecordingBranch::claimFailure(GstObject* origin, const QString& reason)
{
    bool ours = false;
    for (const auto& element : elements_) {
        if (origin == GST_OBJECT(element.get()) || gst_object_has_as_ancestor(origin, GST_OBJECT(element.get())))
            ours = true;
    }
    if (!ours)
        return false;
    std::lock_guard lock(flow_->mutex);
    if (!flow_->broken) {
        flow_->broken = true;
        flow_->failure = reason;
        flow_->changed.notify_all();
    }
    return true;
}

RecordingReport RecordingBranch::report() const
{
    RecordingReport report;
    report.file = setup_.file;
    report.opened = flow_->opened;
    report.framesEntered = flow_->entered;
    std::lock_guard lock(flow_->mutex);
    report.finished = finishing_ && flow_->endReachedWriter && !flow_->broken;
    report.failed = !flow_->failure.isEmpty();
    report.failure = flow_->failure;
    // Until the end, frames still queued are neither written nor lost.
    std::uint64_t queued = 0;
    if (!finishing_ && !elements_.empty()) {
        guint level = 0;
        g_object_get(elements_.front().get(), "current-level-buffers", &level, nullptr);
        queued = level;
    }
    const std::uint64_t passed = flow_->passed;
    report.framesDropped = report.framesEntered > passed + queued ? report.framesEntered - passed - queued : 0;
    return report;
}

} // namespace media
