#pragma once

#include "GraphInterfaces.h"

#include <memory>

class TFilterGraph;
typedef struct _GstObject GstObject;

namespace media {

class AviFileWriter;
class CameraFilter;
class GraphFilter;

// The capture graph builder of one filter graph. Filters join the pipeline when a stream
// is rendered through them: an unlinked sink in a live pipeline would never finish its
// state change.
class CaptureGraphBuilder : public ICaptureGraphBuilder2 {
public:
    explicit CaptureGraphBuilder(TFilterGraph& graph);
    ~CaptureGraphBuilder() override;

    HRESULT RenderStream(const GUID* category, const GUID* mediaType, IBaseFilter* source,
                         IBaseFilter* intermediate, IBaseFilter* sink) override;
    HRESULT FindInterface(const GUID* category, const GUID* mediaType, IBaseFilter* filter,
                          IAMStreamConfig** streamConfig) override;
    HRESULT SetOutputFileName(const GUID* type, const QString& file, IBaseFilter** multiplexer,
                              IFileSinkFilter** sink) override;

    // The graph's finalise step: a recording's file is completed before the graph stops.
    void finishRecording();
    // Whether a failing element belongs to the recording; its file then takes nothing more.
    bool claimRecordingFailure(GstObject* origin, const QString& reason, bool diskFull);

private:
    HRESULT renderRecording(CameraFilter& camera, GraphFilter* encoder);

    TFilterGraph& graph_;
    std::unique_ptr<AviFileWriter> output_;
};

} // namespace media
