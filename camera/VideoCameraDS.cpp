/*
 * Builds the camera view and connects its parts: the media graph with its window, filters,
 * grabbers and seek bar, the picture layers, and the player menu. The constructor creates the
 * helper objects first, then the components, and finally resets the shared records. Most other
 * methods hand their call to one helper and return its result unchanged, which lets a helper such
 * as the undo list reach the others through the view. Mouse, menu and graph events come in through
 * handlers bound in the constructor. The destructor detaches the components from the graph before
 * deleting it.
 */
#include "VideoCameraDS.h"

#include "DrawState.h"
#include "DrawingLayers.h"
#include "FrameExtractor.h"
#include "ImageControls.h"
#include "ItemRedraw.h"
#include "MeasuredPicture.h"
#include "MeasurementDrawing.h"
#include "MeasurementList.h"
#include "MeasurementValues.h"
#include "PreviewGraph.h"
#include "Recorder.h"
#include "Rulers.h"
#include "Snapshots.h"
#include "StillFrame.h"
#include "UndoRedoList.h"
#include "VideoOverlay.h"
#include "VideoPlayer.h"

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

// These variables exist once per program, not once per view. Initial resets them and the
// constructor calls it, so creating a second view also clears what the first one has stored here.
_CapStuff CapData;
_GetAviFrameData AviFrameData;
PropertyRangeRecords PropertyRanges;
std::int64_t PlayerStopPosition = 0;
std::int64_t PlayerStartPosition = 0;
bool RepeatPlay = false;

// Unlike the variables above, these are not assigned in Initial; they start at zero once, when the
// program loads.
int LiveWidth = 0;
int LiveHeight = 0;
int LastCaptureWidth = 0;
int LastCaptureHeight = 0;
bool RulersNeedRedraw = false;

namespace {

// The video window and the layers over it all report the mouse to the same handlers.
template <class Control> void bindMouseHandlers(TVideoCameraDS* view, Control* control)
{
    // Each control hands on its coordinates unchanged. The handlers keep a plain pointer to the
    // view, so the view must still be alive whenever a control reports the mouse. The template
    // needs only the three event members, not a shared base type.
    control->OnMouseDown = [view](TMouseButton b, TShiftState s, int x, int y) {
        view->dsVideoWindowMouseDown(b, s, x, y);
    };
    control->OnMouseMove = [view](TShiftState s, int x, int y) { view->dsVideoWindowMouseMove(s, x, y); };
    control->OnMouseUp = [view](TMouseButton b, TShiftState s, int x, int y) {
        view->dsVideoWindowMouseUp(b, s, x, y);
    };
}

} // namespace

