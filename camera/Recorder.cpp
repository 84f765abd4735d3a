#include "Recorder.h"

#include "VideoCameraDS.h"

#include "platform/media/graph/TFilter.h"

namespace cameraview {

void Recorder::DetachCompressor()
{
    if (!view_.CompressorInGraph)
        return;
    view_.CompressorFilter->SetFilterGraph(nullptr);
    view_.CompressorInGraph = false;
}

} // namespace cameraview
