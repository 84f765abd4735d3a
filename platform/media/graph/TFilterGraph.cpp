#include "TFilterGraph.h"

#include "CaptureGraphBuilder.h"
#include "FilePlayback.h"
#include "GraphComponent.h"
#include "GraphError.h"
#include "platform/media/GstPtr.h"

#include <gst/base/gstbasesrc.h>
#include <gst/gst.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace {

// A live picture is shown the moment it arrives: waiting for the clock would only hold each
// frame back by the camera's latency. Files keep their sinks on the clock to play at speed.
void showLiveFramesAsTheyArrive(GstElement* pipeline)
{
    bool live = false;
    std::vector<media::GstPtr<GstElement>> sinks;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (GST_IS_BASE_SRC(element) && gst_base_src_is_live(GST_BASE_SRC(element)))
            live = true;
        if (GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK) && !GST_IS_BIN(element) &&
            g_object_class_find_property(G_OBJECT_GET_CLASS(element), "sync"))
            sinks.push_back(media::gstRef(element));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    if (live)
        for (const auto& sink : sinks)
            g_object_set(sink.get(), "sync", FALSE, nullptr);
}

// Events the bus watch posts to the graph: GStreamer's callbacks run inside GLib, where
// an exception must not pass, so anything that may throw runs from these events instead.
const QEvent::Type kGraphCompleteEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kGraphErrorEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class GraphErrorEvent : public QEvent {
public:
    GraphErrorEvent(QString message, QString reason, media::GstPtr<GstObject> origin, HRESULT code)
        : QEvent(kGraphErrorEvent), message(std::move(message)), reason(std::move(reason)), origin(std::move(origin)),
          code(code)
    {
    }
    QString message;
    QString reason;
    media::GstPtr<GstObject> origin;
    HRESULT code;
};

// Whether the object is a live source (a camera) or one of its parts.
bool isLiveSource(GstObject* object)
{
    for (; object; object = GST_OBJECT_PARENT(object)) {
        if (GST_IS_BASE_SRC(object) && gst_base_src_is_live(GST_BASE_SRC(object)))
            return true;
    }
    return false;
}

// The system's reason behind an error, where the element gives one: the text of errno, which
// GStreamer's elements put into the debug text, or a full disk.
QString failureReason(const GError* error, const gchar* debug, const QString& message)
{
    if (error && error->domain == GST_RESOURCE_ERROR && error->code == GST_RESOURCE_ERROR_NO_SPACE_LEFT)
        return QString::fromUtf8(g_strerror(ENOSPC));
    const QString details = QString::fromUtf8(debug ? debug : "");
    constexpr QLatin1String system("system error: ");
    if (const qsizetype at = details.lastIndexOf(system); at >= 0)
        return details.mid(at + system.size()).trimmed();
    // A write error's details are the system's text alone, after the element's path.
    if (error && error->domain == GST_RESOURCE_ERROR && error->code == GST_RESOURCE_ERROR_WRITE && !details.isEmpty())
        return details.section(QLatin1Char('\n'), -1).trimmed();
    return message;
}

// Whether the reason is a disk without room (or a user without quota), which the user can mend.
bool meansDiskFull(const QString& reason)
{
    return reason == QString::fromUtf8(g_strerror(ENOSPC)) || reason == QString::fromUtf8(g_strerror(EDQUOT));
}

TFilterGraph::ExceptionInterceptor& interceptor()
{
    static TFilterGraph::ExceptionInterceptor instance;
    return instance;
}

// A live camera may need a while to deliver its first frame; past this the graph counts as
// running and a later failure arrives as a pipeline error.
constexpr qint64 kStartTimeLimitMs = 5000;

} // namespace

struct TFilterGraph::Private {
    media::GstPtr<GstElement> pipeline;
    media::GstPtr<GstBus> bus;
    guint busWatch = 0;
    bool active = false;
    int state = gsUninitialized;
    std::vector<media::GraphComponent*> components;
    Finaliser finaliser;
    std::unique_ptr<media::CaptureGraphBuilder> builder;
    // Counted on the posting thread, so that Play sees a failure while it waits.
    std::atomic<int> errorsPosted{0};
    media::FilePlayback playback;

    explicit Private(TFilterGraph& graph) : playback(graph, errorsPosted, components) {}
};

namespace {

GstBusSyncReply countErrors(GstBus*, GstMessage* message, gpointer data)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return GST_BUS_PASS;
}

} // namespace