// The helpers receive the view before the constructor body has run, so their constructors must not
// use FilterGraph, VideoWindow or the layers. Members are initialized in the order the class
// declares them, whatever the order written here: recorder_ must be declared before preview_,
// layers_ and overlay_ before rulers_, and redraw_ before undo_, because the later one is given a
// reference to the earlier. undo_ and the view share one ItemRedraw, so a target set by the undo
// list also governs ReDrawBitmap.
TVideoCameraDS::TVideoCameraDS(QWidget* owner, CameraViewHost* host)
    : TPanel(owner), Host(host), discovery_(std::make_unique<cameraview::CameraDiscovery>(*this)),
      frames_(std::make_unique<cameraview::FrameExtractor>()), drawing_(std::make_unique<cameraview::MeasurementDrawing>(*this)),
      values_(std::make_unique<cameraview::MeasurementValues>(*this)),
      recorder_(std::make_unique<cameraview::Recorder>(*this)),
      preview_(std::make_unique<cameraview::PreviewGraph>(*this, *recorder_)),
      snapshots_(std::make_unique<cameraview::Snapshots>(*this)), player_(std::make_unique<cameraview::VideoPlayer>(*this)),
      layers_(std::make_unique<cameraview::DrawingLayers>(*this)),
      overlay_(std::make_unique<cameraview::VideoOverlay>(*this)),
      controls_(std::make_unique<cameraview::ImageControls>(*this)),
      rulers_(std::make_unique<cameraview::Rulers>(*this, *layers_, *overlay_)),
      still_(std::make_unique<cameraview::StillFrame>(*this)), list_(std::make_unique<cameraview::MeasurementList>(*this)),
      redraw_(std::make_unique<cameraview::ItemRedraw>(*this)), undo_(std::make_unique<cameraview::UndoRedoList>(*this, *redraw_)),
      picture_(std::make_unique<cameraview::MeasuredPicture>(*this))
{
    DeviceMap.fill(-1);

    FilterGraph = new TFilterGraph(this);
    FilterGraph->Mode = TFilterGraph::gmCapture;
    FilterGraph->SetActive(true);
    FilterGraph->GraphEdit = true;
    FilterGraph->LinearVolume = true;
    // Completion goes to the player, failures to the recorder. What GraphFailed returns is handed
    // back to the graph as the answer to the failure.
    FilterGraph->OnGraphComplete = [this] { FilterGraphGraphComplete(); };
    FilterGraph->OnGraphError = [this](const TFilterGraph::Failure& failure) { return recorder_->GraphFailed(failure); };

    VideoWindow = new TVideoWindow(this);
    VideoWindow->SetFilterGraph(FilterGraph);
    VideoWindow->VMROptions.Mode = vmrWindowed;
    VideoWindow->Mode = vmVMR;
    VideoWindow->VMROptions.KeepAspectRatio = false;
    VideoWindow->DoubleBuffered = true;
    VideoWindow->VMROptions.Streams = 4;
    ui::setAlign(VideoWindow, alClient);
    bindMouseHandlers(this, VideoWindow);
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
    // The handler has an empty body. Qt allows widgets to be touched only on the GUI thread, so
    // code added to it would have to pass its results on and not draw directly.
    SecondGrabber->SetOnBuffer([this](double time, const std::uint8_t* buffer, int length) {
        dsSampleGrabberTriggerBuffer(time, buffer, length);
    });

    SeekBar = new TDSTrackBar(this);
    ui::setAlign(SeekBar, alBottom);
    SeekBar->SetFilterGraph(FilterGraph);
    // Only the height of 12 matters here, since the bottom alignment gives the bar its width.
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
    // Read after SetWidth and SetHeight, so these start from the size just given and not from the
    // widget's default.
    ViewWidth = width();
    ViewHeight = height();
    PairCount = 1;
    VidList[0] = "vid_04FC";
    PidList[0] = "pid_3058";
    SerialList[0] = "0";

    // The still picture lies on the video. While the video is live the rulers and the
    // drawing wait on the panel beneath the video window and reach the screen through the
    // overlay; a freeze moves them into the video window over the still, keyed on white so
    // the picture shows through.
    auto makeLayer = [this](QWidget* parent, bool transparent) {
        // The parent decides where the layer lives: a child of VideoWindow covers the video, while
        // a child of the panel is a sibling of the window and can be stacked beneath it.
        // Stretching with automatic size off fits the picture to the layer, not the layer to the
        // picture.
        auto* layer = new TImage(parent);
        ui::setAlign(layer, alClient);
        layer->SetStretch(true);
        layer->SetAutoSize(false);
        layer->SetTransparent(transparent);
        bindMouseHandlers(this, layer);
        return layer;
    };
    StillLayer = makeLayer(VideoWindow, false);
    StillLayer->SetSmoothScaling(true);
    StillLayer->hide();
    RulerLayer = makeLayer(this, true);
    DrawingLayer = makeLayer(this, true);
    // stackUnder works only between widgets with the same parent, so both layers have to be
    // children of the panel here. Each call places its widget directly below the window, and the
    // second pushes the first one down: from the bottom the order is rulers, drawing, video.
    // Swapping the two calls would put the rulers above the drawing.
    RulerLayer->stackUnder(VideoWindow);
    DrawingLayer->stackUnder(VideoWindow);

    PlayerMenu = new TTntPopupMenu(this);
    PlayerMenu->AutoHotkeys = maManual;
    // Appends each item as it is made, so the order of the calls below is the order in the menu.
    // The handler is a member function called on this view; null leaves the item without a click
    // action, as the separator needs.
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
    // A caption of a single dash makes a separator line. It still takes tag 4, which is why Exit
    // has 5.
    PopupVideoDash1 = addItem("-", 4, "PopupVideoDash1", nullptr);
    PopupVideoExit = addItem("Exit", 5, "PopupVideoExit", &TVideoCameraDS::PopupVideoExitClick);

    ViewFlipMode = fmNormal;
    Initial();
}

