#include "FilePlayback.h"

#include "GraphFilter.h"
#include "TFilterGraph.h"
#include "TVideoWindow.h"

#include <QElapsedTimer>
#include <QUrl>

namespace media {

namespace {

// Opening a file takes a moment (type finding, the demuxer, the first decoded frame); a file
// that has not shown its first frame by then counts as unplayable.
constexpr qint64 kCueTimeLimitMs = 5000;

constexpr gint64 kNsPer100Ns = 100;

} // namespace

FilePlayback::FilePlayback(TFilterGraph& graph, const std::atomic<int>& errorsPosted,
                           const std::vector<GraphComponent*>& components)
    : graph_(graph), errorsPosted_(errorsPosted), components_(components)
{
}

FilePlayback::~FilePlayback() = default;

GstElement* FilePlayback::videoSink() const
{
    for (GraphComponent* component : components_) {
        auto* window = dynamic_cast<TVideoWindow*>(component);
        IBaseFilter* filter = nullptr;
        if (!window || FAILED(window->QueryBaseFilter(&filter)))
            continue;
        auto* renderer = dynamic_cast<GraphFilter*>(filter);
        if (!renderer)
            continue;
        // A renderer still linked into an earlier graph gives way to a fresh one.
        if (renderer->hasElement() && GST_OBJECT_PARENT(renderer->element()))
            renderer->dropElement();
        return renderer->element();
    }
    return nullptr;
}

HRESULT FilePlayback::RenderFile(const QString& file)
{
    forget();
    GstElement* sink = videoSink();
    if (!sink)
        return VFW_E_NOT_FOUND;
    auto playbin = gstSink(gst_element_factory_make("playbin", nullptr));
    if (!playbin)
        return E_FAIL;
    // A URL built from the path keeps "#", "?" and non-Latin names as parts of the name.
    const QByteArray uri = QUrl::fromLocalFile(file).toEncoded();
    // The system's audio output; where none opens (no sound hardware or server, as in CI)
    // it drops the sound itself and keeps time, so a file with sound plays anywhere.
    const auto audio = gstSink(gst_element_factory_make("autoaudiosink", nullptr));
    g_object_set(playbin.get(), "uri", uri.constData(), "video-sink", sink, nullptr);
    if (audio)
        g_object_set(playbin.get(), "audio-sink", audio.get(), nullptr);

    GstElement* pipeline = graph_.pipeline();
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_bin_add(GST_BIN(pipeline), playbin.get());
    playbin_ = std::move(playbin);
    const int errorsBefore = errorsPosted_.load();
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    if (!settle(errorsBefore)) {
        // The refusal is the answer: taking the pipeline to NULL here also drops the error
        // messages still waiting on its bus, so none is raised later.
        forget();
        return VFW_E_CANNOT_RENDER;
    }
    return S_OK;
}

bool FilePlayback::settle(int errorsBefore) const
{
    GstElement* pipeline = graph_.pipeline();
    QElapsedTimer waited;
    waited.start();
    GstStateChangeReturn change = GST_STATE_CHANGE_ASYNC;
    while (change == GST_STATE_CHANGE_ASYNC && errorsPosted_.load() == errorsBefore &&
           waited.elapsed() < kCueTimeLimitMs)
        change = gst_element_get_state(pipeline, nullptr, nullptr, 20 * GST_MSECOND);
    return (change == GST_STATE_CHANGE_SUCCESS || change == GST_STATE_CHANGE_NO_PREROLL) &&
           errorsPosted_.load() == errorsBefore;
}

bool FilePlayback::cued() const
{
    GstState current = GST_STATE_NULL;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_element_get_state(graph_.pipeline(), &current, &pending, 0);
    return current >= GST_STATE_PAUSED || pending >= GST_STATE_PAUSED;
}

bool FilePlayback::cue()
{
    if (!playbin_)
        return false;
    const int errorsBefore = errorsPosted_.load();
    if (!cued()) {
        gst_element_set_state(graph_.pipeline(), GST_STATE_PAUSED);
        if (!settle(errorsBefore))
            return false;
    }
    if (!pendingPosition_)
        return true;
    const gint64 position = *pendingPosition_;
    pendingPosition_.reset();
    return seek(position, GST_SEEK_TYPE_SET) && settle(errorsBefore);
}

bool FilePlayback::seek(gint64 currentNs, GstSeekType currentType)
{
    const GstSeekType stopType = stopPosition_ ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE;
    // Accurate, so that a rewind shows the first frame and not the key frame before it.
    return gst_element_seek(graph_.pipeline(), 1.0, GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), currentType, currentNs,
                            stopType, stopPosition_.value_or(GST_CLOCK_TIME_NONE));
}

