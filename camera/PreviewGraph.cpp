// Connecting the camera: the preview graph (camera, snapshot grabber, renderer), its capture
// format, the flip mode, the panel size and the camera's property pages.

#include "VideoCameraDS.h"

#include "CameraViewHost.h"
#include "DrawState.h"

#include "platform/com/PropertyFrame.h"
#include "platform/com/PropertyPage.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/TSysDevEnum.h"
#include "platform/media/graph/GraphError.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Align.h"
#include "platform/ui/Screen.h"

#include <QThread>

using media::CheckDSError;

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

// The camera's driver needs the graph to settle between a stop and the removal of its filters.
void waitAfterStop() { QThread::msleep(200); }

} // namespace

bool TVideoCameraDS::DeviceConnect()
{
    Connected = false;
    if (!StopPreview() || !BuildPreviewGraph())
        return false;
    if (!StartPreview()) {
        // Nothing of a half-built graph keeps running or holds the camera.
        StopPreview();
        return false;
    }
    Connected = true;
    return true;
}

void TVideoCameraDS::DeviceDisConnect()
{
    if (!Connected)
        return;
    StopPreview();
    Connected = false;
}

bool TVideoCameraDS::StopPreview()
{
    StopAndClearGraph();
    return true;
}

void TVideoCameraDS::StopAndClearGraph()
{
    FilterGraph->Stop();
    waitAfterStop();
    FilterGraph->ClearGraph();
    // The graph's filters are gone: nothing may reach them through the shared pointers.
    ClearGraphInterfaces();
    VideoWindow->update();
}

void TVideoCameraDS::ChooseRendererMode()
{
    if (TVideoWindow::CheckVMR()) {
        VideoWindow->Mode = vmVMR;
        VideoWindow->VMROptions.Mode = vmrWindowless;
    } else {
        VideoWindow->Mode = vmNormal;
        VideoWindow->VMROptions.Mode = vmrWindowed;
    }
}

bool TVideoCameraDS::BuildPreviewGraph()
{
    ChooseRendererMode();
    CanSnapShot = true;

    // The slot's own device, found again by its identity: an empty slot or a camera that
    // has gone connects nothing.
    CapData.VideoInputEnum = std::make_unique<TSysDevEnum>(CLSID_VideoInputDeviceCategory);
    if (DeviceIndex < 0 || DeviceIndex >= MaxCameraSlots || DeviceIdentities[DeviceIndex].isEmpty())
        return false;
    std::shared_ptr<IMoniker> moniker = CapData.VideoInputEnum->FindMoniker(DeviceIdentities[DeviceIndex]);
    if (!moniker)
        return false;
    CaptureFilter->SetFilterGraph(nullptr);
    CaptureFilter->SetMoniker(moniker);
    CaptureFilter->SetFilterGraph(FilterGraph);

    QueryGraphInterfaces();
    if (!GetResolution())
        return false;
    LastCaptureWidth = VideoWidth;
    LastCaptureHeight = VideoHeight;
    return true;
}

void TVideoCameraDS::ClearGraphInterfaces()
{
    CapData.Builder = nullptr;
    CapData.Renderer = nullptr;
    CapData.Source = nullptr;
    CapData.PreviewGrabber = nullptr;
    CapData.RecordSink = nullptr;
    CapData.SecondGrabberFilter = nullptr;
    CapData.StreamConfig = nullptr;
    CapData.MixerControl = nullptr;
}

void TVideoCameraDS::QueryGraphInterfaces()
{
    ClearGraphInterfaces();
    CheckDSError(FilterGraph->QueryCaptureGraphBuilder(&CapData.Builder), "Capture graph builder");
    CheckDSError(VideoWindow->QueryBaseFilter(&CapData.Renderer), "Video renderer");
    CheckDSError(CaptureFilter->QueryBaseFilter(&CapData.Source), "Camera filter");
    CheckDSError(SnapshotGrabber->QueryBaseFilter(&CapData.PreviewGrabber), "Snapshot grabber");
    CheckDSError(SecondGrabber->QueryBaseFilter(&CapData.SecondGrabberFilter), "Sample grabber");
}

bool TVideoCameraDS::StreamConfigOfCapturePin(IAMStreamConfig** config)
{
    *config = nullptr;
    if (!CapData.Builder || !CapData.Source)
        return false;
    if (SUCCEEDED(CapData.Builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Interleaved, CapData.Source,
                                                 config)) &&
        *config)
        return true;
    return SUCCEEDED(CapData.Builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, CapData.Source,
                                                    config)) &&
           *config;
}

bool TVideoCameraDS::InitCapFilters()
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

bool TVideoCameraDS::RenderCaptureStream(IBaseFilter* intermediate, IBaseFilter* sink)
{
    HRESULT hr = CapData.Builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Interleaved, CapData.Source,
                                               intermediate, sink);
    if (hr != S_OK)
        hr = CapData.Builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, CapData.Source, intermediate,
                                           sink);
    return rendered(hr);
}

bool TVideoCameraDS::RenderPreviewStream(IBaseFilter* sink)
{
    if (rendered(CapData.Builder->RenderStream(&PIN_CATEGORY_PREVIEW, &MEDIATYPE_Interleaved, CapData.Source,
                                               nullptr, sink)))
        return true;
    return rendered(
        CapData.Builder->RenderStream(&PIN_CATEGORY_PREVIEW, &MEDIATYPE_Video, CapData.Source, nullptr, sink));
}