// The helpers are destroyed after this body, when FilterGraph and OverlayBitmap are already null,
// so their destructors must not need either. The undo list's destructor still frees its nodes
// through the view's UndoHead, UndoCursor and UndoTail, so those must be declared before undo_ to
// outlive it. Child widgets go last, with the base class.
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
    // The mixing bitmap is no widget: no parent deletes it.
    delete OverlayBitmap;
    OverlayBitmap = nullptr;
}

// Overwrites the shared records as a whole, so a call in the middle of playback loses the stored
// positions and the repeat setting. It needs the frame extractor, which the constructor has
// already made when it calls this.
void TVideoCameraDS::Initial()
{
    CapData = {};
    PlayerStopPosition = 0;
    PlayerStartPosition = 0;
    RepeatPlay = false;
    AviFrameData = {};
    PropertyRanges.clear();
    CapData.UseCompressor = false;
    BufferInitialGetAviFrame();
}

void TVideoCameraDS::SetHandle(QWidget* handle) { OwnerHandle = handle; }

void TVideoCameraDS::SetCompressionQ(int q) { JPGCompressionQ = q; }

// Runs on a streaming thread; the second grabber's frames are not used.
void TVideoCameraDS::dsSampleGrabberTriggerBuffer(double, const std::uint8_t*, int) {}

// Camera discovery and selection.
bool TVideoCameraDS::SearchDevice() { return discovery_->SearchDevice(); }
// The array sizes in the signature are not enforced: C++ passes both as plain pointers, so the
// caller must supply room for MaxCameraSlots names and as many map entries.
void TVideoCameraDS::GetDeviceIndexName(QString names[MaxCameraSlots], int map[MaxCameraSlots]) const
{
    discovery_->GetDeviceIndexName(names, map);
}
// Only remembers the slot. No connection is opened or switched here; one already made stays as it
// is until other code acts on DeviceIndex.
void TVideoCameraDS::SetDeviceIndex(int slot) { DeviceIndex = slot; }

// Connection and the preview graph.
bool TVideoCameraDS::DeviceConnect() { return preview_->DeviceConnect(); }
void TVideoCameraDS::DeviceDisConnect() { preview_->DeviceDisConnect(); }
bool TVideoCameraDS::CheckVMR_Functuon() { return TVideoWindow::CheckVMR(); }
bool TVideoCameraDS::SetFlipMode(int mode) { return preview_->SetFlipMode(mode); }
void TVideoCameraDS::ResizeVideoWindow(int w, int h) { preview_->ResizeVideoWindow(w, h); }
int TVideoCameraDS::VideoFormatDlg() { return preview_->VideoFormatDlg(); }
int TVideoCameraDS::VideoSourceDlg() { return preview_->VideoSourceDlg(); }
void TVideoCameraDS::DeleteTSysDevEnum() { preview_->DeleteTSysDevEnum(); }
bool TVideoCameraDS::StopPreview() { return preview_->StopPreview(); }
bool TVideoCameraDS::BuildPreviewGraph() { return preview_->BuildPreviewGraph(); }
bool TVideoCameraDS::InitCapFilters() { return preview_->InitCapFilters(); }
bool TVideoCameraDS::StartPreview() { return preview_->StartPreview(); }
bool TVideoCameraDS::StopGraph() { return preview_->StopGraph(); }
bool TVideoCameraDS::BuilderGraph() { return preview_->BuilderGraph(); }
bool TVideoCameraDS::StartGraph() { return preview_->StartGraph(); }
bool TVideoCameraDS::GetResolution() { return preview_->GetResolution(); }
void TVideoCameraDS::FreeCapFilters() { preview_->FreeCapFilters(); }
void TVideoCameraDS::ReleaseFilters() { preview_->ReleaseFilters(); }