static gboolean onBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* graph = static_cast<TFilterGraph*>(data);
    try {
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            QCoreApplication::postEvent(graph, new QEvent(kGraphCompleteEvent));
            break;
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(message, &error, &debug);
            QString text = QString::fromUtf8(error ? error->message : "The video stream failed.");
            QString reason = failureReason(error, debug, text);
            g_clear_error(&error);
            g_free(debug);
            QCoreApplication::postEvent(
                graph, new GraphErrorEvent(text, reason, media::gstRef(GST_MESSAGE_SRC(message)), E_FAIL));
            break;
        }
        default: break;
        }
    } catch (...) {
        // Nothing sensible can be reported from here; the message is lost, the program goes on.
    }
    return G_SOURCE_CONTINUE;
}

TFilterGraph::TFilterGraph(QObject* owner) : QObject(owner), d(std::make_unique<Private>(*this))
{
    d->builder = std::make_unique<media::CaptureGraphBuilder>(*this);
    d->finaliser = [builder = d->builder.get()](GstElement*) { builder->finishRecording(); };
}

TFilterGraph::~TFilterGraph()
{
    if (!d->pipeline)
        return;
    ClearGraph();
    if (d->busWatch)
        g_source_remove(d->busWatch);
    gst_bus_set_sync_handler(d->bus.get(), nullptr, nullptr, nullptr);
}

GstElement* TFilterGraph::pipeline() const
{
    // Made at the first use, so that the program starts without waiting for GStreamer to
    // load its plugin registry; the views exist long before anything is connected.
    if (!d->pipeline) {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        d->pipeline = media::gstSink(gst_pipeline_new(nullptr));
        d->bus.reset(gst_pipeline_get_bus(GST_PIPELINE(d->pipeline.get())));
        gst_bus_set_sync_handler(d->bus.get(), countErrors, &d->errorsPosted, nullptr);
        // Qt runs on GLib's default main context here, so the watch is served on the GUI thread.
        d->busWatch = gst_bus_add_watch(d->bus.get(), onBusMessage, const_cast<TFilterGraph*>(this));
    }
    return d->pipeline.get();
}

bool TFilterGraph::Active() const
{
    return d->active;
}

void TFilterGraph::SetActive(bool active)
{
    if (active == d->active)
        return;
    if (!active) {
        ClearGraph();
        d->state = gsUninitialized;
    } else {
        d->state = gsStopped;
    }
    d->active = active;
}

static void shutDown(GstElement* pipeline, const TFilterGraph::Finaliser& finaliser)
{
    GstState current = GST_STATE_NULL;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_element_get_state(pipeline, &current, &pending, 0);
    const bool running = current > GST_STATE_NULL || pending > GST_STATE_NULL;
    if (running && finaliser)
        finaliser(pipeline);
    gst_element_set_state(pipeline, GST_STATE_NULL);
}

bool TFilterGraph::Play()
{
    if (!d->active)
        return false;
    const int errorsBefore = d->errorsPosted.load();
    GstElement* running = pipeline();
    showLiveFramesAsTheyArrive(running);
    GstStateChangeReturn change = gst_element_set_state(running, GST_STATE_PLAYING);
    QElapsedTimer waited;
    waited.start();
    while (change == GST_STATE_CHANGE_ASYNC && d->errorsPosted.load() == errorsBefore &&
           waited.elapsed() < kStartTimeLimitMs)
        change = gst_element_get_state(d->pipeline.get(), nullptr, nullptr, 20 * GST_MSECOND);
    if (change == GST_STATE_CHANGE_FAILURE || d->errorsPosted.load() != errorsBefore) {
        // A recording's file that could not be opened keeps the system's reason.
        while (const media::GstPtr<GstMessage> refusal{gst_bus_pop_filtered(d->bus.get(), GST_MESSAGE_ERROR)}) {
            GError* error = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(refusal.get(), &error, &debug);
            const QString text = QString::fromUtf8(error ? error->message : "");
            const QString reason = failureReason(error, debug, text);
            d->builder->claimRecordingFailure(GST_MESSAGE_SRC(refusal.get()), reason, meansDiskFull(reason));
            g_clear_error(&error);
            g_free(debug);
        }
        // A recording that could not start may have opened its file: finished, it leaves no
        // empty file behind.
        if (d->finaliser)
            d->finaliser(d->pipeline.get());
        gst_element_set_state(d->pipeline.get(), GST_STATE_NULL);
        // The refusal is the answer; its error messages are not raised again from the bus.
        gst_bus_set_flushing(d->bus.get(), TRUE);
        gst_bus_set_flushing(d->bus.get(), FALSE);
        d->state = gsStopped;
        return false;
    }
    d->state = gsPlaying;
    return true;
}

