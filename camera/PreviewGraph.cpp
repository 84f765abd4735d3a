#include "PreviewGraph.h"

#include "CameraViewHost.h"
#include "DrawState.h"
#include "Recorder.h"
#include "VideoCameraDS.h"

#include "platform/com/PropertyFrame.h"
#include "platform/com/PropertyPage.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/TSysDevEnum.h"
#include "platform/media/graph/GraphError.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVMRBitmap.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Align.h"
#include "platform/ui/Screen.h"

#include <QThread>

using media::CheckDSError;

namespace cameraview {
namespace {

// The renderer's output rectangle of stream 0 for each flip mode.
constexpr NORMALIZEDRECT FlipRects[] = {
    {1, 0, 0, 1}, // mirrored left-right
    {1, 1, 0, 0}, // rotated 180 degrees
    {0, 1, 1, 0}, // upside down
    {0, 0, 1, 1}, // normal
};

constexpr int ForcedWidth = 640;
constexpr int ForcedHeight = 480;

bool rendered(HRESULT hr) { return hr == S_OK || hr == VFW_S_NOPREVIEWPIN; }
bool renderedExactly(HRESULT hr) { return hr == S_OK; }

// A camera pin is asked for as an interleaved stream first and as a video stream when the
// first answer is not good enough; the answer of the last attempt made stands.
template <class Attempt, class GoodEnough>
HRESULT interleavedThenVideo(Attempt attempt, GoodEnough goodEnough)
{
    const HRESULT hr = attempt(&MEDIATYPE_Interleaved);
    return goodEnough(hr) ? hr : attempt(&MEDIATYPE_Video);
}

// The camera's driver needs the graph to settle between a stop and the removal of its filters.
void waitAfterStop() { QThread::msleep(200); }

} // namespace

bool RenderCaptureStream(ICaptureGraphBuilder2& builder, IBaseFilter* source, IBaseFilter* intermediate,
                         IBaseFilter* sink)
{
    return rendered(interleavedThenVideo(
        [&](const GUID* type) { return builder.RenderStream(&PIN_CATEGORY_CAPTURE, type, source, intermediate, sink); },
        renderedExactly));
}

bool RenderPreviewStream(ICaptureGraphBuilder2& builder, IBaseFilter* source, IBaseFilter* sink)
{
    return rendered(interleavedThenVideo(
        [&](const GUID* type) { return builder.RenderStream(&PIN_CATEGORY_PREVIEW, type, source, nullptr, sink); },
        rendered));
}

IAMStreamConfig* CaptureStreamConfig(ICaptureGraphBuilder2& builder, IBaseFilter* source)
{
    IAMStreamConfig* config = nullptr;
    if (source)
        interleavedThenVideo(
            [&](const GUID* type) { return builder.FindInterface(&PIN_CATEGORY_CAPTURE, type, source, &config); },
            [&](HRESULT found) { return SUCCEEDED(found) && config; });
    return config;
}

bool PreviewGraph::DeviceConnect()
{
    view_.Connected = false;
    DropOverlay();
    if (!StopPreview() || !BuildPreviewGraph())
        return false;
    if (!StartPreview()) {
        // Nothing of a half-built graph keeps running or holds the camera.
        StopPreview();
        return false;
    }
    view_.Connected = true;
    return true;
}

void PreviewGraph::DeviceDisConnect()
{
    if (!view_.Connected)
        return;
    StopPreview();
    DropOverlay();
    view_.Connected = false;
}

void PreviewGraph::DropOverlay()
{
    // The overlay lives through rebuilds of the graph, but not from one connection to the next.
    if (view_.OverlayBitmap)
        view_.OverlayBitmap->Release();
}

bool PreviewGraph::StopPreview()
{
    StopAndClearGraph();
    return true;
}

void PreviewGraph::StopAndClearGraph()
{
    view_.FilterGraph->Stop();
    waitAfterStop();
    view_.FilterGraph->ClearGraph();
    // The graph's filters are gone: nothing may reach them through the shared pointers.
    FreeCapFilters();
    view_.VideoWindow->update();
}

void PreviewGraph::ChooseRendererMode()
{
    if (TVideoWindow::CheckVMR()) {
        view_.VideoWindow->Mode = vmVMR;
        view_.VideoWindow->VMROptions.Mode = vmrWindowless;
    } else {
        view_.VideoWindow->Mode = vmNormal;
        view_.VideoWindow->VMROptions.Mode = vmrWindowed;
    }
}

bool PreviewGraph::BuildPreviewGraph()
{
    ChooseRendererMode();
    view_.CanSnapShot = true;

    // The slot's own device, found again by its identity: an empty slot or a camera that
    // has gone connects nothing.
    CapData.VideoInputEnum = std::make_unique<TSysDevEnum>(CLSID_VideoInputDeviceCategory);
    const int slot = view_.DeviceIndex;
    if (slot < 0 || slot >= MaxCameraSlots || view_.DeviceIdentities[slot].isEmpty())
        return false;
    std::shared_ptr<IMoniker> moniker = CapData.VideoInputEnum->FindMoniker(view_.DeviceIdentities[slot]);
    if (!moniker)
        return false;
    view_.CaptureFilter->SetFilterGraph(nullptr);
    view_.CaptureFilter->SetMoniker(moniker);
    view_.CaptureFilter->SetFilterGraph(view_.FilterGraph);

    QueryGraphInterfaces();
    if (!GetResolution())
        return false;
    LastCaptureWidth = VideoWidth;
    LastCaptureHeight = VideoHeight;
    return true;
}

void PreviewGraph::FreeCapFilters()
{
    // Every interface borrowed from the graph's components, and those borrowed from the
    // camera filter through them.
    CapData.Builder = nullptr;
    CapData.Source = nullptr;
    CapData.Renderer = nullptr;
    CapData.PreviewGrabber = nullptr;
    CapData.RecordSink = nullptr;
    CapData.SecondGrabberFilter = nullptr;
    CapData.StreamConfig = nullptr;
    CapData.MixerControl = nullptr;
    CapData.ProcAmp = nullptr;
    CapData.CameraControl = nullptr;
}

void PreviewGraph::QueryGraphInterfaces()
{
    FreeCapFilters();
    CheckDSError(view_.FilterGraph->QueryCaptureGraphBuilder(&CapData.Builder), "Capture graph builder");
    CheckDSError(view_.VideoWindow->QueryBaseFilter(&CapData.Renderer), "Video renderer");
    CheckDSError(view_.CaptureFilter->QueryBaseFilter(&CapData.Source), "Camera filter");
    CheckDSError(view_.SnapshotGrabber->QueryBaseFilter(&CapData.PreviewGrabber), "Snapshot grabber");
    CheckDSError(view_.SecondGrabber->QueryBaseFilter(&CapData.SecondGrabberFilter), "Sample grabber");
}

bool PreviewGraph::StreamConfigOfCapturePin(IAMStreamConfig** config)
{
    *config = CapData.Builder ? CaptureStreamConfig(*CapData.Builder, CapData.Source) : nullptr;
    return *config != nullptr;
}

bool PreviewGraph::InitCapFilters()
{
    if (!StreamConfigOfCapturePin(&CapData.StreamConfig))
        return false;
    AM_MEDIA_TYPE format;
    if (FAILED(CapData.StreamConfig->GetFormat(&format)))
        return false;
    if (format.formattype == FORMAT_VideoInfo) {
        format.videoInfo.bmiHeader.biWidth = ForcedWidth;
        format.videoInfo.bmiHeader.biHeight = ForcedHeight;
        if (FAILED(CapData.StreamConfig->SetFormat(format)))
            return false;
        VideoWidth = LastCaptureWidth = CaptureWidth = LiveWidth = format.videoInfo.bmiHeader.biWidth;
        VideoHeight = LastCaptureHeight = CaptureHeight = LiveHeight = format.videoInfo.bmiHeader.biHeight;
    }
    return true;
}

bool PreviewGraph::StartPreview()
{
    if (!InitCapFilters())
        return false;
    return StartRenderedGraph();
}

bool PreviewGraph::StartRenderedGraph()
{
    if (!CapData.Builder || !CapData.Source)
        return false;
    if (!RenderCaptureStream(*CapData.Builder, CapData.Source, nullptr, CapData.PreviewGrabber))
        return false;
    if (!RenderPreviewStream(*CapData.Builder, CapData.Source, CapData.Renderer))
        return false;
    view_.GrabberDetached = false;
    // A camera that refuses to stream is not a running preview.
    if (!view_.FilterGraph->Play())
        return false;
    SetFlipMode(view_.ViewFlipMode);
    ReleaseFilters();
    if (RulerToolBarVisible())
        view_.ChangeWindows();
    return true;
}

bool PreviewGraph::StopGraph()
{
    StopAndClearGraph();
    recorder_.DetachCompressor();
    view_.CanSnapShot = true;
    ChooseRendererMode();
    return true;
}

bool PreviewGraph::BuilderGraph()
{
    QueryGraphInterfaces();
    if (!GetResolution())
        return false;
    if (LastCaptureWidth != VideoWidth) {
        view_.ClearData();
        LastCaptureWidth = VideoWidth;
        LastCaptureHeight = VideoHeight;
        RulersNeedRedraw = true;
        ResolutionChanged = true;
    }
    return true;
}

bool PreviewGraph::StartGraph()
{
    if (!StartRenderedGraph())
        return false;
    if (RulersNeedRedraw && RulerToolBarVisible()) {
        view_.StartDrawScale(2);
        RulersNeedRedraw = false;
    }
    return true;
}

bool PreviewGraph::GetResolution()
{
    IAMStreamConfig* config = nullptr;
    if (!StreamConfigOfCapturePin(&config))
        return false;
    AM_MEDIA_TYPE format;
    if (FAILED(config->GetFormat(&format)))
        return false;
    if (format.formattype == FORMAT_VideoInfo) {
        VideoWidth = LiveWidth = CaptureWidth = format.videoInfo.bmiHeader.biWidth;
        VideoHeight = LiveHeight = CaptureHeight = format.videoInfo.bmiHeader.biHeight;
    }
    return true;
}

bool PreviewGraph::SetFlipMode(int mode)
{
    if (mode < fmMirrored || mode > fmNormal)
        return false;
    if (FAILED(view_.VideoWindow->QueryMixerControl(&CapData.MixerControl)) || !CapData.MixerControl) {
        CapData.MixerControl = nullptr;
        return false;
    }
    CapData.MixerControl->SetOutputRect(0, FlipRects[mode]);
    view_.ViewFlipMode = mode;
    CapData.MixerControl = nullptr;
    return true;
}

void PreviewGraph::ResizeVideoWindow(int w, int h)
{
    ViewWidth = view_.width();
    ViewHeight = view_.height();
    const QSize screen = ui::screenSize(&view_);
    if (w >= screen.width() || h >= screen.height()) {
        view_.SetAlign(alClient);
    } else {
        view_.SetAlign(alNone);
        view_.SetWidth(w);
        view_.SetHeight(h);
    }
}

bool PreviewGraph::ShowPropertyFrame(ISpecifyPropertyPages* pages)
{
    CAUUID pageIds;
    if (FAILED(pages->GetPages(&pageIds)))
        return false;
    // The pages are shown for the object that named them.
    IUnknown* object = pages;
    QWidget* owner = view_.OwnerHandle ? view_.OwnerHandle.data() : view_.window();
    OleCreatePropertyFrame(owner, 30, 30, QString(), 1, &object, pageIds.cElems, pageIds.pElems,
                           LOCALE_USER_DEFAULT);
    CoTaskMemFree(pageIds.pElems);
    return true;
}

int PreviewGraph::VideoFormatDlg()
{
    if (!view_.Connected || !CapData.Builder || !CapData.Source || !CapData.Renderer)
        return 0;
    StopGraph();
    // Stopping cleared the graph's interfaces; the camera filter itself stays with its format.
    QueryGraphInterfaces();
    IAMStreamConfig* config = nullptr;
    ISpecifyPropertyPages* pages = nullptr;
    if (StreamConfigOfCapturePin(&config) && SUCCEEDED(config->QuerySpecifyPropertyPages(&pages)) && pages)
        ShowPropertyFrame(pages);
    // A camera pulled out while the dialog was open closed it; the unplug handling releases the rest.
    IBaseFilter* camera = nullptr;
    if (FAILED(view_.CaptureFilter->QueryBaseFilter(&camera)))
        return 0;
    return BuilderGraph() && StartGraph() ? 1 : 0;
}

int PreviewGraph::VideoSourceDlg()
{
    if (!view_.Connected || !CapData.Source)
        return 0;
    ISpecifyPropertyPages* pages = nullptr;
    if (FAILED(CapData.Source->QuerySpecifyPropertyPages(&pages)) || !pages)
        return 0;
    return ShowPropertyFrame(pages) ? 1 : 0;
}

void PreviewGraph::DeleteTSysDevEnum()
{
    FreeCapFilters();
    view_.ReleaseGetAviFrameBuffer();
    CapData.VideoInputEnum.reset();
    CapData.CompressorEnum.reset();
}

void PreviewGraph::ReleaseFilters()
{
    // The components own the objects behind the borrowed pointers; there is no reference
    // of our own to give back.
}

bool PreviewGraph::RulerToolBarVisible() const
{
    CameraViewHost* host = view_.host();
    return host && host->RulerToolBarVisible();
}

} // namespace cameraview
