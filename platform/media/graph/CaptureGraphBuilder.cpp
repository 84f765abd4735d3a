/*
 * Connects a camera's stream to a sink inside the graph's pipeline, through an optional middle
 * filter. RenderStream checks the filters, asks the camera whether the stream exists, then either
 * links a queued branch itself or, when the sink is the writer held in output_, hands over to
 * renderRecording. SetOutputFileName creates that writer, so it has to come before a recording is
 * rendered. Finishing a recording and claiming its failures are passed on to the same writer.
 */
#include "CaptureGraphBuilder.h"

#include "AviFileWriter.h"
#include "CameraFilter.h"
#include "TFilterGraph.h"
#include "platform/media/GstPtr.h"
#include "platform/media/MediaTypes.h"

#include <gst/gst.h>

#include <vector>

namespace media {
namespace {

// Adds the element to the pipeline unless it is there already; remembers what it added so
// that a failed render leaves the pipeline as it found it.
bool ensureInPipeline(GstElement* pipeline, GstElement* element, std::vector<GstElement*>* added)
{
    if (GST_OBJECT_PARENT(element) == GST_OBJECT(pipeline))
        return true;
    // An element that already sits in another bin is refused, since a GStreamer element can have
    // only one parent.
    if (GST_OBJECT_PARENT(element) || !gst_bin_add(GST_BIN(pipeline), element))
        return false;
    added->push_back(element);
    return true;
}

} // namespace

CaptureGraphBuilder::CaptureGraphBuilder(TFilterGraph& graph) : graph_(graph) {}

// Defined here because destroying output_ needs the complete AviFileWriter, which the header only
// declares.
CaptureGraphBuilder::~CaptureGraphBuilder() = default;

HRESULT CaptureGraphBuilder::RenderStream(const GUID* category, const GUID* mediaType, IBaseFilter* source,
                                          IBaseFilter* intermediate, IBaseFilter* sink)
{
    if (!category || !source || !sink)
        return E_POINTER;
    auto* camera = dynamic_cast<CameraFilter*>(source);
    auto* middle = dynamic_cast<GraphFilter*>(intermediate);
    // A recording's multiplexer takes the stream into a branch of its own.
    const bool recording = sink == output_.get();
    // Stays null for a recording, whose branch the writer builds; the checks below therefore test
    // it before use.
    auto* sinkFilter = recording ? nullptr : dynamic_cast<GraphFilter*>(sink);
    if (!camera || (!recording && !sinkFilter) || (intermediate && !middle))
        return VFW_E_CANNOT_RENDER;
    if (camera->graph() != &graph_ || (sinkFilter && sinkFilter->graph() != &graph_) ||
        (middle && middle->graph() != &graph_))
        return VFW_E_NOT_IN_GRAPH;
    // The new elements are not brought to the state of a running pipeline below, so a stream is
    // rendered only before the graph starts.
    if (graph_.State() > TFilterGraph::gsStopped)
        return VFW_E_NOT_STOPPED;

    // Kept to the end, because a success code such as VFW_S_NOPREVIEWPIN must still reach the
    // caller after the stream is linked.
    const HRESULT result = camera->streamResult(*category, mediaType);
    if (FAILED(result))
        return result;
    if (recording) {
        const HRESULT rendered = renderRecording(*camera, middle);
        return FAILED(rendered) ? rendered : result;
    }

    GstElement* pipeline = graph_.pipeline();
    GstElement* cameraElement = camera->element();
    GstElement* sinkElement = sinkFilter->element();
    GstElement* middleElement = middle ? middle->element() : nullptr;
    if (!cameraElement || !sinkElement || (middle && !middleElement))
        return VFW_E_CANNOT_RENDER;
    // A sink takes one stream. Testing this before anything is added means there is nothing to
    // undo.
    GstPad* sinkPad = sinkFilter->inputPad();
    if (!sinkPad || gst_pad_is_linked(sinkPad))
        return VFW_E_ALREADY_CONNECTED;

    std::vector<GstElement*> added;
    // Each stream gets its own thread behind the split, so a slow branch never holds the others.
    const auto queue = gstSink(gst_element_factory_make("queue", nullptr));
    bool ok = queue != nullptr;
    if (ok) {
        // Zero turns off the byte and time limits, so three frames are the whole bound. The
        // arguments are variadic and must have the exact property width, hence the 64-bit zero for
        // the time.
        g_object_set(queue.get(), "max-size-buffers", 3u, "max-size-bytes", 0u, "max-size-time", guint64{0}, nullptr);
        ok = gst_bin_add(GST_BIN(pipeline), queue.get());
        if (ok)
            added.push_back(queue.get());
    }
    // Linking needs the elements under a common parent, so all of them join the pipeline before a
    // pad is requested. The first failure skips the remaining steps.
    ok = ok && ensureInPipeline(pipeline, cameraElement, &added) && ensureInPipeline(pipeline, sinkElement, &added) &&
         (!middleElement || ensureInPipeline(pipeline, middleElement, &added));

    GstPad* output = ok ? camera->requestOutputPad() : nullptr;
    const GstPtr<GstPad> queueInput{ok ? gst_element_get_static_pad(queue.get(), "sink") : nullptr};
    ok = output && queueInput && GST_PAD_LINK_SUCCESSFUL(gst_pad_link(output, queueInput.get()));
    if (ok)
        ok = middleElement ? gst_element_link_many(queue.get(), middleElement, sinkElement, nullptr)
                           : gst_element_link(queue.get(), sinkElement);

    // The pad goes back before the elements leave. Only what this call added is removed, so a
    // camera already serving another stream stays in place.
    if (!ok) {
        camera->releaseOutputPad(output);
        for (GstElement* element : added)
            gst_bin_remove(GST_BIN(pipeline), element);
        return VFW_E_CANNOT_CONNECT;
    }
    return result;
}

HRESULT CaptureGraphBuilder::FindInterface(const GUID* category, const GUID* mediaType, IBaseFilter* filter,
                                           IAMStreamConfig** streamConfig)
{
    if (!streamConfig)
        return E_POINTER;
    *streamConfig = nullptr;
    auto* camera = dynamic_cast<CameraFilter*>(filter);
    if (!camera)
        return E_NOINTERFACE;
    // A null category stands for the capture pin.
    return camera->streamConfig(category ? *category : PIN_CATEGORY_CAPTURE, mediaType, streamConfig);
}

} // namespace media