void FilePlayback::forget()
{
    pendingPosition_.reset();
    stopPosition_.reset();
    durationNs_.reset();
    if (!playbin_)
        return;
    const GstPtr<GstElement> playbin = std::move(playbin_);
    graph_.removeElement(playbin.get());
    gst_element_set_state(playbin.get(), GST_STATE_NULL);
}

void FilePlayback::graphCleared()
{
    forget();
}

HRESULT FilePlayback::Run() { return changeState(&TFilterGraph::Play); }

HRESULT FilePlayback::Pause() { return changeState(&TFilterGraph::Pause); }

HRESULT FilePlayback::changeState(bool (TFilterGraph::*change)())
{
    if (!playbin_)
        return E_UNEXPECTED;
    // A position set while the stream was stopped is taken up before it moves.
    if (pendingPosition_ && !cue())
        return E_FAIL;
    return (graph_.*change)() ? S_OK : E_FAIL;
}

HRESULT FilePlayback::Stop()
{
    if (!playbin_)
        return E_UNEXPECTED;
    REFERENCE_TIME position = 0;
    if (SUCCEEDED(GetCurrentPosition(&position)))
        pendingPosition_ = position * kNsPer100Ns;
    return graph_.Stop() ? S_OK : E_FAIL;
}

HRESULT FilePlayback::StopWhenReady()
{
    if (!playbin_)
        return E_UNEXPECTED;
    return cue() ? S_OK : E_FAIL;
}

HRESULT FilePlayback::GetDuration(REFERENCE_TIME* duration)
{
    if (!duration)
        return E_POINTER;
    if (!playbin_)
        return E_UNEXPECTED;
    // A stopped stream answers no query: the length read while it was cued stands.
    gint64 ns = 0;
    if (cued() && gst_element_query_duration(graph_.pipeline(), GST_FORMAT_TIME, &ns) && ns >= 0)
        durationNs_ = ns;
    if (!durationNs_)
        return E_FAIL;
    *duration = *durationNs_ / kNsPer100Ns;
    return S_OK;
}

HRESULT FilePlayback::GetCurrentPosition(REFERENCE_TIME* position)
{
    if (!position)
        return E_POINTER;
    if (!playbin_)
        return E_UNEXPECTED;
    gint64 ns = pendingPosition_.value_or(0);
    if (!pendingPosition_ && cued() && !gst_element_query_position(graph_.pipeline(), GST_FORMAT_TIME, &ns))
        return E_FAIL;
    *position = ns / kNsPer100Ns;
    return S_OK;
}

HRESULT FilePlayback::GetStopPosition(REFERENCE_TIME* stop)
{
    if (!stop)
        return E_POINTER;
    if (stopPosition_) {
        *stop = *stopPosition_ / kNsPer100Ns;
        return S_OK;
    }
    return GetDuration(stop);
}

HRESULT FilePlayback::SetPositions(REFERENCE_TIME* current, DWORD currentFlags, REFERENCE_TIME* stop,
                                   DWORD stopFlags)
{
    if (!playbin_)
        return E_UNEXPECTED;
    const bool moveCurrent = (currentFlags & AM_SEEKING_AbsolutePositioning) != 0;
    const bool moveStop = (stopFlags & AM_SEEKING_AbsolutePositioning) != 0;
    if ((moveCurrent && !current) || (moveStop && !stop))
        return E_POINTER;
    if (moveStop)
        stopPosition_ = std::max<REFERENCE_TIME>(*stop, 0) * kNsPer100Ns;
    if (!moveCurrent && !moveStop)
        return S_OK;
    const gint64 currentNs = moveCurrent ? std::max<REFERENCE_TIME>(*current, 0) * kNsPer100Ns : 0;
    // A stopped stream cannot be positioned: the position waits for the next cue.
    if (!cued() || pendingPosition_) {
        if (moveCurrent)
            pendingPosition_ = currentNs;
        return S_OK;
    }
    return seek(currentNs, moveCurrent ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE) ? S_OK : E_FAIL;
}

} // namespace media
