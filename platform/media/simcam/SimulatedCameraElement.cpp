/*
 * Implements a live GStreamer push source that plays a camera described by a file: it offers the
 * described formats, draws numbered frames and sends them as raw video or JPEG. Setting the
 * property parses the file for getCaps; start parses it again and copies the result into running,
 * which the streaming calls then use. setCaps builds the generator and, for formats other than
 * BGR, the encoder, so it has to come after start and before create. create draws one frame,
 * stamps it from the frame counter and hands it on.
 */
#include "SimulatedCameraElement.h"

#include "platform/media/GstPtr.h"

#include "CameraControls.h"
#include "CameraDescription.h"
#include "FrameGenerator.h"
#include "WireEncoder.h"

#include <gst/base/gstpushsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QByteArray>
#include <QFileInfo>

#include <memory>
#include <mutex>
#include <optional>

GST_DEBUG_CATEGORY_STATIC(kvala_sim_cam_debug);
#define GST_CAT_DEFAULT kvala_sim_cam_debug

namespace {

using media::sim::CameraDescription;
using media::sim::FrameGenerator;

// The caps, the time stamps and the latency derive from this rate, but the pad template spells out
// 30/1 as text and has to be changed along with it.
constexpr int kFramesPerSecond = 30;

// Everything the element keeps besides its GObject parts.
struct SimulatedCameraState {
    // Guarded by mutex: the property and the caps queries come from any thread.
    std::mutex mutex;
    QString descriptionFile;
    std::optional<CameraDescription> description;
    QString descriptionError;

    // Streaming thread (and start/stop, which never run beside it).
    std::shared_ptr<media::sim::CameraControls> controls;
    // A copy taken at start, so that setting the property during a run cannot change the camera
    // under the streaming thread, which reads it without the lock.
    CameraDescription running;
    std::unique_ptr<FrameGenerator> generator;
    // Every format but BGR is drawn in BGR first and then encoded as the camera sends it.
    std::unique_ptr<media::sim::WireEncoder> encoder;
    GstVideoInfo info{};
    // Drives both the drawn picture and the time stamps; setCaps leaves it alone, so time runs on
    // across a change of format.
    std::uint64_t frameNumber = 0;

    void readDescription()
    {
        description = media::sim::readCameraDescription(descriptionFile, &descriptionError);
    }
};

} // namespace

// GObject allocates this as zeroed plain memory and runs no C++ constructor, so the C++ members
// sit behind a pointer that init creates and finalize deletes. parent has to stay first, because
// GStreamer casts the same address to its base types.
struct KvalaSimCamSrc {
    GstPushSrc parent;
    SimulatedCameraState* state;
};

struct KvalaSimCamSrcClass {
    GstPushSrcClass parent_class;
};

G_DEFINE_TYPE(KvalaSimCamSrc, kvala_sim_cam_src, GST_TYPE_PUSH_SRC)

namespace {

enum { PROP_0, PROP_DESCRIPTION };

SimulatedCameraState& stateOf(gpointer object)
{
    return *reinterpret_cast<KvalaSimCamSrc*>(object)->state;
}

// Works from the frame number each time instead of adding up a rounded duration, so the error does
// not build up: frames 1, 2 and 3 give 33333333, 66666666 and 100000000 ns.
GstClockTime frameTime(std::uint64_t frameNumber)
{
    return gst_util_uint64_scale(frameNumber, GST_SECOND, kFramesPerSecond);
}

using PixelFormat = CameraDescription::PixelFormat;

// The raw format's GStreamer name; null for MJPEG.
const char* rawFormatName(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Bgr: return "BGR";
    case PixelFormat::Yuy2: return "YUY2";
    case PixelFormat::I420: return "I420";
    case PixelFormat::Mjpeg: return nullptr;
    }
    return nullptr;
}

