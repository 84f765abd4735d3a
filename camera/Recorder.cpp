#include "Recorder.h"

#include "VideoCameraDS.h"

#include "platform/media/graph/TFilter.h"

namespace cameraview {

// The recording steps; each refuses until the recording graph is built.
bool Recorder::VideoCaptureAvi(const QString&) { return false; }
bool Recorder::VideoCaptureAviStop() { return false; }
bool Recorder::FindCompressFilters() { return false; }
bool Recorder::StopCapture() { return false; }
bool Recorder::BuildCaptureGraph() { return false; }
bool Recorder::StartCapture() { return false; }
bool Recorder::FailCapture() { return false; }

void Recorder::DetachCompressor()
{
    if (!view_.CompressorInGraph)
        return;
    view_.CompressorFilter->SetFilterGraph(nullptr);
    view_.CompressorInGraph = false;
}

} // namespace cameraview