// Snapshots and picture files.
bool TVideoCameraDS::VideoSnapShot(TBitmap* dst, int kind, int) { return snapshots_->VideoSnapShot(dst, kind); }
bool TVideoCameraDS::GetStreamImage(TBitmap* dst) { return snapshots_->GetStreamImage(dst); }
void TVideoCameraDS::SaveBmpFile(const QString& file, TBitmap* bmp) { snapshots_->SaveBmpFile(file, bmp); }
void TVideoCameraDS::SaveJpgFile(const QString& file, TBitmap* bmp) { snapshots_->SaveJpgFile(file, bmp); }
bool TVideoCameraDS::DeleteFileA(const QString& file, bool toRecycleBin)
{
    return snapshots_->DeleteFileA(file, toRecycleBin);
}

// The frame extractor.
bool TVideoCameraDS::GetAviFrame(QString file, TBitmap* dst, unsigned n) { return frames_->GetAviFrame(file, dst, n); }
void TVideoCameraDS::BufferInitialGetAviFrame() { frames_->BufferInitialGetAviFrame(); }
bool TVideoCameraDS::InitialGetAviFrame() { return frames_->InitialGetAviFrame(); }
bool TVideoCameraDS::InitialAviFrameParameter() { return frames_->InitialAviFrameParameter(); }
void TVideoCameraDS::ReleaseGetAviFrameGraph() { frames_->ReleaseGetAviFrameGraph(); }
void TVideoCameraDS::ReleaseGetAviFrameBuffer() { frames_->ReleaseGetAviFrameBuffer(); }

// The still frame, the drawing layers and measurement mode.
bool TVideoCameraDS::FilterGraph_Pause(bool fromFile, const QString& file)
{
    return still_->FilterGraph_Pause(fromFile, file);
}
bool TVideoCameraDS::FilterGraph_Play() { return still_->FilterGraph_Play(); }
void TVideoCameraDS::SetCursor(int cursor) { still_->SetCursor(cursor); }
void TVideoCameraDS::EntryMeasurementMode() { still_->EntryMeasurementMode(); }
void TVideoCameraDS::ExitMeasurementMode() { still_->ExitMeasurementMode(); }

// The measurement list.
void TVideoCameraDS::ClearData() { list_->ClearData(); }
void TVideoCameraDS::ChangeWindows() { list_->ChangeWindows(); }
void TVideoCameraDS::DataSaveToTemp() { list_->DataSaveToTemp(); }

// The undo list.
void TVideoCameraDS::RecordUndoRedoData() { undo_->RecordUndoRedoData(); }
dsRedoUndoList* TVideoCameraDS::ReDrawUndoRedo() { return undo_->ReDrawUndoRedo(); }
dsRedoUndoList* TVideoCameraDS::Insert_Node() { return undo_->Insert_Node(); }
// Called on its own, this leaves CanUndoDrawing and CanRedoDrawing at their old values;
// ReDrawUndoRedo sets them again after its deletions.
dsRedoUndoList* TVideoCameraDS::Delete_Node() { return undo_->Delete_Node(); }
void TVideoCameraDS::DeleteAllLink() { undo_->DeleteAllLink(); }
dsRedoUndoList* TVideoCameraDS::MoveToPver_Node() { return undo_->MoveToPver_Node(); }
dsRedoUndoList* TVideoCameraDS::MoveToNext_Node() { return undo_->MoveToNext_Node(); }
void TVideoCameraDS::UndoList() { undo_->UndoList(); }
void TVideoCameraDS::RedoList() { undo_->RedoList(); }
dsRedoUndoList* TVideoCameraDS::DrawUndoRedo() { return undo_->DrawUndoRedo(); }
// The four copy functions are static: they move data between a node and the shared DrawState and
// MeasureInfoSettings, and need no list. Copy the drawing data before the label data in either
// direction, since both label functions depend on the shape.
void TVideoCameraDS::DrawDataSet(dsRedoUndoList* node) { cameraview::UndoRedoList::DrawDataSet(node); }
void TVideoCameraDS::DrawInfoDataSet(dsRedoUndoList* node) { cameraview::UndoRedoList::DrawInfoDataSet(node); }
void TVideoCameraDS::DrawDataRead(dsRedoUndoList* node) { cameraview::UndoRedoList::DrawDataRead(node); }
void TVideoCameraDS::DrawInfoDataRead(dsRedoUndoList* node) { cameraview::UndoRedoList::DrawInfoDataRead(node); }