// Makes one structure per size, in the description's order, which GStreamer reads as order of
// preference. A 1280x1024 YUY2 camera gives video/x-raw with format=YUY2, 30/1 and square pixels.
// The caller owns the result.
GstCaps* capsForFormats(const QList<QSize>& formats, PixelFormat pixelFormat)
{
    GstCaps* caps = gst_caps_new_empty();
    const char* raw = rawFormatName(pixelFormat);
    for (const QSize& format : formats) {
        GstStructure* structure = gst_structure_new(raw ? "video/x-raw" : "image/jpeg", "width", G_TYPE_INT,
                                                    format.width(), "height", G_TYPE_INT, format.height(), "framerate",
                                                    GST_TYPE_FRACTION, kFramesPerSecond, 1, "pixel-aspect-ratio",
                                                    GST_TYPE_FRACTION, 1, 1, nullptr);
        if (raw)
            gst_structure_set(structure, "format", G_TYPE_STRING, raw, nullptr);
        gst_caps_append_structure(caps, structure);
    }
    return caps;
}

GstStaticPadTemplate sourceTemplate = GST_STATIC_PAD_TEMPLATE(
    "src", GST_PAD_SRC, GST_PAD_ALWAYS,
    GST_STATIC_CAPS("video/x-raw, format=(string){ BGR, YUY2, I420 }, width=(int)[16, 4096], height=(int)[16, 4096], "
                    "framerate=(fraction)30/1, pixel-aspect-ratio=(fraction)1/1; "
                    "image/jpeg, width=(int)[16, 4096], height=(int)[16, 4096], "
                    "framerate=(fraction)30/1, pixel-aspect-ratio=(fraction)1/1"));

bool isJpegCaps(GstCaps* caps)
{
    return caps && gst_caps_get_size(caps) > 0 &&
           gst_structure_has_name(gst_caps_get_structure(caps, 0), "image/jpeg");
}

// The element has one property, its description file. `use` runs with the state locked;
// what it throws stays inside GStreamer's callback, where `failed` answers for it.
template <class Use, class Failed>
void onDescriptionProperty(GObject* object, guint id, GParamSpec* spec, Use use, Failed failed)
{
    if (id != PROP_DESCRIPTION) {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
        return;
    }
    // The callers are C code, which an exception must not cross. By the time failed runs,
    // unwinding has released the lock.
    try {
        SimulatedCameraState& state = stateOf(object);
        std::lock_guard lock(state.mutex);
        use(state);
    } catch (...) {
        failed();
    }
}

void setProperty(GObject* object, guint id, const GValue* value, GParamSpec* spec)
{
    onDescriptionProperty(
        object, id, spec,
        [&](SimulatedCameraState& state) {
            const char* file = g_value_get_string(value);
            state.descriptionFile = QString::fromUtf8(file ? file : "");
            // Parsed at once so that getCaps can offer the camera's own formats even before start;
            // a parse failure is reported only by start.
            state.readDescription();
        },
        [&] { GST_WARNING_OBJECT(object, "could not take the camera description"); });
}

void getProperty(GObject* object, guint id, GValue* value, GParamSpec* spec)
{
    onDescriptionProperty(
        object, id, spec,
        [&](SimulatedCameraState& state) { g_value_set_string(value, state.descriptionFile.toUtf8().constData()); },
        [&] { g_value_set_string(value, nullptr); });
}

// The state goes first and the parent's finalize last, since that one takes down the base class
// this object is built on.
void finalize(GObject* object)
{
    delete reinterpret_cast<KvalaSimCamSrc*>(object)->state;
    G_OBJECT_CLASS(kvala_sim_cam_src_parent_class)->finalize(object);
}

