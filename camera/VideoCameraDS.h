#pragma once

#include "CameraDiscovery.h"
#include "CameraViewHost.h"

#include "platform/media/graph/GraphInterfaces.h"
#include "platform/ui/TPanel.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct dsRedoUndoList;
class QWidget;
class TBitmap;
class TCanvas;
class TDSTrackBar;
class TFilter;
class TFilterGraph;
class TImage;
class TSampleGrabber;
class TSysDevEnum;
class TTntMenuItem;
class TTntPopupMenu;
class TVMRBitmap;
class TVideoWindow;
class TrackBarHandle;

namespace cameraview {
class DrawingLayers;
class FrameExtractor;
class ImageControls;
class ItemRedraw;
class MeasuredPicture;
class MeasurementDrawing;
class MeasurementList;
class MeasurementValues;
class PreviewGraph;
class Recorder;
class Rulers;
class Snapshots;
class VideoOverlay;
class StillFrame;
class UndoRedoList;
class VideoPlayer;
} // namespace cameraview

// The graph's interfaces and flags, held once for all camera views. Interface pointers are
// borrowed from the components that own the objects; they are cleared with the graph.
struct _CapStuff {
    std::unique_ptr<TSysDevEnum> VideoInputEnum;  // a new one at every preview build
    std::unique_ptr<TSysDevEnum> CompressorEnum;  // a new one at every recording
    ICaptureGraphBuilder2* Builder = nullptr;
    IBaseFilter* Source = nullptr;
    IBaseFilter* Renderer = nullptr;
    IBaseFilter* PreviewGrabber = nullptr;
    IBaseFilter* RecordSink = nullptr;
    IBaseFilter* Compressor = nullptr;
    IBaseFilter* SecondGrabberFilter = nullptr;
    IMediaSeeking* MediaSeeking = nullptr;
    IMediaControl* MediaControl = nullptr;
    IAMStreamConfig* StreamConfig = nullptr;
    IAMCameraControl* CameraControl = nullptr;
    IAMVideoProcAmp* ProcAmp = nullptr;
    IVMRMixerControl9* MixerControl = nullptr;  // held only while the flip mode is set
    int CompressorDevice = 0;
    bool UseCompressor = false;
    bool CapturePrepared = false;
    bool PlayerOpen = false;
};

// The state of the video-frame extractor that the library's thumbnails and the player use.
struct _GetAviFrameData {
    IMediaDet* Detector = nullptr;
    QString FrameFile;
    AM_MEDIA_TYPE StreamMediaType{};
    VIDEOINFOHEADER* StreamVideoInfo = nullptr;
    double StreamFrameRate = 0;
    double StreamLength = 0;     // seconds
    int FrameCount = 0;
    int FrameHeight = 0;
    int FrameWidth = 0;
    int BufferSize = -1;         // -1 until the buffer exists
    bool BufferAllocated = false;
    std::vector<std::uint8_t> FrameBuffer;  // made at the first extraction, kept until the main window goes
};

// The range of the last query of one camera property, shared by both views.
struct PropertyRange {
    long Min = 0;
    long Max = 0;
    long Step = 0;
    long Default = 0;
    long Flags = 0;
};

// Which interface a property number belongs to: both number their properties from 0.
enum class ControlInterface { VideoProcAmp, CameraControl };
// One range record per (interface, property), so that a bar is driven by its own
// property's range and capability flags, not by whichever was queried last.
using PropertyRangeRecords = std::map<std::pair<ControlInterface, long>, PropertyRange>;

extern _CapStuff CapData;
extern _GetAviFrameData AviFrameData;
extern PropertyRangeRecords PropertyRanges;
// The player's positions in 100-ns units (the start is always 0) and its loop flag.
extern std::int64_t PlayerStopPosition;
extern std::int64_t PlayerStartPosition;
extern bool RepeatPlay;

// The view's own sizes: the live video size (restored when a frozen still is released),
// the capture size when the graph was last built, and whether the rulers wait for a redraw.
extern int LiveWidth;
extern int LiveHeight;
extern int LastCaptureWidth;
extern int LastCaptureHeight;
extern bool RulersNeedRedraw;