namespace media {

// Both returned pointers refer to the one writer owned by output_, so they are valid only until
// the next successful call or the end of the builder. A rejected call leaves the previous writer
// in place.
HRESULT CaptureGraphBuilder::SetOutputFileName(const GUID* type, const QString& file, IBaseFilter** multiplexer,
                                               IFileSinkFilter** sink)
{
    if (!type || !multiplexer)
        return E_POINTER;
    *multiplexer = nullptr;
    if (sink)
        *sink = nullptr;
    if (*type != MEDIASUBTYPE_Avi)
        return E_NOTIMPL;
    if (file.isEmpty())
        return E_INVALIDARG;
    // The previous recording is over by now: its graph was stopped, which finished it.
    output_ = std::make_unique<AviFileWriter>(graph_, file);
    *multiplexer = output_.get();
    if (sink)
        *sink = output_.get();
    return S_OK;
}

HRESULT CaptureGraphBuilder::renderRecording(CameraFilter& camera, GraphFilter* encoder)
{
    GstElement* pipeline = graph_.pipeline();
    GstElement* cameraElement = camera.element();
    GstElement* encoderElement = encoder ? encoder->element() : nullptr;
    if (!cameraElement || (encoder && !encoderElement))
        return VFW_E_CANNOT_RENDER;
    std::vector<GstElement*> added;
    if (!ensureInPipeline(pipeline, cameraElement, &added))
        return VFW_E_CANNOT_CONNECT;
    // The encoder joins the pipeline with the branch that uses it.
    if (encoderElement && GST_OBJECT_PARENT(encoderElement))
        return VFW_E_ALREADY_CONNECTED;
    // output_ cannot be null here: RenderStream comes this way only when its non-null sink is that
    // very object.
    const HRESULT hr = output_->render(camera, encoderElement);
    if (FAILED(hr)) {
        // The list holds the camera only if this call added it; a camera already in use for a
        // preview is left alone.
        for (GstElement* element : added)
            gst_bin_remove(GST_BIN(pipeline), element);
    }
    return hr;
}

void CaptureGraphBuilder::finishRecording()
{
    if (output_)
        output_->finish();
}

bool CaptureGraphBuilder::claimRecordingFailure(GstObject* origin, const QString& reason, bool diskFull)
{
    return output_ && output_->claimFailure(origin, reason, diskFull);
}

} // namespace media

// The default for builders without file output; it clears the results so that a caller is not left
// with stale pointers.
HRESULT ICaptureGraphBuilder2::SetOutputFileName(const GUID*, const QString&, IBaseFilter** multiplexer,
                                                 IFileSinkFilter** sink)
{
    if (multiplexer)
        *multiplexer = nullptr;
    if (sink)
        *sink = nullptr;
    return E_NOTIMPL;
}