// Answers with the described camera's sizes, or with the pad template when there is no usable
// description or building the caps threw. The caller owns the returned reference on either path.
GstCaps* getCaps(GstBaseSrc* source, GstCaps* filter)
{
    GstCaps* caps = nullptr;
    try {
        SimulatedCameraState& state = stateOf(source);
        std::lock_guard lock(state.mutex);
        if (state.description)
            caps = capsForFormats(state.description->formats, state.description->pixelFormat);
    } catch (...) {
    }
    if (!caps)
        caps = gst_pad_get_pad_template_caps(GST_BASE_SRC_PAD(source));
    if (filter) {
        // offered drops our reference once the intersection is made, which holds its own. FIRST
        // keeps the filter's order, so downstream's preference wins over the description's.
        const media::GstPtr<GstCaps> offered{caps};
        return gst_caps_intersect_full(filter, offered.get(), GST_CAPS_INTERSECT_FIRST);
    }
    return caps;
}

// Takes its snapshot under the lock and then works without it. Each run reads the file afresh,
// looks up the controls for it and counts frames from zero; returning FALSE keeps the element from
// starting.
gboolean start(GstBaseSrc* source)
{
    try {
        SimulatedCameraState& state = stateOf(source);
        std::unique_lock lock(state.mutex);
        if (state.descriptionFile.isEmpty()) {
            // Unlocked before the error is posted: a bus sync handler runs in this thread, and
            // reading the property from it would lock the non-recursive mutex twice.
            lock.unlock();
            GST_ELEMENT_ERROR(source, RESOURCE, NOT_FOUND, ("The simulated camera has no description file."),
                              (nullptr));
            return FALSE;
        }
        // Read again: the file may have changed since the property was set, as a camera
        // may have been replaced on the same port.
        state.readDescription();
        if (!state.description) {
            // Copied while locked, because another thread setting the property may rewrite the
            // text.
            const QByteArray why = state.descriptionError.toUtf8();
            lock.unlock();
            GST_ELEMENT_ERROR(source, RESOURCE, OPEN_READ, ("The simulated camera's description is unusable: %s",
                                                            why.constData()), (nullptr));
            return FALSE;
        }
        state.running = *state.description;
        lock.unlock();

        if (state.running.failStart) {
            const QByteArray name = state.running.name.toUtf8();
            const QByteArray file = state.running.file.toUtf8();
            GST_ELEMENT_ERROR(source, RESOURCE, FAILED, ("The camera \"%s\" failed to start streaming.",
                                                         name.constData()),
                              ("fail_start is set in %s", file.constData()));
            return FALSE;
        }
        state.controls = media::sim::controlsFor(state.running.file);
        // A generator left from before may hold another pattern or other controls, and setCaps
        // would reuse it if only the size matched.
        state.generator.reset();
        state.frameNumber = 0;
        return TRUE;
    } catch (...) {
        GST_ELEMENT_ERROR(source, RESOURCE, FAILED, ("The simulated camera could not start."), (nullptr));
        return FALSE;
    }
}

gboolean stop(GstBaseSrc* source)
{
    SimulatedCameraState& state = stateOf(source);
    state.generator.reset();
    state.encoder.reset();
    return TRUE;
}

// Checks the negotiated caps against running and prepares for drawing in that size. The caps may
// have come from the wide pad template, so a size the camera lacks, say 640x480 when only
// 1280x1024 is described, is refused here.
gboolean setCaps(GstBaseSrc* source, GstCaps* caps)
{
    try {
        SimulatedCameraState& state = stateOf(source);
        const PixelFormat pixelFormat = state.running.pixelFormat;
        GstVideoInfo info;
        gst_video_info_init(&info);
        QSize format;
        if (pixelFormat == PixelFormat::Mjpeg) {
            int width = 0, height = 0;
            const GstStructure* structure = gst_caps_get_structure(caps, 0);
            if (!isJpegCaps(caps) || !gst_structure_get_int(structure, "width", &width) ||
                !gst_structure_get_int(structure, "height", &height))
                return FALSE;
            format = QSize(width, height);
        } else {
            if (!gst_video_info_from_caps(&info, caps) ||
                GST_VIDEO_INFO_FORMAT(&info) != gst_video_format_from_string(rawFormatName(pixelFormat)))
                return FALSE;
            format = QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
        }
        if (!state.running.formats.contains(format)) {
            GST_WARNING_OBJECT(source, "the camera has no format %dx%d", format.width(), format.height());
            return FALSE;
        }
        // A repeat of the same size keeps the generator, while the encoder of a non-BGR camera is
        // rebuilt each time.
        if (!state.generator || state.generator->format() != format)
            state.generator = std::make_unique<FrameGenerator>(state.running.pattern, format, state.controls);
        state.encoder.reset();
        if (pixelFormat != PixelFormat::Bgr)
            state.encoder = std::make_unique<media::sim::WireEncoder>(pixelFormat, format);
        state.info = info;
        return TRUE;
    } catch (...) {
        GST_ERROR_OBJECT(source, "could not prepare the pictures of the format");
        return FALSE;
    }
}