// Flip modes of the view, in the renderer's output rectangle.
enum FlipMode { fmMirrored = 0, fmRotated180 = 1, fmUpsideDown = 2, fmNormal = 3 };

// The video panel: finds the microscope camera, shows its live picture, and carries the
// overlays, rulers and measurements drawn over it. The panel holds its components and the
// fields the rest of the program reads; each feature is an object of its own (camera/), to
// which the operations below forward.
class TVideoCameraDS : public TPanel {
    Q_OBJECT
public:
    explicit TVideoCameraDS(QWidget* owner, CameraViewHost* host = nullptr);
    ~TVideoCameraDS() override;

    // The window that owns the property frames.
    void SetHandle(QWidget* handle);
    void SetCompressionQ(int q);
    int JPGCompressionQ = 90;

    CameraViewHost* host() const { return Host; }
    void SetHost(CameraViewHost* host) { Host = host; }

    // Resets the state all views share.
    void Initial();

    // Snapshots and picture files. Kind 0 takes the snapshot grabber's frame turned to
    // match the flip mode, kind 1 the picture as the renderer shows it; `mode` is the
    // caller's compare mode and changes nothing.
    bool VideoSnapShot(TBitmap* dst, int kind, int mode);
    bool GetCanSnapShot() const { return CanSnapShot; }
    // The renderer's current picture at the video's own size, overlays included; false,
    // leaving dst alone, without a frame or without the mixer.
    bool GetStreamImage(TBitmap* dst);
    // Both raise ui::Exception naming the file when it cannot be written.
    void SaveBmpFile(const QString& file, TBitmap* bmp);
    void SaveJpgFile(const QString& file, TBitmap* bmp);
    // To the recycle bin, or deleted for good; false when the file stays.
    bool DeleteFileA(const QString& file, bool toRecycleBin);

    // Camera discovery and selection.
    bool SearchDevice();
    void GetDeviceIndexName(QString names[MaxCameraSlots], int map[MaxCameraSlots]) const;
    void SetDeviceIndex(int slot);
    // The compressor of the next recording: 0 none, n the n-th of the compressor category.
    void SetCompressorIndex(int n) { CompressorIndex = n; }

    // AVI recording: the live picture goes on while the camera's stream is written to `file`.
    bool VideoCaptureAvi(const QString& file);
    bool VideoCaptureAviStop();
    bool FindCompressFilters();
    bool StopCapture();
    bool BuildCaptureGraph();
    bool StartCapture();
    bool FailCapture();
    // The path and the system's reason of the last recording that failed to start or to write.
    QString RecordingFailure() const;
    // Why: the camera pulled out or not connected, too little free space on the file's disk
    // for a recording to start (RecordingRoomMegabytes), or another reason.
    CameraViewHost::RecordingFailureCause RecordingFailureCause() const;
    static qint64 RecordingRoomMegabytes();
    // The frames the last recording took and lost, and whether its file was finished.
    RecordingReport LastRecording() const;

    // The in-view player of a video file.
    bool OpenPlayer(const QString& file);
    bool ClosePlayer();
    bool VideoPlay();
    bool VideoPause();
    bool VideoStop();
    bool ReVideoPlay();
    bool GetPlayerEndState();

    // Connection and the preview graph.
    bool DeviceConnect();
    void DeviceDisConnect();
    bool CheckVMR_Functuon();
    bool SetFlipMode(int mode);
    void ResizeVideoWindow(int w, int h);
    int VideoFormatDlg();
    int VideoSourceDlg();
    void DeleteTSysDevEnum();
    bool StopPreview();
    bool BuildPreviewGraph();
    bool InitCapFilters();
    bool StartPreview();
    bool StopGraph();
    bool BuilderGraph();
    bool StartGraph();
    bool GetResolution();
    // Forgets every interface borrowed from the graph's components.
    void FreeCapFilters();
    void ReleaseFilters();

