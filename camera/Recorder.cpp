#include "Recorder.h"

#include "DrawState.h"
#include "PreviewGraph.h"
#include "VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/TSysDevEnum.h"
#include "platform/media/graph/GraphError.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/system/FreeSpace.h"
#include "platform/ui/Dialogs.h"

#include <cerrno>
#include <cstring>

using media::CheckDSError;
using EndReason = CameraViewHost::RecordingEndReason;

namespace cameraview {
namespace {

QString noSpaceLeft() { return QString::fromLocal8Bit(std::strerror(ENOSPC)); }

} // namespace

Recorder::Recorder(TVideoCameraDS& view) : view_(view)
{
    spaceWatch_.setInterval(1000);
    QObject::connect(&spaceWatch_, &QTimer::timeout, [this] { checkFreeSpace(); });
}

bool Recorder::VideoCaptureAvi(const QString& file)
{
    failure_.clear();
    failureCause_ = FailureCause::None;
    formatBefore_.reset();
    fileSink_ = nullptr;
    file_ = file;
    // A new recording ends the one running, on purpose.
    recording_ = false;
    if (!view_.Connected) {
        noteFailure(QStringLiteral("The camera is not connected."), FailureCause::NotConnected);
        return false;
    }
    // A prepared recording graph waits for its start; nothing is changed.
    if (CapData.CapturePrepared) {
        noteFailure(QStringLiteral("A recording is being prepared."));
        return false;
    }
    // A disk that is nearly full would leave a broken file: the live picture goes on untouched.
    if (spaceRunningOut()) {
        noteFailure(noSpaceLeft(), FailureCause::TooLittleRoom);
        return false;
    }
    if (!StopCapture()) {
        if (failure_.isEmpty())
            noteFailure(QStringLiteral("The recording graph could not be prepared."));
        FailCapture();
        return false;
    }
    try {
        BuildCaptureGraph();
    } catch (const ui::Exception& e) {
        return failStart(e.Message());
    }
    fileSink_ = nullptr;
    const HRESULT output = CapData.Builder->SetOutputFileName(&MEDIASUBTYPE_Avi, file, &CapData.RecordSink, &fileSink_);
    // The compressor's own settings page, each time, before the graph starts.
    if (CapData.UseCompressor && CapData.Compressor)
        ui::AnsweredCompressorConfigPage(CapData.Compressor->filterName());
    if (output != S_OK || !fileSink_)
        return failStart(QStringLiteral("The output file could not be set."));
    return StartCapture();
}

bool Recorder::VideoCaptureAviStop()
{
    // Stopped on purpose: nothing to report when the graph finishes the file.
    recording_ = false;
    spaceWatch_.stop();
    if (!view_.Connected)
        return false;
    const bool restarted = restartPreview();
    if (fileSink_) {
        const RecordingReport report = fileSink_->Report();
        if (report.failed)
            noteFailure(report.failure);
    }
    return restarted;
}

bool Recorder::FindCompressFilters()
{
    CapData.CompressorEnum = std::make_unique<TSysDevEnum>(CLSID_VideoCompressorCategory);
    CapData.UseCompressor = view_.CompressorIndex > 0;
    if (CapData.UseCompressor)
        CapData.CompressorDevice = view_.CompressorIndex - 1;
    return CapData.UseCompressor;
}

bool Recorder::StopCapture()
{
    if (CapData.CapturePrepared)
        return false;
    view_.StopPreview();
    if (TVideoWindow::CheckVMR()) {
        view_.CanSnapShot = true;
        view_.VideoWindow->Mode = vmVMR;
        view_.VideoWindow->VMROptions.Mode = vmrWindowless;
    } else {
        view_.CanSnapShot = false;
        view_.VideoWindow->Mode = vmNormal;
        view_.VideoWindow->VMROptions.Mode = vmrWindowed;
    }
    if (FindCompressFilters()) {
        // A compressor chosen from a longer list than this system has.
        std::shared_ptr<IMoniker> moniker = CapData.CompressorEnum->GetMoniker(CapData.CompressorDevice);
        if (!moniker) {
            noteFailure(QStringLiteral("Compressor %1 is not installed.").arg(view_.CompressorIndex));
            return false;
        }
        view_.CompressorFilter->SetFilterGraph(nullptr);
        view_.CompressorFilter->SetMoniker(moniker);
        view_.CompressorFilter->SetFilterGraph(view_.FilterGraph);
    }
    CapData.CapturePrepared = true;
    return true;
}

bool Recorder::BuildCaptureGraph()
{
    releaseCaptureFilters();
    CapData.SecondGrabberFilter = nullptr;
    CheckDSError(view_.FilterGraph->QueryCaptureGraphBuilder(&CapData.Builder), "Capture graph builder");
    CheckDSError(view_.VideoWindow->QueryBaseFilter(&CapData.Renderer), "Video renderer");
    CheckDSError(view_.CaptureFilter->QueryBaseFilter(&CapData.Source), "Camera filter");
    CheckDSError(view_.SecondGrabber->QueryBaseFilter(&CapData.SecondGrabberFilter), "Sample grabber");
    if (CapData.UseCompressor)
        CheckDSError(view_.CompressorFilter->QueryBaseFilter(&CapData.Compressor), "Video compressor");
    return true;
}

bool Recorder::StartCapture()
{
    if (!CapData.CapturePrepared)
        return false;
    const int widthBefore = LastCaptureWidth;
    // The user's format comes back after the recording.
    if (IAMStreamConfig* config = captureFormat()) {
        AM_MEDIA_TYPE format;
        if (SUCCEEDED(config->GetFormat(&format)))
            formatBefore_ = format;
    }
    if (!view_.InitCapFilters())
        return failStart(QStringLiteral("The camera cannot record at 640 x 480."));
    // Measurements made on another width would not fit the recorded picture.
    if (LastCaptureWidth != widthBefore) {
        view_.ClearData();
        RulersNeedRedraw = true;
    }
    IBaseFilter* compressor = CapData.UseCompressor ? CapData.Compressor : nullptr;
    if (!RenderCaptureStream(*CapData.Builder, CapData.Source, compressor, CapData.RecordSink) ||
        !RenderPreviewStream(*CapData.Builder, CapData.Source, CapData.Renderer))
        return failStart(QStringLiteral("The recording graph could not be built."));

    CapData.CapturePrepared = false;
    view_.GrabberDetached = true;
    if (CapData.UseCompressor) {
        view_.CompressorInGraph = true;
        CapData.Compressor = nullptr;
    }
    // The file is opened as the graph starts; a file that cannot be written stops it here.
    if (!view_.FilterGraph->Play()) {
        const RecordingReport report = fileSink_ ? fileSink_->Report() : RecordingReport{};
        return failStart(report.failed ? report.failure : QStringLiteral("The recording could not start."));
    }
    view_.SetFlipMode(view_.ViewFlipMode);
    // The camera itself stays reachable, so that its image controls and its own pages work
    // while it records; what builds or reconfigures the graph goes with the start.
    releaseGraphBuilding();
    CapData.SecondGrabberFilter = nullptr;

    recording_ = true;
    if (fileSink_)
        fileSink_->SetOnFinished([this](const RecordingReport&) { fileFinished(); });
    spaceWatch_.start();
    redrawRulersIfWaiting();
    return true;
}

bool Recorder::FailCapture()
{
    releaseCaptureFilters();
    if (CapData.UseCompressor) {
        view_.CompressorInGraph = true;
        CapData.Compressor = nullptr;
    }
    CapData.CapturePrepared = false;
    recording_ = false;
    spaceWatch_.stop();
    bool restarted = true;
    if (view_.Connected)
        restarted = restartPreview();
    view_.GrabberDetached = false;
    return restarted;
}

RecordingReport Recorder::LastRecording() const
{
    return fileSink_ ? fileSink_->Report() : RecordingReport{};
}

void Recorder::DetachCompressor()
{
    if (!view_.CompressorInGraph)
        return;
    view_.CompressorFilter->SetFilterGraph(nullptr);
    view_.CompressorInGraph = false;
}

bool Recorder::GraphFailed(const TFilterGraph::Failure& failure)
{
    if (!recording_) {
        // A camera pulled out fails its stream before the system reports it gone; the device
        // change that follows disconnects it.
        return failure.inCamera && !cameraPresent();
    }
    if (failure.inRecording)
        endRecording(EndReason::WriteFailed, failure.reason, failure.diskFull);
    else if (!cameraPresent())
        endRecording(EndReason::CameraPulledOut, QString(), false);
    else
        endRecording(EndReason::SourceFailed, failure.reason, false);
    return true;
}

void Recorder::releaseGraphBuilding()
{
    CapData.Builder = nullptr;
    CapData.Renderer = nullptr;
    CapData.RecordSink = nullptr;
}

void Recorder::releaseCaptureFilters()
{
    releaseGraphBuilding();
    CapData.Source = nullptr;
}

bool Recorder::failStart(const QString& reason)
{
    // A camera pulled out while the recording started fails whatever step came next.
    noteFailure(reason, cameraPresent() ? FailureCause::Other : FailureCause::CameraGone);
    FailCapture();
    return false;
}

void Recorder::noteFailure(const QString& reason, FailureCause cause)
{
    failure_ = QStringLiteral("%1: %2").arg(file_, reason);
    failureCause_ = cause;
}

bool Recorder::spaceRunningOut() const
{
    const qint64 free = sys::FreeBytes(file_);
    return free >= 0 && free < kReservedBytes;
}

bool Recorder::cameraPresent() const
{
    IBaseFilter* camera = nullptr;
    return SUCCEEDED(view_.CaptureFilter->QueryBaseFilter(&camera));
}

bool Recorder::restartPreview()
{
    view_.StopGraph();
    restoreFormat();
    if (!cameraPresent())
        return false;
    // The camera may still go between the question and the rebuild; the device change that
    // follows disconnects it.
    try {
        return view_.BuilderGraph() && view_.StartGraph();
    } catch (const ui::Exception&) {
        return false;
    }
}

IAMStreamConfig* Recorder::captureFormat() const
{
    return CapData.Builder ? CaptureStreamConfig(*CapData.Builder, CapData.Source) : nullptr;
}

void Recorder::restoreFormat()
{
    if (!formatBefore_)
        return;
    const AM_MEDIA_TYPE format = *formatBefore_;
    formatBefore_.reset();
    // The stopped graph lent nothing; the camera filter keeps its format until the next start.
    ICaptureGraphBuilder2* builder = nullptr;
    IBaseFilter* source = nullptr;
    if (FAILED(view_.FilterGraph->QueryCaptureGraphBuilder(&builder)) ||
        FAILED(view_.CaptureFilter->QueryBaseFilter(&source)))
        return;
    if (IAMStreamConfig* config = CaptureStreamConfig(*builder, source))
        config->SetFormat(format);
}

void Recorder::fileFinished()
{
    spaceWatch_.stop();
    if (!recording_)
        return;
    // The graph was stopped from elsewhere: a disconnect, the camera pulled out, the window
    // closing. The next connection starts from the camera's own format.
    recording_ = false;
    formatBefore_.reset();
    tellHost(cameraPresent() ? EndReason::Disconnected : EndReason::CameraPulledOut);
}

void Recorder::checkFreeSpace()
{
    if (recording_ && spaceRunningOut())
        endRecording(EndReason::WriteFailed, noSpaceLeft(), true);
}

void Recorder::endRecording(EndReason::Kind kind, const QString& reason, bool diskFull)
{
    recording_ = false;
    spaceWatch_.stop();
    if (kind == EndReason::WriteFailed)
        noteFailure(reason);
    if (kind == EndReason::CameraPulledOut)
        failureCause_ = FailureCause::CameraGone;
    // Stopping finishes the file; the preview comes back while the camera is there.
    if (view_.Connected && cameraPresent()) {
        restartPreview();
    } else {
        view_.StopGraph();
        formatBefore_.reset();
    }
    view_.GrabberDetached = false;
    tellHost(kind, reason, diskFull);
}

void Recorder::tellHost(EndReason::Kind kind, const QString& reason, bool diskFull)
{
    const RecordingReport report = LastRecording();
    EndReason ending{kind, reason, diskFull || report.diskFull, report.framesInFile > 0 ? file_ : QString(),
                     report.secondsInFile};
    // Told from the message loop: the ending may have come from inside a disconnect or a
    // dialog that is still running.
    TVideoCameraDS* view = &view_;
    QMetaObject::invokeMethod(
        view,
        [view, ending] {
            if (CameraViewHost* host = view->host())
                host->RecordingEnded(ending);
        },
        Qt::QueuedConnection);
}

void Recorder::redrawRulersIfWaiting()
{
    CameraViewHost* host = view_.host();
    if (RulersNeedRedraw && host && host->RulerToolBarVisible()) {
        view_.StartDrawScale(2);
        RulersNeedRedraw = false;
    }
}

} // namespace cameraview