// Frames come from a pool of our own unless downstream offers one: allocating a fresh
// 6 MB frame each time costs more than drawing it.
gboolean decideAllocation(GstBaseSrc* source, GstQuery* query)
{
    GstCaps* caps = nullptr;
    gst_query_parse_allocation(query, &caps, nullptr);
    if (isJpegCaps(caps)) {
        // Each JPEG picture is a buffer of its own length, made as it is encoded.
        while (gst_query_get_n_allocation_pools(query) > 0)
            gst_query_remove_nth_allocation_pool(query, 0);
        return TRUE;
    }
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return FALSE;

    GstBufferPool* offeredPool = nullptr;
    guint size = 0, minimum = 0, maximum = 0;
    const bool offered = gst_query_get_n_allocation_pools(query) > 0;
    if (offered)
        gst_query_parse_nth_allocation_pool(query, 0, &offeredPool, &size, &minimum, &maximum);
    // Takes the larger of what downstream asked for and what a frame needs: a 1280x1024 BGR frame
    // takes 3840 * 1024 = 3932160 bytes.
    size = std::max<guint>(size, GST_VIDEO_INFO_SIZE(&info));
    // Both sources hand us a reference, which pool releases at the end; the query holds its own.
    const media::GstPtr<GstBufferPool> pool{offeredPool ? offeredPool : gst_video_buffer_pool_new()};

    GstStructure* config = gst_buffer_pool_get_config(pool.get());
    gst_buffer_pool_config_set_params(config, caps, size, minimum, maximum);
    // Video meta lets buffers describe their own strides and offsets, so it is enabled only when
    // downstream declares that it reads them.
    if (gst_query_find_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr))
        gst_buffer_pool_config_add_option(config, GST_BUFFER_POOL_OPTION_VIDEO_META);
    gst_buffer_pool_set_config(pool.get(), config);

    if (offered)
        gst_query_set_nth_allocation_pool(query, 0, pool.get(), size, minimum, maximum);
    else
        gst_query_add_allocation_pool(query, pool.get(), size, minimum, maximum);
    return GST_BASE_SRC_CLASS(kvala_sim_cam_src_parent_class)->decide_allocation(source, query);
}

// A live camera's frame is due at its own time stamp: the base class waits for it.
void getTimes(GstBaseSrc*, GstBuffer* buffer, GstClockTime* start, GstClockTime* end)
{
    const GstClockTime timestamp = GST_BUFFER_PTS(buffer);
    if (GST_CLOCK_TIME_IS_VALID(timestamp)) {
        *start = timestamp;
        const GstClockTime duration = GST_BUFFER_DURATION(buffer);
        *end = GST_CLOCK_TIME_IS_VALID(duration) ? timestamp + duration : GST_CLOCK_TIME_NONE;
    }
}

gboolean query(GstBaseSrc* source, GstQuery* query)
{
    if (GST_QUERY_TYPE(query) == GST_QUERY_LATENCY) {
        // A frame is complete one frame time after its exposure began.
        const GstClockTime frame = frameTime(1);
        // Live, with minimum and maximum both 33333333 ns: no buffering beyond one frame is
        // promised.
        gst_query_set_latency(query, TRUE, frame, frame);
        return TRUE;
    }
    return GST_BASE_SRC_CLASS(kvala_sim_cam_src_parent_class)->query(source, query);
}

