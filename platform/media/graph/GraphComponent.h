#pragma once

#include <QPointer>

class TFilterGraph;

namespace media {

// A component attached to a filter graph (camera filter, grabber, renderer, seek bar).
// The graph tells it when it was cleared, so it drops its filter and any stored frame.
class GraphComponent {
public:
    GraphComponent() = default;
    GraphComponent(const GraphComponent&) = delete;
    GraphComponent& operator=(const GraphComponent&) = delete;
    // Detaches from the graph; a component with filters of its own detaches them first,
    // by SetFilterGraph(nullptr) in its own destructor.
    virtual ~GraphComponent();

    TFilterGraph* FilterGraph() const;
    // Attaches to a graph; nullptr detaches. The component's filters follow it.
    void SetFilterGraph(TFilterGraph* graph);

    virtual void graphCleared() = 0;

protected:
    // The component moves to `graph` (null: none): its filters go with it and what it
    // kept from the old graph is dropped.
    virtual void graphChanging(TFilterGraph* graph) { (void)graph; }
    // It is attached to `graph` now.
    virtual void graphChanged() {}

private:
    QPointer<TFilterGraph> graph_;
};

} // namespace media