bool TFilterGraph::Pause()
{
    if (!d->active)
        return false;
    if (gst_element_set_state(pipeline(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(d->pipeline.get(), GST_STATE_NULL);
        d->state = gsStopped;
        return false;
    }
    d->state = gsPaused;
    return true;
}

bool TFilterGraph::Stop()
{
    if (!d->active)
        return false;
    if (d->pipeline)
        shutDown(d->pipeline.get(), d->finaliser);
    d->state = gsStopped;
    return true;
}

void TFilterGraph::ClearGraph()
{
    if (d->state > gsStopped)
        d->state = gsStopped;
    if (d->pipeline) {
        shutDown(d->pipeline.get(), d->finaliser);
        GstBin* bin = GST_BIN(d->pipeline.get());
        while (GST_BIN_CHILDREN(bin)) {
            auto* child = static_cast<GstElement*>(GST_BIN_CHILDREN(bin)->data);
            gst_bin_remove(bin, child);
        }
    }
    d->playback.graphCleared();
    for (media::GraphComponent* component : std::vector(d->components))
        component->graphCleared();
}

int TFilterGraph::State() const
{
    return d->state;
}

HRESULT TFilterGraph::QueryCaptureGraphBuilder(ICaptureGraphBuilder2** builder)
{
    if (!builder)
        return E_POINTER;
    *builder = d->builder.get();
    return S_OK;
}

HRESULT TFilterGraph::QueryMediaControl(IMediaControl** control)
{
    if (!control)
        return E_POINTER;
    *control = &d->playback;
    return S_OK;
}

HRESULT TFilterGraph::QueryMediaSeeking(IMediaSeeking** seeking)
{
    if (!seeking)
        return E_POINTER;
    *seeking = &d->playback;
    return S_OK;
}

void TFilterGraph::SetFinaliser(Finaliser finaliser)
{
    d->finaliser = std::move(finaliser);
}


void TFilterGraph::attach(media::GraphComponent* component)
{
    if (std::find(d->components.begin(), d->components.end(), component) == d->components.end())
        d->components.push_back(component);
}

void TFilterGraph::detach(media::GraphComponent* component)
{
    std::erase(d->components, component);
}

void TFilterGraph::removeElement(GstElement* element)
{
    if (!d->pipeline || GST_OBJECT_PARENT(element) != GST_OBJECT(d->pipeline.get()))
        return;
    shutDown(d->pipeline.get(), d->finaliser);
    if (d->state > gsStopped)
        d->state = gsStopped;
    gst_bin_remove(GST_BIN(d->pipeline.get()), element);
}

void TFilterGraph::SetExceptionInterceptorForTesting(ExceptionInterceptor interceptor)
{
    ::interceptor() = std::move(interceptor);
}

bool TFilterGraph::event(QEvent* event)
{
    if (event->type() != kGraphCompleteEvent && event->type() != kGraphErrorEvent)
        return QObject::event(event);
    try {
        if (event->type() == kGraphErrorEvent) {
            const auto* error = static_cast<GraphErrorEvent*>(event);
            GstObject* origin = error->origin.get();
            GstObject* pipeline = d->pipeline ? GST_OBJECT(d->pipeline.get()) : nullptr;
            // An element taken out since belonged to a graph that has been stopped and cleared.
            if (origin && pipeline && origin != pipeline && !gst_object_has_as_ancestor(origin, pipeline))
                return true;
            const bool diskFull = meansDiskFull(error->reason);
            const Failure failure{error->message, error->reason,
                                  origin && d->builder->claimRecordingFailure(origin, error->reason, diskFull),
                                  origin && isLiveSource(origin), diskFull};
            if (OnGraphError && OnGraphError(failure))
                return true;
            throw media::GraphError(error->message, error->code);
        }
        if (OnGraphComplete)
            OnGraphComplete();
        emit graphComplete();
    } catch (...) {
        if (!interceptor())
            throw;
        interceptor()(std::current_exception());
    }
    return true;
}
