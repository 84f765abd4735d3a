#include "RecordingBranch.h"

#include <gst/gst.h>

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace media {

// What the streaming threads tell the GUI thread about the branch's stream.
struct RecordingBranch::Flow {
    std::atomic<std::uint64_t> entered{0};
    std::atomic<std::uint64_t> passed{0};  // went on from the queue
    std::atomic<std::uint64_t> muxed{0};   // reached the multiplexer
    std::atomic<bool> opened{false};
    // Set at the finish: what is still queued goes, all but the two newest frames. The
    // repeater makes up for the frames between by the nearest of those it got, so the time
    // up to the newest needs the one before it too.
    std::atomic<bool> discarding{false};
    std::atomic<GstClockTime> firstTaken{GST_CLOCK_TIME_NONE};
    std::atomic<GstClockTime> lastTaken{GST_CLOCK_TIME_NONE};    // the newest frame that entered
    std::atomic<GstClockTime> beforeLast{GST_CLOCK_TIME_NONE};  // and the one before it
    std::atomic<GstClockTime> lastEnd{GST_CLOCK_TIME_NONE};    // and the end of its time
    std::mutex mutex;
    std::condition_variable changed;
    bool endReachedWriter = false;  // under mutex
    bool broken = false;            // under mutex
    bool diskFull = false;          // under mutex
    QString failure;                // under mutex
    // Under mutex: of each frame the multiplexer took, up to the last that depends on an
    // earlier one (the frames after it count as key frames).
    std::vector<bool> deltaFrames;
    std::atomic<bool> anyDelta{false};
};

namespace {

using FlowPtr = std::shared_ptr<RecordingBranch::Flow>;

// Two seconds of frames at any rate the cameras offer; sizes are not limited, a recording is
// 640 x 480.
constexpr guint64 kQueuedTime = 2 * GST_SECOND;

std::optional<std::uint64_t>& writeLimit()
{
    static std::optional<std::uint64_t> limit;
    return limit;
}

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
    RecordingBranch::Flow& flow = flowOf(data);
    flow.entered += framesIn(info);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        const GstBuffer* frame = GST_PAD_PROBE_INFO_BUFFER(info);
        const GstClockTime taken = GST_BUFFER_PTS(frame);
        if (GST_CLOCK_TIME_IS_VALID(taken)) {
            GstClockTime none = GST_CLOCK_TIME_NONE;
            flow.firstTaken.compare_exchange_strong(none, taken);
            flow.beforeLast = flow.lastTaken.load();
            flow.lastTaken = taken;
            flow.lastEnd = GST_BUFFER_DURATION_IS_VALID(frame) ? taken + GST_BUFFER_DURATION(frame) : taken;
        }
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn passOrDiscard(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    RecordingBranch::Flow& flow = flowOf(data);
    if (flow.discarding && (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER)) {
        const GstClockTime taken = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
        const GstClockTime kept = flow.beforeLast;
        if (GST_CLOCK_TIME_IS_VALID(taken) && GST_CLOCK_TIME_IS_VALID(kept) && taken < kept)
            return GST_PAD_PROBE_DROP;
    }
    flow.passed += framesIn(info);
    return GST_PAD_PROBE_OK;
}

void noteFrame(RecordingBranch::Flow& flow, const GstBuffer* frame)
{
    const std::uint64_t number = flow.muxed++;
    // A frame past the end of the list counts as a key frame: a stream of pictures that
    // stand alone takes no lock, and the list starts at its first frame that depends on an
    // earlier one. Only the multiplexer's input thread comes here.
    const bool delta = GST_BUFFER_FLAG_IS_SET(frame, GST_BUFFER_FLAG_DELTA_UNIT);
    if (!delta && !flow.anyDelta.load(std::memory_order_relaxed))
        return;
    flow.anyDelta.store(true, std::memory_order_relaxed);
    std::lock_guard lock(flow.mutex);
    flow.deltaFrames.resize(number, false);
    flow.deltaFrames.push_back(delta);
}

GstPadProbeReturn countMuxed(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    RecordingBranch::Flow& flow = flowOf(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
        GstBufferList* frames = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
        for (guint i = 0; i < gst_buffer_list_length(frames); ++i)
            noteFrame(flow, gst_buffer_list_get(frames, i));
    } else {
        noteFrame(flow, GST_PAD_PROBE_INFO_BUFFER(info));
    }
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

void addProbe(GstPad* target, GstPadProbeType type, GstPadProbeCallback callback, const FlowPtr& flow)
{
    if (target)
        gst_pad_add_probe(target, type, callback, holdFlow(flow), releaseFlow);
}

void addProbe(GstElement* element, const char* pad, GstPadProbeType type, GstPadProbeCallback callback,
              const FlowPtr& flow)
{
    const GstPtr<GstPad> target{gst_element_get_static_pad(element, pad)};
    addProbe(target.get(), type, callback, flow);
}

// A writer that takes so many bytes and then fails as a full disk does: the write that
// crosses the limit goes out in part.
struct LimitedWriter {
    GstElement* writer;  // not held: the probe lives on the writer's own pad
    std::uint64_t limit;
    std::uint64_t position = 0;
    bool full = false;
};

GstPadProbeReturn limitWrites(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto& state = *static_cast<LimitedWriter*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
            const GstSegment* segment = nullptr;
            gst_event_parse_segment(event, &segment);
            if (segment->format == GST_FORMAT_BYTES)
                state.position = segment->start;
        }
        return GST_PAD_PROBE_OK;
    }
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const gsize size = gst_buffer_get_size(buffer);
    if (state.full) {
        gst_buffer_unref(buffer);
        GST_PAD_PROBE_INFO_FLOW_RETURN(info) = GST_FLOW_ERROR;
        return GST_PAD_PROBE_HANDLED;
    }
    if (state.position + size > state.limit) {
        state.full = true;
        const gsize room = state.position < state.limit ? gsize(state.limit - state.position) : 0;
        GST_PAD_PROBE_INFO_DATA(info) = gst_buffer_copy_region(buffer, GST_BUFFER_COPY_ALL, 0, room);
        gst_buffer_unref(buffer);
        GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NO_SPACE_LEFT,
                                            "No space left on the resource.");
        gst_element_post_message(state.writer,
                                 gst_message_new_error(GST_OBJECT(state.writer), error, "the test's write limit"));
        g_error_free(error);
    }
    state.position += size;
    return GST_PAD_PROBE_OK;
}