// Measured pictures.
void TVideoCameraDS::ReDrawBitmap(TBitmap* bitmap) { redraw_->ReDrawBitmap(bitmap); }
bool TVideoCameraDS::SaveDrawImage() { return picture_->SaveDrawImage(); }

// The measurement drawing.
void TVideoCameraDS::dsVideoWindowMouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    // Reached from the video window and from the still, ruler and drawing layers alike; the
    // arguments do not tell which of them was pressed.
    drawing_->dsVideoWindowMouseDown(b, s, x, y);
}
void TVideoCameraDS::dsVideoWindowMouseMove(TShiftState s, int x, int y) { drawing_->dsVideoWindowMouseMove(s, x, y); }
void TVideoCameraDS::dsVideoWindowMouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    drawing_->dsVideoWindowMouseUp(b, s, x, y);
}

// The picture layers.
int TVideoCameraDS::GetFilterGraphState() { return layers_->GetFilterGraphState(); }
void TVideoCameraDS::SetPenStyle(TCanvas* canvas, int code) { cameraview::DrawingLayers::SetPenStyle(canvas, code); }
void TVideoCameraDS::InitImage(TBitmap* bitmap, int width, int height)
{
    cameraview::DrawingLayers::InitImage(bitmap, width, height);
}
void TVideoCameraDS::CopyImage(TBitmap* source, TBitmap* destination)
{
    cameraview::DrawingLayers::CopyImage(source, destination);
}
void TVideoCameraDS::ResetImage(TImage* layer, bool fromBase) { layers_->ResetImage(layer, fromBase); }
void TVideoCameraDS::ResetBitmap(TBitmap* bitmap) { layers_->ResetBitmap(bitmap); }

// The video overlay.
void TVideoCameraDS::VMRBitmap_Init() { overlay_->VMRBitmap_Init(); }
void TVideoCameraDS::VMRBitmap_Clear() { overlay_->VMRBitmap_Clear(); }
void TVideoCameraDS::VMRBitmap_LoadAssignImage(const QString& file, int mode)
{
    overlay_->VMRBitmap_LoadAssignImage(file, mode);
}
void TVideoCameraDS::VMRBitmap_Cross(int half, int style) { overlay_->VMRBitmap_Cross(half, style); }
void TVideoCameraDS::VMRBitmap_Area(int half, int style) { overlay_->VMRBitmap_Area(half, style); }
void TVideoCameraDS::VMRBitmap_Circle(int diameter, int style, int spare)
{
    overlay_->VMRBitmap_Circle(diameter, style, spare);
}
void TVideoCameraDS::VMRBitmap_Rectangle(int n, int style, int shape) { overlay_->VMRBitmap_Rectangle(n, style, shape); }
void TVideoCameraDS::VMRBitmap_Transparent(float alpha) { overlay_->VMRBitmap_Transparent(alpha); }

bool TVideoCameraDS::VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode)
{
    return controls_->VideoProcAmp_Com(trackBar, property, mode);
}
bool TVideoCameraDS::CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags)
{
    return controls_->CameraControl_Com(trackBar, property, mode, flags);
}

// The rulers.
void TVideoCameraDS::DrawScale(TBitmap* bitmap, int verticalPos, int horizontalPos, int verticalOrigin,
                               int horizontalOrigin, float heightMm, float widthMm)
{
    // DrawScale, DrawHV and DrawTextA are static: the bitmap and the positions come in as
    // arguments, so the target need not belong to a layer of this view.
    cameraview::Rulers::DrawScale(bitmap, verticalPos, horizontalPos, verticalOrigin, horizontalOrigin, heightMm,
                                  widthMm);
}
void TVideoCameraDS::DrawHV(TBitmap* bitmap, int orientation, float at, float from, int length)
{
    cameraview::Rulers::DrawHV(bitmap, orientation, at, from, length);
}
void TVideoCameraDS::DrawTextA(TBitmap* bitmap, int x, int y, float value, int digits, int unit, const QString& name)
{
    cameraview::Rulers::DrawTextA(bitmap, x, y, value, digits, unit, name);
}
// Unlike the static calls above, this one can reach the layers and the overlay that rulers_ was
// built with. The undo replay calls it with dsmFreshDrawing before it draws the first item.
void TVideoCameraDS::StartDrawScale(int mode) { rulers_->StartDrawScale(mode); }

