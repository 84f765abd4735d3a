#pragma once

#include <QString>

class TVideoCameraDS;

namespace cameraview {

// AVI recording through the camera view's graph: the preview graph is replaced by a
// recording graph (camera, optional compressor, multiplexer and file, plus the renderer)
// and back again at the stop.
class Recorder {
public:
    explicit Recorder(TVideoCameraDS& view) : view_(view) {}

    bool VideoCaptureAvi(const QString& file);
    bool VideoCaptureAviStop();
    bool FindCompressFilters();
    bool StopCapture();
    bool BuildCaptureGraph();
    bool StartCapture();
    bool FailCapture();

    // Why the last recording could not start or went wrong: the file's path and the system's
    // reason ("No space left on device"); empty when nothing failed.
    const QString& RecordingFailure() const { return failure_; }

    // A compressor attached for a recording leaves the graph with it.
    void DetachCompressor();

private:
    TVideoCameraDS& view_;
    QString failure_;
};

} // namespace cameraview