bool TVideoCameraDS::StartPreview()
{
    if (!InitCapFilters())
        return false;
    return StartRenderedGraph();
}

bool TVideoCameraDS::StartRenderedGraph()
{
    if (!CapData.Builder || !CapData.Source)
        return false;
    if (!RenderCaptureStream(nullptr, CapData.PreviewGrabber))
        return false;
    if (!RenderPreviewStream(CapData.Renderer))
        return false;
    GrabberDetached = false;
    // A camera that refuses to stream is not a running preview.
    if (!FilterGraph->Play())
        return false;
    SetFlipMode(ViewFlipMode);
    ReleaseFilters();
    if (Host && Host->RulerToolBarVisible())
        ChangeWindows();
    return true;
}

bool TVideoCameraDS::StopGraph()
{
    StopAndClearGraph();
    if (CompressorInGraph) {
        CompressorFilter->SetFilterGraph(nullptr);
        CompressorInGraph = false;
    }
    CanSnapShot = true;
    ChooseRendererMode();
    return true;
}

bool TVideoCameraDS::BuilderGraph()
{
    QueryGraphInterfaces();
    if (!GetResolution())
        return false;
    if (LastCaptureWidth != VideoWidth) {
        ClearData();
        LastCaptureWidth = VideoWidth;
        LastCaptureHeight = VideoHeight;
        RulersNeedRedraw = true;
        ResolutionChanged = true;
    }
    return true;
}

bool TVideoCameraDS::StartGraph()
{
    if (!StartRenderedGraph())
        return false;
    if (RulersNeedRedraw && Host && Host->RulerToolBarVisible()) {
        StartDrawScale(2);
        RulersNeedRedraw = false;
    }
    return true;
}

bool TVideoCameraDS::GetResolution()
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

bool TVideoCameraDS::SetFlipMode(int mode)
{
    if (mode < fmMirrored || mode > fmNormal)
        return false;
    if (FAILED(VideoWindow->QueryMixerControl(&CapData.MixerControl)) || !CapData.MixerControl) {
        CapData.MixerControl = nullptr;
        return false;
    }
    CapData.MixerControl->SetOutputRect(0, FlipRects[mode]);
    ViewFlipMode = mode;
    CapData.MixerControl = nullptr;
    return true;
}

bool TVideoCameraDS::CheckVMR_Functuon() { return TVideoWindow::CheckVMR(); }

void TVideoCameraDS::ResizeVideoWindow(int w, int h)
{
    ViewWidth = width();
    ViewHeight = height();
    const QSize screen = ui::screenSize(this);
    if (w >= screen.width() || h >= screen.height()) {
        SetAlign(alClient);
    } else {
        SetAlign(alNone);
        SetWidth(w);
        SetHeight(h);
    }
}

bool TVideoCameraDS::ShowPropertyFrame(ISpecifyPropertyPages* pages)
{
    CAUUID pageIds;
    if (FAILED(pages->GetPages(&pageIds)))
        return false;
    // The pages are shown for the object that named them.
    IUnknown* object = pages;
    QWidget* owner = OwnerHandle ? static_cast<QWidget*>(OwnerHandle) : window();
    OleCreatePropertyFrame(owner, 30, 30, QString(), 1, &object, pageIds.cElems, pageIds.pElems,
                           LOCALE_USER_DEFAULT);
    CoTaskMemFree(pageIds.pElems);
    return true;
}

int TVideoCameraDS::VideoFormatDlg()
{
    if (!Connected || !CapData.Builder || !CapData.Source || !CapData.Renderer)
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
    if (FAILED(CaptureFilter->QueryBaseFilter(&camera)))
        return 0;
    return BuilderGraph() && StartGraph() ? 1 : 0;
}

int TVideoCameraDS::VideoSourceDlg()
{
    if (!Connected || !CapData.Source)
        return 0;
    ISpecifyPropertyPages* pages = nullptr;
    if (FAILED(CapData.Source->QuerySpecifyPropertyPages(&pages)) || !pages)
        return 0;
    return ShowPropertyFrame(pages) ? 1 : 0;
}

void TVideoCameraDS::FreeCapFilters()
{
    CapData.Builder = nullptr;
    CapData.Source = nullptr;
    CapData.Renderer = nullptr;
    CapData.PreviewGrabber = nullptr;
    CapData.RecordSink = nullptr;
    CapData.SecondGrabberFilter = nullptr;
    CapData.ProcAmp = nullptr;
}

void TVideoCameraDS::DeleteTSysDevEnum()
{
    FreeCapFilters();
    ReleaseGetAviFrameBuffer();
    CapData.VideoInputEnum.reset();
    CapData.CompressorEnum.reset();
}

void TVideoCameraDS::ReleaseFilters()
{
    // The components own the objects behind the borrowed pointers; there is no reference
    // of our own to give back.
}

void TVideoCameraDS::ReleaseGetAviFrameBuffer()
{
    AviFrameData.BufferAllocated = false;
    AviFrameData.FrameBuffer.clear();
    AviFrameData.FrameBuffer.shrink_to_fit();
}