// The measured values.
void TVideoCameraDS::ShowDrawInfo(TBitmap* bitmap) { values_->ShowDrawInfo(bitmap); }
void TVideoCameraDS::CalculateDrawLine(TBitmap* bitmap) { values_->CalculateDrawLine(bitmap); }
void TVideoCameraDS::CalculateDrawCircleEllipse(TBitmap* bitmap) { values_->CalculateDrawCircleEllipse(bitmap); }
void TVideoCameraDS::CalculateDrawCircleEllipseThreePoints(TBitmap* bitmap)
{
    values_->CalculateDrawCircleEllipseThreePoints(bitmap);
}
void TVideoCameraDS::CalculateDrawSquareRectangle(TBitmap* bitmap) { values_->CalculateDrawSquareRectangle(bitmap); }

// The player.
bool TVideoCameraDS::VideoCaptureAvi(const QString& file) { return recorder_->VideoCaptureAvi(file); }
bool TVideoCameraDS::VideoCaptureAviStop() { return recorder_->VideoCaptureAviStop(); }
bool TVideoCameraDS::FindCompressFilters() { return recorder_->FindCompressFilters(); }
bool TVideoCameraDS::StopCapture() { return recorder_->StopCapture(); }
bool TVideoCameraDS::BuildCaptureGraph() { return recorder_->BuildCaptureGraph(); }
bool TVideoCameraDS::StartCapture() { return recorder_->StartCapture(); }
bool TVideoCameraDS::FailCapture() { return recorder_->FailCapture(); }
QString TVideoCameraDS::RecordingFailure() const { return recorder_->RecordingFailure(); }
CameraViewHost::RecordingFailureCause TVideoCameraDS::RecordingFailureCause() const
{
    return recorder_->RecordingFailureCause();
}
// Integer division drops the remainder: 3,000,000 bytes would be reported as 2, and anything under
// 1,048,576 as 0.
qint64 TVideoCameraDS::RecordingRoomMegabytes() { return cameraview::Recorder::kReservedBytes / (1024 * 1024); }
RecordingReport TVideoCameraDS::LastRecording() const { return recorder_->LastRecording(); }

bool TVideoCameraDS::OpenPlayer(const QString& file) { return player_->OpenPlayer(file); }
bool TVideoCameraDS::ClosePlayer() { return player_->ClosePlayer(); }
bool TVideoCameraDS::VideoPlay() { return player_->VideoPlay(); }
bool TVideoCameraDS::VideoPause() { return player_->VideoPause(); }
bool TVideoCameraDS::VideoStop() { return player_->VideoStop(); }
bool TVideoCameraDS::ReVideoPlay() { return player_->ReVideoPlay(); }
bool TVideoCameraDS::GetPlayerEndState() { return player_->GetPlayerEndState(); }

// Bound to the graph's OnGraphComplete. No state is checked here, so the player is told of a
// completion whatever the graph was running.
void TVideoCameraDS::FilterGraphGraphComplete() { player_->FilterGraphGraphComplete(); }
// The constructor binds these five click methods to the menu items by member pointer, so they must
// keep taking no arguments and returning nothing.
void TVideoCameraDS::PopupVideoPlayClick() { player_->PopupVideoPlayClick(); }
void TVideoCameraDS::PopupVideoPauseClick() { player_->PopupVideoPauseClick(); }
void TVideoCameraDS::PopupVideoStopClick() { player_->PopupVideoStopClick(); }
void TVideoCameraDS::PopupVideoRePlayClick() { player_->PopupVideoRePlayClick(); }
void TVideoCameraDS::PopupVideoExitClick() { player_->PopupVideoExitClick(); }