gboolean isSeekable(GstBaseSrc*)
{
    return FALSE;
}

// A null generator means setCaps has not succeeded since start or stop cleared it. Posts the error
// itself, so callers just return.
bool hasFormat(GstPushSrc* source, const SimulatedCameraState& state)
{
    if (state.generator)
        return true;
    GST_ELEMENT_ERROR(source, CORE, NEGOTIATION, ("The simulated camera has no format yet."), (nullptr));
    return false;
}

GstFlowReturn drawingFailed(GstPushSrc* source)
{
    GST_ELEMENT_ERROR(source, RESOURCE, FAILED, ("The simulated camera could not draw a frame."), (nullptr));
    return GST_FLOW_ERROR;
}

// Call only after a frame was drawn, since it advances the counter. The duration is the gap to the
// next stamp, so frames abut exactly: 33333333, 33333333, then 33333334 ns.
void stamp(SimulatedCameraState& state, GstBuffer* buffer)
{
    const GstClockTime timestamp = frameTime(state.frameNumber);
    GST_BUFFER_PTS(buffer) = timestamp;
    GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_DURATION(buffer) = frameTime(state.frameNumber + 1) - timestamp;
    GST_BUFFER_OFFSET(buffer) = state.frameNumber;
    GST_BUFFER_OFFSET_END(buffer) = state.frameNumber + 1;
    ++state.frameNumber;
}

// Draws into a buffer the caller keeps owning, also on failure. With an encoder the picture goes
// to its BGR buffer and is converted into the mapped frame; without one the generator draws
// straight into it.
GstFlowReturn fillRaw(GstPushSrc* source, GstBuffer* buffer)
{
    SimulatedCameraState& state = stateOf(source);
    if (!hasFormat(source, state))
        return GST_FLOW_NOT_NEGOTIATED;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &state.info, buffer, GST_MAP_WRITE)) {
        GST_ELEMENT_ERROR(source, RESOURCE, WRITE, ("Could not write a frame."), (nullptr));
        return GST_FLOW_ERROR;
    }
    bool drawn = true;
    try {
        if (state.encoder) {
            state.generator->render(state.frameNumber, state.encoder->picture());
            drawn = state.encoder->toRaw(&frame);
        } else {
            // The stride comes from the mapped frame, as a buffer's rows can be longer than width
            // * 3.
            const media::sim::BgrView view{static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                                           GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                                           GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0)};
            state.generator->render(state.frameNumber, view);
        }
    } catch (...) {
        // A throw is only noted here so that the unmap below still runs.
        drawn = false;
    }
    gst_video_frame_unmap(&frame);
    if (!drawn)
        return drawingFailed(source);
    stamp(state, buffer);
    return GST_FLOW_OK;
}

// A camera pulled out fails its next frame, before the system reports the device gone; a
// simulated camera is pulled out by removing its description file.
bool stillPlugged(GstPushSrc* source, const SimulatedCameraState& state)
{
    if (QFileInfo::exists(state.running.file))
        return true;
    const QByteArray name = state.running.name.toUtf8();
    const QByteArray file = state.running.file.toUtf8();
    GST_ELEMENT_ERROR(source, RESOURCE, READ, ("Could not read from the camera \"%s\".", name.constData()),
                      ("system error: No such device (%s was removed)", file.constData()));
    return false;
}