    // The frame extractor's buffer, freed when the main window goes.
    void ReleaseGetAviFrameBuffer();

    // One frame of a video file: frame n (counted from 0, n = FrameCount gives the last)
    // into dst as a 24-bit picture. False for a file without video, a frame past the end,
    // or a frame too large for the extractor's buffer; dst is then left as it was.
    bool GetAviFrame(QString file, TBitmap* dst, unsigned n);
    void BufferInitialGetAviFrame();
    bool InitialGetAviFrame();
    bool InitialAviFrameParameter();
    void ReleaseGetAviFrameGraph();

    // The still frame, the drawing layers and measurement mode.
    bool FilterGraph_Pause(bool fromFile, const QString& file);
    bool FilterGraph_Play();
    // 0 uninitialised, 1 stopped, 2 paused, 3 playing: the state last asked for.
    int GetFilterGraphState();
    void SetPenStyle(TCanvas* canvas, int code);
    void InitImage(TBitmap* bitmap, int width, int height);
    void CopyImage(TBitmap* source, TBitmap* destination);
    void ResetImage(TImage* layer, bool fromBase);
    void ResetBitmap(TBitmap* bitmap);
    void SetCursor(int cursor);
    void EntryMeasurementMode();
    void ExitMeasurementMode();

    // The video overlay: a compare picture (a CompareMode code) or centred marks (an
    // OverlayStyle code each), drawn over the live video without touching its frames.
    void VMRBitmap_Init();
    void VMRBitmap_Clear();
    void VMRBitmap_LoadAssignImage(const QString& file, int mode);
    void VMRBitmap_Cross(int half, int style);
    void VMRBitmap_Area(int half, int style);
    void VMRBitmap_Circle(int diameter, int style, int spare);
    void VMRBitmap_Rectangle(int n, int style, int shape);
    void VMRBitmap_Transparent(float alpha);

