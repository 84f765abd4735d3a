#pragma once

#include "CameraViewHost.h"

#include "platform/media/graph/GraphInterfaces.h"
#include "platform/media/graph/TFilterGraph.h"

#include <QString>
#include <QTimer>

#include <optional>

class TVideoCameraDS;

namespace cameraview {

// AVI recording through the camera view's graph: the preview graph is replaced by a
// recording graph (camera, optional compressor, multiplexer and file, plus the renderer)
// and back again at the stop, in the camera's format from before. Every way the recording
// graph goes (the stop, a disconnect, a camera pulled out, a closing window, an error, a full
// disk) finishes the file, and a file that took no frame is removed; a recording that ends
// without VideoCaptureAviStop is reported to the host once.
class Recorder {
public:
    explicit Recorder(TVideoCameraDS& view);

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
    // What lay behind that failure, for the words the user gets.
    using FailureCause = CameraViewHost::RecordingFailureCause;
    FailureCause RecordingFailureCause() const { return failureCause_; }
    bool Recording() const { return recording_; }
    // What became of the last recording's file: frames taken and lost, finished or not.
    RecordingReport LastRecording() const;

    // A compressor attached for a recording leaves the graph with it.
    void DetachCompressor();

    // An error of the running graph; true when it was dealt with here.
    bool GraphFailed(const TFilterGraph::Failure& failure);

    // Below this much free space a recording does not start, and a running one ends.
    static constexpr qint64 kReservedBytes = qint64{128} * 1024 * 1024;

private:
    // The graph's interfaces the recording borrowed; the components keep the objects.
    void releaseCaptureFilters();
    // All of them but the camera's.
    void releaseGraphBuilding();
    bool failStart(const QString& reason);
    void noteFailure(const QString& reason, FailureCause cause = FailureCause::Other);
    bool spaceRunningOut() const;
    bool cameraPresent() const;
    // The preview again, in the format the camera had before the recording; false when the
    // camera is gone or does not start.
    bool restartPreview();
    IAMStreamConfig* captureFormat() const;
    void restoreFormat();
    void fileFinished();
    void checkFreeSpace();
    void endRecording(CameraViewHost::RecordingEndReason::Kind kind, const QString& reason, bool diskFull);
    void tellHost(CameraViewHost::RecordingEndReason::Kind kind, const QString& reason = {}, bool diskFull = false);
    void redrawRulersIfWaiting();

    TVideoCameraDS& view_;
    QString failure_;
    FailureCause failureCause_ = FailureCause::None;
    QString file_;
    // The camera's format before the recording forced 640 x 480; given back at its end.
    std::optional<AM_MEDIA_TYPE> formatBefore_;
    IFileSinkFilter* fileSink_ = nullptr;  // the builder's, valid until its next output file
    bool recording_ = false;
    QTimer spaceWatch_;
};

} // namespace cameraview