// Raw frames are filled into the pool's buffers; a JPEG camera's frames are made whole,
// each of its own length.
GstFlowReturn create(GstPushSrc* source, GstBuffer** out)
{
    SimulatedCameraState& state = stateOf(source);
    if (!stillPlugged(source, state))
        return GST_FLOW_ERROR;
    if (state.running.pixelFormat != PixelFormat::Mjpeg) {
        GstBuffer* buffer = nullptr;
        GstBaseSrc* base = GST_BASE_SRC(source);
        // Overriding create bypasses the base class's own allocation, so alloc is called here to
        // draw from the negotiated pool. Its result is passed on without an error message, because
        // flushing during a shutdown also ends up here.
        GstFlowReturn result =
            GST_BASE_SRC_GET_CLASS(base)->alloc(base, GST_BUFFER_OFFSET_NONE, GST_VIDEO_INFO_SIZE(&state.info), &buffer);
        if (result != GST_FLOW_OK)
            return result;
        result = fillRaw(source, buffer);
        if (result != GST_FLOW_OK) {
            gst_buffer_unref(buffer);
            return result;
        }
        *out = buffer;
        return GST_FLOW_OK;
    }
    if (!hasFormat(source, state))
        return GST_FLOW_NOT_NEGOTIATED;
    GstBuffer* picture = nullptr;
    try {
        state.generator->render(state.frameNumber, state.encoder->picture());
        picture = state.encoder->toJpeg();
    } catch (...) {
        picture = nullptr;
    }
    if (!picture)
        return drawingFailed(source);
    stamp(state, picture);
    *out = picture;
    return GST_FLOW_OK;
}

gboolean initPlugin(GstPlugin* plugin)
{
    GST_DEBUG_CATEGORY_INIT(kvala_sim_cam_debug, media::sim::kSimulatedCameraElement, 0,
                            "simulated microscope camera");
    // Rank NONE keeps automatic element selection from picking it; it has to be asked for by name.
    return gst_element_register(plugin, media::sim::kSimulatedCameraElement, GST_RANK_NONE,
                                kvala_sim_cam_src_get_type());
}

} // namespace

// Runs once for the type and wires the functions above into the GObject, GstBaseSrc and GstPushSrc
// tables; hooks not set here keep the parent's behaviour.
static void kvala_sim_cam_src_class_init(KvalaSimCamSrcClass* klass)
{
    GObjectClass* objectClass = G_OBJECT_CLASS(klass);
    objectClass->set_property = setProperty;
    objectClass->get_property = getProperty;
    objectClass->finalize = finalize;
    g_object_class_install_property(
        objectClass, PROP_DESCRIPTION,
        g_param_spec_string("description", "Description", "Path of the file that describes the simulated camera",
                            nullptr, GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));

    GstElementClass* elementClass = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(elementClass, "Simulated microscope camera", "Source/Video",
                                          "A USB microscope camera without the hardware", "Kvala");
    gst_element_class_add_static_pad_template(elementClass, &sourceTemplate);

    GstBaseSrcClass* baseClass = GST_BASE_SRC_CLASS(klass);
    baseClass->get_caps = getCaps;
    baseClass->set_caps = setCaps;
    baseClass->start = start;
    baseClass->stop = stop;
    baseClass->decide_allocation = decideAllocation;
    baseClass->get_times = getTimes;
    baseClass->query = query;
    baseClass->is_seekable = isSeekable;

    GST_PUSH_SRC_CLASS(klass)->create = create;
}

static void kvala_sim_cam_src_init(KvalaSimCamSrc* self)
{
    self->state = new SimulatedCameraState;
    // Live means no frames are made while paused, and with time format the base class can hold
    // each frame until the clock reaches its stamp from getTimes.
    gst_base_src_set_live(GST_BASE_SRC(self), TRUE);
    gst_base_src_set_format(GST_BASE_SRC(self), GST_FORMAT_TIME);
}

namespace media::sim {

bool registerSimulatedCameraElement()
{
    static std::once_flag once;
    static bool registered = false;
    // Later callers wait for the first and read its result, so a refused registration stays
    // refused for the life of the process.
    std::call_once(once, [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        registered = gst_plugin_register_static(GST_VERSION_MAJOR, GST_VERSION_MINOR, "kvalasimcam",
                                                "Simulated microscope cameras", initPlugin, "1.0", "Proprietary",
                                                "kvala", "kvala", "kvala");
    });
    return registered;
}

} // namespace media::sim
