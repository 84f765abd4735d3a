/*
 * Gives filters refusing default answers for the optional interfaces, and ties one lazily made
 * GStreamer element to a filter's current graph: changing the graph or destroying the filter drops
 * the element, and the next use makes a new one.
 */
#include "GraphFilter.h"

#include "TFilterGraph.h"

#include <gst/gst.h>

HRESULT IBaseFilter::QueryVideoProcAmp(IAMVideoProcAmp** procAmp)
{
    if (procAmp)
        *procAmp = nullptr;
    return E_NOINTERFACE;
}

HRESULT IBaseFilter::QueryCameraControl(IAMCameraControl** cameraControl)
{
    if (cameraControl)
        *cameraControl = nullptr;
    return E_NOINTERFACE;
}

HRESULT IBaseFilter::QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages)
{
    if (pages)
        *pages = nullptr;
    return E_NOINTERFACE;
}

HRESULT IAMStreamConfig::QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages)
{
    if (pages)
        *pages = nullptr;
    return E_NOINTERFACE;
}

namespace media {

GraphFilter::~GraphFilter()
{
    dropElement();
}

void GraphFilter::setGraph(TFilterGraph* graph)
{
    if (graph_ == graph)
        return;
    dropElement();
    graph_ = graph;
}

GstElement* GraphFilter::element()
{
    if (!element_)
        element_ = createElement();
    return element_.get();
}

void GraphFilter::dropElement()
{
    // This reference keeps the element alive when its bin lets go of it, so that it can still be
    // shut down below.
    const GstPtr<GstElement> element = std::move(element_);
    if (!element)
        return;
    if (GST_OBJECT_PARENT(element.get())) {
        if (graph_)
            graph_->removeElement(element.get());
        else if (const GstPtr<GstObject> parent{gst_object_get_parent(GST_OBJECT(element.get()))})
            gst_bin_remove(GST_BIN(parent.get()), element.get());
    }
    // GStreamer requires an element to be in the NULL state before its last reference goes, which
    // may happen when this function returns.
    gst_element_set_state(element.get(), GST_STATE_NULL);
}

GstPad* GraphFilter::inputPad()
{
    GstElement* e = element();
    if (!e)
        return nullptr;
    // The element keeps its own reference to its pad; the caller borrows it.
    GstPad* pad = gst_element_get_static_pad(e, "sink");
    if (pad)
        gst_object_unref(pad);
    return pad;
}

} // namespace media