void limitWriter(GstElement* writer, std::uint64_t bytes)
{
    const GstPtr<GstPad> input{gst_element_get_static_pad(writer, "sink")};
    if (!input)
        return;
    gst_pad_add_probe(input.get(),
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      limitWrites, new LimitedWriter{writer, bytes},
                      [](gpointer state) { delete static_cast<LimitedWriter*>(state); });
}

// Whether the element takes these frames as they are.
bool takes(GstElement* element, const char* padTemplate, const GstCaps* caps)
{
    GstPadTemplate* input = gst_element_get_pad_template(element, padTemplate);
    if (!input || !caps)
        return false;
    const GstPtr<GstCaps> accepted{gst_pad_template_get_caps(input)};
    return gst_caps_can_intersect(accepted.get(), caps);
}

bool isJpeg(const GstCaps* caps)
{
    return caps && gst_caps_get_size(caps) > 0 && gst_structure_has_name(gst_caps_get_structure(caps, 0), "image/jpeg");
}

// What the element sends out, as far as it says before it runs.
GstPtr<GstCaps> outputOf(GstElement* element)
{
    const GstPtr<GstPad> output{gst_element_get_static_pad(element, "src")};
    return GstPtr<GstCaps>{output ? gst_pad_query_caps(output.get(), nullptr) : nullptr};
}

} // namespace

