#include "VideoCameraDS.h"

#include "DrawState.h"

#include "platform/media/devices/TSysDevEnum.h"
#include "platform/media/graph/TDSTrackBar.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVMRBitmap.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Align.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPopupMenu.h"

_CapStuff CapData;
_GetAviFrameData AviFrameData;
PropertyRange ProcAmpRange;
PropertyRange CameraControlRange;
std::int64_t PlayerStopPosition = 0;
std::int64_t PlayerStartPosition = 0;
bool RepeatPlay = false;

int LiveWidth = 0;
int LiveHeight = 0;
int LastCaptureWidth = 0;
int LastCaptureHeight = 0;
bool RulersNeedRedraw = false;

TVideoCameraDS::TVideoCameraDS(QWidget* owner, CameraViewHost* host) : TPanel(owner), Host(host)
{
    DeviceMap.fill(-1);

    FilterGraph = new TFilterGraph(this);
    FilterGraph->Mode = TFilterGraph::gmCapture;
    FilterGraph->SetActive(true);
    FilterGraph->GraphEdit = true;
    FilterGraph->LinearVolume = true;
    FilterGraph->OnGraphComplete = [this] { FilterGraphGraphComplete(); };

    VideoWindow = new TVideoWindow(this);
    VideoWindow->SetFilterGraph(FilterGraph);
    VideoWindow->VMROptions.Mode = vmrWindowed;
    VideoWindow->Mode = vmVMR;
    VideoWindow->VMROptions.KeepAspectRatio = false;
    VideoWindow->DoubleBuffered = true;
    VideoWindow->VMROptions.Streams = 4;
    ui::setAlign(VideoWindow, alClient);
    bindMouseHandlers(VideoWindow);
    CanSnapShot = false;

    OverlayBitmap = new TVMRBitmap(VideoWindow);

    CaptureFilter = new TFilter(this);
    CaptureFilter->SetFilterGraph(FilterGraph);
    CompressorFilter = new TFilter(this);
    CompressorFilter->SetFilterGraph(FilterGraph);

    SnapshotGrabber = new TSampleGrabber(this);
    SnapshotGrabber->SetFilterGraph(FilterGraph);
    SecondGrabber = new TSampleGrabber(this);
    SecondGrabber->SetFilterGraph(FilterGraph);
    SecondGrabber->SetOnBuffer([this](double time, const std::uint8_t* buffer, int length) {
        dsSampleGrabberTriggerBuffer(time, buffer, length);
    });

    SeekBar = new TDSTrackBar(this);
    ui::setAlign(SeekBar, alBottom);
    SeekBar->SetFilterGraph(FilterGraph);
    SeekBar->resize(SeekBar->width(), 12);
    SeekBar->SetTickStyle(tsAuto);
    SeekBar->SetThumbLength(8);
    SeekBar->hide();

    SetWidth(400);
    SetHeight(300);
    SetBevelOuter(bvNone);
    JPGCompressionQ = 90;
    DeviceIndex = 0;
    Connected = GrabberDetached = CompressorInGraph = PlayerAtEnd = false;
    ViewWidth = width();
    ViewHeight = height();
    PairCount = 1;
    VidList[0] = "vid_04FC";
    PidList[0] = "pid_3058";
    SerialList[0] = "0";

    // The still picture lies on the video; the rulers and the drawing lie over both,
    // keyed on white so the picture shows through.
    auto makeLayer = [this](QWidget* parent, bool transparent) {
        auto* layer = new TImage(parent);
        ui::setAlign(layer, alClient);
        layer->SetStretch(true);
        layer->SetAutoSize(false);
        layer->SetTransparent(transparent);
        bindMouseHandlers(layer);
        return layer;
    };
    StillLayer = makeLayer(VideoWindow, false);
    StillLayer->SetSmoothScaling(true);
    StillLayer->hide();
    RulerLayer = makeLayer(this, true);
    DrawingLayer = makeLayer(this, true);

    PlayerMenu = new TTntPopupMenu(this);
    PlayerMenu->AutoHotkeys = maManual;
    auto addItem = [this](const char* caption, int tag, const char* name, void (TVideoCameraDS::*handler)()) {
        // The view owns its menu items, so a language switch finds and translates them.
        auto* item = new TTntMenuItem(this);
        item->SetCaption(caption);
        item->Tag = tag;
        item->SetName(name);
        if (handler)
            item->OnClick = [this, handler] { (this->*handler)(); };
        PlayerMenu->Add(item);
        return item;
    };
    PopupVideoPlay = addItem("Play", 0, "PopupVideoPlay", &TVideoCameraDS::PopupVideoPlayClick);
    PopupVideoPause = addItem("Pause", 1, "PopupVideoPause", &TVideoCameraDS::PopupVideoPauseClick);
    PopupVideoStop = addItem("Stop", 2, "PopupVideoStop", &TVideoCameraDS::PopupVideoStopClick);
    PopupVideoRePlay = addItem("RePlay", 3, "PopupVideoRePlay", &TVideoCameraDS::PopupVideoRePlayClick);
    PopupVideoDash1 = addItem("-", 4, "PopupVideoDash1", nullptr);
    PopupVideoExit = addItem("Exit", 5, "PopupVideoExit", &TVideoCameraDS::PopupVideoExitClick);

    ViewFlipMode = fmNormal;
    Initial();
}

TVideoCameraDS::~TVideoCameraDS()
{
    // The pipeline goes to the null state before the components it uses go away.
    VideoWindow->SetFilterGraph(nullptr);
    SeekBar->SetFilterGraph(nullptr);
    CaptureFilter->SetFilterGraph(nullptr);
    CompressorFilter->SetFilterGraph(nullptr);
    SnapshotGrabber->SetFilterGraph(nullptr);
    SecondGrabber->SetFilterGraph(nullptr);
    delete FilterGraph;
    FilterGraph = nullptr;
}

void TVideoCameraDS::Initial()
{
    CapData = {};
    PlayerStopPosition = 0;
    PlayerStartPosition = 0;
    RepeatPlay = false;
    AviFrameData = {};
    ProcAmpRange = {};
    CameraControlRange = {};
    CapData.UseCompressor = false;
    BufferInitialGetAviFrame();
}

void TVideoCameraDS::SetHandle(void* handle) { OwnerHandle = handle; }

void TVideoCameraDS::SetCompressionQ(int q) { JPGCompressionQ = q; }

void TVideoCameraDS::dsSampleGrabberTriggerBuffer(double, const std::uint8_t*, int)
{
    // Runs on a streaming thread; the second grabber's frames are not used.
}
