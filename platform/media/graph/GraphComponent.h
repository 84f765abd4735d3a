#pragma once

typedef struct _GstElement GstElement;
class TFilterGraph;

namespace media {

// A component attached to a filter graph (camera filter, grabber, renderer, seek bar).
// The graph tells it when it was cleared, so it drops its filter and any stored frame.
class GraphComponent {
public:
    virtual ~GraphComponent() = default;
    virtual void graphCleared() = 0;
};

} // namespace media
