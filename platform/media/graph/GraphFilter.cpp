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
    if (!element_) {
        element_ = createElement();
        if (element_)
            gst_object_ref_sink(element_);
    }
    return element_;
}

void GraphFilter::dropElement()
{
    if (!element_)
        return;
    GstElement* element = element_;
    element_ = nullptr;
    if (GST_OBJECT_PARENT(element)) {
        if (graph_)
            graph_->removeElement(element);
        else if (GstObject* parent = gst_object_get_parent(GST_OBJECT(element))) {
            gst_bin_remove(GST_BIN(parent), element);
            gst_object_unref(parent);
        }
    }
    gst_element_set_state(element, GST_STATE_NULL);
    gst_object_unref(element);
}

GstPad* GraphFilter::inputPad()
{
    GstElement* e = element();
    if (!e)
        return nullptr;
    GstPad* pad = gst_element_get_static_pad(e, "sink");
    if (pad)
        gst_object_unref(pad); // the element keeps it
    return pad;
}

} // namespace media
