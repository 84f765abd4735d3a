/*
 * Moves a component between graphs: it leaves the old graph before graphChanging runs, and has
 * joined the new one by the time graphChanged runs.
 */
#include "GraphComponent.h"

#include "TFilterGraph.h"

namespace media {

GraphComponent::~GraphComponent()
{
    if (graph_)
        graph_->detach(this);
}

TFilterGraph* GraphComponent::FilterGraph() const
{
    return graph_;
}

void GraphComponent::SetFilterGraph(TFilterGraph* graph)
{
    if (graph_ == graph)
        return;
    if (graph_)
        graph_->detach(this);
    graphChanging(graph);
    graph_ = graph;
    if (graph_)
        graph_->attach(this);
    graphChanged();
}

} // namespace media
