#pragma once

#include "DirectShowTypes.h"

#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

// The graph interfaces the camera view calls. The objects behind them belong to the
// components (TFilterGraph, TFilter, TSampleGrabber, TVideoWindow) and live as long as
// they do; callers keep plain borrowed pointers.

class IAMVideoProcAmp;
class IAMCameraControl;
class ISpecifyPropertyPages;
class IFileSinkFilter;

// A filter that can sit in a filter graph.
class IBaseFilter {
public:
    virtual ~IBaseFilter() = default;
    virtual QString filterName() const = 0;
    // The camera's image controls and its property pages. Only a camera filter has them;
    // on success the object is owned by the filter.
    virtual HRESULT QueryVideoProcAmp(IAMVideoProcAmp** procAmp);
    virtual HRESULT QueryCameraControl(IAMCameraControl** cameraControl);
    virtual HRESULT QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages);
};

// The stream configuration of a camera's capture pin.
class IAMStreamConfig {
public:
    virtual ~IAMStreamConfig() = default;
    // The current format of the pin.
    virtual HRESULT GetFormat(AM_MEDIA_TYPE* mediaType) = 0;
    // Takes effect the next time the stream starts; fails for a size the camera does not offer.
    virtual HRESULT SetFormat(const AM_MEDIA_TYPE& mediaType) = 0;
    virtual HRESULT GetNumberOfCapabilities(int* count) = 0;
    virtual HRESULT GetStreamCaps(int index, AM_MEDIA_TYPE* mediaType) = 0;
    // The format page of the format dialog.
    virtual HRESULT QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages);
};

// Connects a source's pins to downstream filters, the way the capture graph builder does.
class ICaptureGraphBuilder2 {
public:
    virtual ~ICaptureGraphBuilder2() = default;
    // Renders the pin of `source` of the given category (PIN_CATEGORY_CAPTURE or
    // PIN_CATEGORY_PREVIEW) and media type (MEDIATYPE_Interleaved or MEDIATYPE_Video)
    // through `intermediate` (may be null) into `sink`. S_OK; VFW_S_NOPREVIEWPIN when a
    // preview was asked of a source without a preview pin and the capture pin was split
    // for it; a failure when the source has no such pin or a filter is not in the graph.
    virtual HRESULT RenderStream(const GUID* category, const GUID* mediaType, IBaseFilter* source,
                                 IBaseFilter* intermediate, IBaseFilter* sink) = 0;
    // The stream configuration of the source's pin of that category and media type.
    virtual HRESULT FindInterface(const GUID* category, const GUID* mediaType, IBaseFilter* filter,
                                  IAMStreamConfig** streamConfig) = 0;
    // Makes the multiplexer and file writer of a recording into `file` (type MEDIASUBTYPE_Avi):
    // `multiplexer` is the sink a capture stream is then rendered into, `sink` tells what became
    // of the file. Both belong to the builder and stay valid until the next call. The file is
    // opened when the graph runs.
    virtual HRESULT SetOutputFileName(const GUID* type, const QString& file, IBaseFilter** multiplexer,
                                      IFileSinkFilter** sink);
};

// What became of a recording's file.
struct RecordingReport {
    QString file;
    bool opened = false;    // frames reached the file
    bool finished = false;  // the file has its header and index, or was removed for holding no frame
    bool failed = false;    // writing failed, or the file could not be finished
    QString failure;        // the system's reason ("No space left on device"), when failed
    bool diskFull = false;  // writing failed for want of space
    // The end of the stream did not pass the multiplexer (its file stopped taking data, or the
    // end did not come through in time): the program wrote the index and counts itself.
    bool endingRebuilt = false;
    bool removed = false;   // no frame reached the file, so the file is gone
    std::uint64_t framesEntered = 0;   // camera frames that reached the recording
    std::uint64_t framesDropped = 0;   // of those, never written: a slow disk or compressor, or queued at the stop
    // Copies of the frame before, written where frames were dropped so that the video plays for
    // as long as it was recorded.
    std::uint64_t framesRepeated = 0;
    std::uint64_t framesInFile = 0;    // known once the file is finished
    double secondsRecorded = 0;        // from the first frame taken to the end of the last
    double secondsInFile = 0;          // how long the file plays
};

// The file writer of a recording.
class IFileSinkFilter {
public:
    virtual ~IFileSinkFilter() = default;
    virtual HRESULT GetCurFile(QString* file) = 0;
    virtual RecordingReport Report() const = 0;
    // Called on the GUI thread once the file is finished or given up, by whatever stopped the
    // graph: a stop, a disconnect, a closing window, an error.
    virtual void SetOnFinished(std::function<void(const RecordingReport&)> handler) = 0;
};

// The renderer's mixer: where each stream goes in the output.
class IVMRMixerControl9 {
public:
    virtual ~IVMRMixerControl9() = default;
    virtual HRESULT SetOutputRect(int stream, const NORMALIZEDRECT& rect) = 0;
    virtual HRESULT GetOutputRect(int stream, NORMALIZEDRECT* rect) = 0;
};

// The media control and seeking interfaces of the player and the recording: the camera
// view keeps fields for them, and they gain their members with the player and the
// recorder. The media detector's interface is in detector/MediaDet.h.
class IMediaControl;
class IMediaSeeking;
class IMediaDet;
