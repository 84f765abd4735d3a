#pragma once

#include "GraphInterfaces.h"

class TFilterGraph;

namespace media {

// The capture graph builder of one filter graph. Filters join the pipeline when a stream
// is rendered through them: an unlinked sink in a live pipeline would never finish its
// state change.
class CaptureGraphBuilder : public ICaptureGraphBuilder2 {
public:
    explicit CaptureGraphBuilder(TFilterGraph& graph) : graph_(graph) {}

    HRESULT RenderStream(const GUID* category, const GUID* mediaType, IBaseFilter* source,
                         IBaseFilter* intermediate, IBaseFilter* sink) override;
    HRESULT FindInterface(const GUID* category, const GUID* mediaType, IBaseFilter* filter,
                          IAMStreamConfig** streamConfig) override;

private:
    TFilterGraph& graph_;
};

} // namespace media
