#pragma once

#include "GraphInterfaces.h"
#include "TFilterGraph.h"
#include "platform/media/GstPtr.h"

#include <QPointer>

namespace media {

// What a component's filter is in GStreamer terms: one element (a bin for the camera),
// made when the builder first links it and dropped when the graph is cleared, so every
// build starts from fresh elements in the NULL state.
class GraphFilter : public IBaseFilter {
public:
    GraphFilter() = default;
    GraphFilter(const GraphFilter&) = delete;
    GraphFilter& operator=(const GraphFilter&) = delete;
    ~GraphFilter() override;

    TFilterGraph* graph() const { return graph_; }
    void setGraph(TFilterGraph* graph);

    // The element, made on first use; the filter keeps a reference of its own.
    GstElement* element();
    bool hasElement() const { return element_ != nullptr; }
    // Takes the element out of its pipeline (stopping the graph first when it runs) and
    // forgets it.
    void dropElement();

    // The pad a stream enters by, for sinks and intermediate filters.
    virtual GstPad* inputPad();

protected:
    virtual GstPtr<GstElement> createElement() = 0;

private:
    QPointer<TFilterGraph> graph_;
    GstPtr<GstElement> element_;
};

} // namespace media
