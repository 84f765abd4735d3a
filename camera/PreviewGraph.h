#pragma once

#include "platform/media/graph/GraphInterfaces.h"

class TVideoCameraDS;

namespace cameraview {

class Recorder;

// The two rules by which the camera's streams are rendered, for the preview graph and the
// recording graph alike: each tries the interleaved stream first, then the video stream.
// Capture: the interleaved attempt counts only with S_OK; the stream is rendered when the
// last attempt gave S_OK or VFW_S_NOPREVIEWPIN. Preview: either attempt counts with S_OK
// or VFW_S_NOPREVIEWPIN.
bool RenderCaptureStream(ICaptureGraphBuilder2& builder, IBaseFilter* source, IBaseFilter* intermediate,
                         IBaseFilter* sink);
bool RenderPreviewStream(ICaptureGraphBuilder2& builder, IBaseFilter* source, IBaseFilter* sink);
// The stream configuration of the camera's capture pin, by the same rule; null without one.
IAMStreamConfig* CaptureStreamConfig(ICaptureGraphBuilder2& builder, IBaseFilter* source);

// Connecting the camera: the preview graph (camera, snapshot grabber, renderer), its capture
// format, the flip mode, the panel size and the camera's property pages.
class PreviewGraph {
public:
    PreviewGraph(TVideoCameraDS& view, Recorder& recorder) : view_(view), recorder_(recorder) {}

    // Connecting: stop, build with the camera of the chosen slot (reading its format),
    // force 640 x 480 and start.
    bool DeviceConnect();
    void DeviceDisConnect();
    bool StopPreview();
    bool BuildPreviewGraph();
    bool GetResolution();
    bool InitCapFilters();
    bool StartPreview();
    // Rebuilding after the format dialog or a recording, keeping the format in force.
    bool StopGraph();
    bool BuilderGraph();
    bool StartGraph();
    int VideoFormatDlg();
    int VideoSourceDlg();
    // The picture on the panel.
    bool SetFlipMode(int mode);
    void ResizeVideoWindow(int w, int h);
    // The interfaces borrowed from the graph's components, and the final clean-up.
    void FreeCapFilters();
    void ReleaseFilters();
    void DeleteTSysDevEnum();

private:
    // The graph's interfaces from the components, through the graph's error check.
    void QueryGraphInterfaces();
    bool StreamConfigOfCapturePin(IAMStreamConfig** config);
    void ChooseRendererMode();
    void StopAndClearGraph();
    void DropOverlay();
    bool StartRenderedGraph();
    bool ShowPropertyFrame(ISpecifyPropertyPages* pages);
    bool RulerToolBarVisible() const;

    TVideoCameraDS& view_;
    Recorder& recorder_;
};

} // namespace cameraview