void RecordingBranch::SetWriteLimitForTesting(std::optional<std::uint64_t> bytes)
{
    writeLimit() = bytes;
}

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
    const QFileInfo place(setup_.file);
    before_ = {place.exists(), place.size(), place.lastModified()};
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
    // Beyond the queue's two seconds the oldest frames go: the newest is the one to keep at
    // the stop.
    g_object_set(queue.get(), "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time", kQueuedTime, "leaky", 2,
                 nullptr);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(writer.get()), "location"))
        g_object_set(writer.get(), "location", setup_.file.toUtf8().constData(), nullptr);
    if (writeLimit())
        limitWriter(writer.get(), *writeLimit());

    if (cameraCaps && gst_caps_get_size(cameraCaps) > 0)
        gst_structure_get_fraction(gst_caps_get_structure(cameraCaps, 0), "framerate", &rateNumerator_,
                                   &rateDenominator_);

    elements_.push_back(std::move(queue));
    GstPtr<GstCaps> frames{cameraCaps ? gst_caps_copy(cameraCaps) : nullptr};
    if (setup_.encoder) {
        // An encoder takes pictures, so a JPEG camera's frames are decoded for it first.
        if (isJpeg(cameraCaps))
            elements_.push_back(make("jpegdec"));
        elements_.push_back(make("videoconvert"));
        frames = outputOf(setup_.encoder.get());
        elements_.push_back(std::move(setup_.encoder));
    } else if (!isJpeg(cameraCaps) && !takes(multiplexer.get(), "video_%u", cameraCaps)) {
        // A raw format the multiplexer does not know is written as I420.
        auto convert = make("videoconvert");
        auto format = make("capsfilter");
        frames.reset(gst_caps_from_string("video/x-raw,format=I420"));
        if (format)
            g_object_set(format.get(), "caps", frames.get(), nullptr);
        elements_.push_back(std::move(convert));
        elements_.push_back(std::move(format));
    }
    // A frame that stands alone can stand in for the ones lost after it.
    if (rateNumerator_ > 0) {
        auto repeater = make("videorate");
        if (repeater && takes(repeater.get(), "sink", frames.get())) {
            g_object_set(repeater.get(), "skip-to-first", TRUE, nullptr);
            repeater_ = gstRef(repeater.get());
            elements_.push_back(std::move(repeater));
        }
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
    addProbe(queue, "src", kFrames, passOrDiscard, flow_);
    const size_t multiplexerAt = elements_.size() - 2;
    addProbe(elements_[multiplexerAt - 1].get(), "src", kFrames, countMuxed, flow_);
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
    repeater_.reset();
}

void RecordingBranch::runOnItsOwn()
{
    // A sink still on its way to the pause counts as paused: it waits for the next frame.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        GstState state = GST_STATE_NULL;
        GstState pending = GST_STATE_VOID_PENDING;
        gst_element_get_state(it->get(), &state, &pending, 0);
        if (state != GST_STATE_PLAYING || pending != GST_STATE_VOID_PENDING) {
            gst_element_set_locked_state(it->get(), TRUE);
            gst_element_set_state(it->get(), GST_STATE_PLAYING);
        }
    }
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
        bool wait = running && !flow_->broken && !flow_->endReachedWriter;
        lock.unlock();
        if (wait) {
            // A slow compressor would take seconds for what waits in the queue; the newest
            // frames stand for its time instead.
            flow_->discarding = true;
            runOnItsOwn();
            // Queued behind the frames still in. Refused when the camera's own end came first,
            // which still comes through, or when the stream already failed further down (a
            // writer that could not write, its error not yet told): then nothing will.
            const GstPtr<GstPad> input{gst_element_get_static_pad(queue, "sink")};
            if (!gst_pad_send_event(input.get(), gst_event_new_eos()) && !GST_PAD_IS_EOS(input.get()))
                wait = false;
        }
        lock.lock();
        // Failures are claimed on this thread, not while it waits: only the writer's end of
        // the stream, from the streaming thread, ends the wait early.
        if (wait)
            flow_->changed.wait_for(lock, setup_.drainLimit, [this] { return flow_->endReachedWriter; });
    }
    // The repeater forgets its counts when it stops.
    repeats_ = repeatCounts();
    // Stopped for good: the file is closed now, and a later start of the graph cannot open it
    // again, which would empty it.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        gst_element_set_locked_state(it->get(), TRUE);
        gst_element_set_state(it->get(), GST_STATE_NULL);
    }
    completeFile();
}