    // The camera's brightness and contrast (VideoProcAmpProperty) and exposure
    // (CameraControlProperty) bound to a track bar; `mode` a PropertyComMode, `flags` a
    // ControlFlags code.
    bool VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode);
    bool CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags);

    // The rulers.
    void DrawScale(TBitmap* bitmap, int verticalPos, int horizontalPos, int verticalOrigin, int horizontalOrigin,
                   float heightMm, float widthMm);
    void DrawHV(TBitmap* bitmap, int orientation, float at, float from, int length);
    void DrawTextA(TBitmap* bitmap, int x, int y, float value, int digits, int unit, const QString& name);
    void StartDrawScale(int mode);

    // The measured values and their labels.
    void ShowDrawInfo(TBitmap* bitmap);
    void CalculateDrawLine(TBitmap* bitmap);
    void CalculateDrawCircleEllipse(TBitmap* bitmap);
    void CalculateDrawCircleEllipseThreePoints(TBitmap* bitmap);
    void CalculateDrawSquareRectangle(TBitmap* bitmap);

    // The measurement list, redrawn when the picture changes.
    void ClearData();
    void ChangeWindows();
    void DataSaveToTemp();

    // The undo list of completed items (overlap mode), its node copies and its replay.
    void RecordUndoRedoData();
    dsRedoUndoList* ReDrawUndoRedo();
    dsRedoUndoList* Insert_Node();
    dsRedoUndoList* Delete_Node();
    void DeleteAllLink();
    dsRedoUndoList* MoveToPver_Node();
    dsRedoUndoList* MoveToNext_Node();
    void UndoList();
    void RedoList();
    dsRedoUndoList* DrawUndoRedo();
    void DrawDataSet(dsRedoUndoList* node);
    void DrawInfoDataSet(dsRedoUndoList* node);
    void DrawDataRead(dsRedoUndoList* node);
    void DrawInfoDataRead(dsRedoUndoList* node);

    // Measured pictures: one item redrawn onto a bitmap, and the whole picture saved or copied.
    void ReDrawBitmap(TBitmap* bitmap);
    bool SaveDrawImage();

    // Handlers the constructor binds.
    void FilterGraphGraphComplete();
    void PopupVideoPlayClick();
    void PopupVideoPauseClick();
    void PopupVideoStopClick();
    void PopupVideoRePlayClick();
    void PopupVideoExitClick();
    void dsSampleGrabberTriggerBuffer(double sampleTime, const std::uint8_t* buffer, int length);
    void dsVideoWindowMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void dsVideoWindowMouseMove(TShiftState shift, int x, int y);
    void dsVideoWindowMouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // The fields, in the order the view was designed with.
    QPointer<QWidget> OwnerHandle;
    bool Connected = false;
    bool GrabberDetached = false;
    bool PlayerAtEnd = false;
    bool CompressorInGraph = false;
    bool CanSnapShot = false;
    int DeviceIndex = 0;
    int CompressorIndex = 0;
    TFilterGraph* FilterGraph = nullptr;
    TVideoWindow* VideoWindow = nullptr;
    TFilter* CaptureFilter = nullptr;
    TFilter* CompressorFilter = nullptr;
    TSampleGrabber* SnapshotGrabber = nullptr;
    TSampleGrabber* SecondGrabber = nullptr;
    TDSTrackBar* SeekBar = nullptr;
    TVMRBitmap* OverlayBitmap = nullptr;
    TTntPopupMenu* PlayerMenu = nullptr;
    TTntMenuItem* PopupVideoPlay = nullptr;
    TTntMenuItem* PopupVideoPause = nullptr;
    TTntMenuItem* PopupVideoStop = nullptr;
    TTntMenuItem* PopupVideoRePlay = nullptr;
    TTntMenuItem* PopupVideoExit = nullptr;
    TTntMenuItem* PopupVideoDash1 = nullptr;
    TImage* StillLayer = nullptr;
    TImage* DrawingLayer = nullptr;
    TImage* RulerLayer = nullptr;
    std::array<QString, MaxCameraSlots> VidList;
    std::array<QString, MaxCameraSlots> PidList;
    std::array<QString, MaxCameraSlots> SerialList;
    std::array<QString, MaxCameraSlots> DeviceNames;
    // The identity of the device in each slot, so a connect opens the device the user chose
    // even when the system's device order has changed since the search.
    std::array<QString, MaxCameraSlots> DeviceIdentities;
    std::array<int, MaxCameraSlots> DeviceMap;
    int DeviceCount = 0;
    QString PlayerFile;
    int PairCount = 1;
    float CompareAlpha = 0;
    TBitmap* MeasureBase = nullptr;
    int ViewFlipMode = fmNormal;
    dsRedoUndoList* UndoHead = nullptr;
    dsRedoUndoList* UndoCursor = nullptr;
    dsRedoUndoList* UndoTail = nullptr;

private:
    CameraViewHost* Host = nullptr;
    // The features, each owning its state.
    std::unique_ptr<cameraview::CameraDiscovery> discovery_;
    std::unique_ptr<cameraview::FrameExtractor> frames_;
    std::unique_ptr<cameraview::MeasurementDrawing> drawing_;
    std::unique_ptr<cameraview::MeasurementValues> values_;
    std::unique_ptr<cameraview::Recorder> recorder_;
    std::unique_ptr<cameraview::PreviewGraph> preview_;
    std::unique_ptr<cameraview::Snapshots> snapshots_;
    std::unique_ptr<cameraview::VideoPlayer> player_;
    std::unique_ptr<cameraview::DrawingLayers> layers_;
    std::unique_ptr<cameraview::VideoOverlay> overlay_;
    std::unique_ptr<cameraview::ImageControls> controls_;
    std::unique_ptr<cameraview::Rulers> rulers_;
    std::unique_ptr<cameraview::StillFrame> still_;
    std::unique_ptr<cameraview::MeasurementList> list_;
    std::unique_ptr<cameraview::ItemRedraw> redraw_;
    std::unique_ptr<cameraview::UndoRedoList> undo_;
    std::unique_ptr<cameraview::MeasuredPicture> picture_;
};