std::pair<std::uint64_t, std::uint64_t> RecordingBranch::repeatCounts() const
{
    guint64 repeated = 0;
    guint64 leftOut = 0;
    if (repeater_)
        g_object_get(repeater_.get(), "duplicate", &repeated, "drop", &leftOut, nullptr);
    return {repeated, leftOut};
}

void RecordingBranch::completeFile()
{
    bool multiplexerFinished = false;
    std::vector<bool> deltaFrames;
    {
        std::lock_guard lock(flow_->mutex);
        multiplexerFinished = flow_->endReachedWriter && !flow_->broken;
        deltaFrames = flow_->deltaFrames;
    }
    // The writer's error may still be on its way to the message loop: the file tells.
    if (multiplexerFinished && flow_->opened && aviLeftOpen(setup_.file))
        multiplexerFinished = false;
    endedByMultiplexer_ = multiplexerFinished;
    std::uint64_t frames = flow_->muxed;
    if (!multiplexerFinished && flow_->opened) {
        rebuilt_ = finishOpenAvi(setup_.file, deltaFrames);
        frames = rebuilt_->frames;
        if (!rebuilt_->finished) {
            std::lock_guard lock(flow_->mutex);
            if (flow_->failure.isEmpty())
                flow_->failure = rebuilt_->failure;
        }
    }
    if (frames == 0)
        removeFileIfOurs();
}

void RecordingBranch::removeFileIfOurs()
{
    // Only a file this recording wrote: the one chosen may be a device, or a file the graph
    // never came to open.
    const QFileInfo place(setup_.file);
    if (!place.exists() || !place.isFile() || place.isSymLink())
        return;
    if (before_.existed && place.size() == before_.size && place.lastModified() == before_.modified)
        return;
    removed_ = QFile::remove(setup_.file);
}

bool RecordingBranch::finished() const
{
    return finishing_;
}

bool RecordingBranch::claimFailure(GstObject* origin, const QString& reason, bool diskFull)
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
        flow_->diskFull = diskFull;
        flow_->failure = reason;
    }
    return true;
}

RecordingReport RecordingBranch::report() const
{
    RecordingReport report;
    report.file = setup_.file;
    report.opened = flow_->opened;
    report.framesEntered = flow_->entered;
    const auto [repeated, leftOut] = finishing_ ? repeats_ : repeatCounts();
    report.framesRepeated = repeated;
    const GstClockTime first = flow_->firstTaken;
    const GstClockTime end = flow_->lastEnd;
    if (GST_CLOCK_TIME_IS_VALID(first) && GST_CLOCK_TIME_IS_VALID(end) && end > first)
        report.secondsRecorded = double(end - first) / GST_SECOND;

    std::lock_guard lock(flow_->mutex);
    report.endingRebuilt = rebuilt_.has_value();
    report.removed = removed_;
    report.finished = finishing_ && (endedByMultiplexer_ || (rebuilt_ && rebuilt_->finished) || removed_);
    report.diskFull = flow_->diskFull;
    report.failure = flow_->failure;
    report.failed = !flow_->failure.isEmpty();
    if (finishing_) {
        report.framesInFile = rebuilt_ ? rebuilt_->frames : flow_->muxed.load();
        if (removed_)
            report.framesInFile = 0;
        const std::uint64_t kept = report.framesInFile > repeated ? report.framesInFile - repeated : 0;
        report.framesDropped = report.framesEntered > kept ? report.framesEntered - kept : 0;
        if (rateNumerator_ > 0)
            report.secondsInFile = double(report.framesInFile) * rateDenominator_ / rateNumerator_;
    } else {
        // Until the end, frames still queued are neither written nor lost.
        guint level = 0;
        if (!elements_.empty())
            g_object_get(elements_.front().get(), "current-level-buffers", &level, nullptr);
        const std::uint64_t passed = flow_->passed;
        const std::uint64_t kept = passed + level;
        report.framesDropped = (report.framesEntered > kept ? report.framesEntered - kept : 0) + leftOut;
    }
    return report;
}

} // namespace media
