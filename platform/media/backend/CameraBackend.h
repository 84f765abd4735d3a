#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/WinTypes.h"
#include "platform/media/devices/VideoDevice.h"
#include "platform/media/graph/CameraFormats.h"

#include <QList>

#include <memory>

typedef struct _GstElement GstElement;
class IAMStreamConfig;

namespace com::ks {
class KsDevice;
}

namespace media {

class ImageControlBackend;

// What a camera offers the graph when it is connected.
struct CameraStreams {
    QList<CameraFormat> formats;
    // The format the driver has selected, when it says and it is one of `formats`.
    CameraFormat driverCurrent;
    bool interleaved = false; // the capture pin also renders as an interleaved stream
    bool previewPin = false;  // the camera has a preview pin of its own
};

// Everything that differs between a V4L2 camera and a simulated one, chosen once per
// device by cameraBackendFor: the camera filter takes its formats and source element
// from here, the camera object its image controls and its kernel-streaming device.
class CameraBackend : public std::enable_shared_from_this<CameraBackend> {
public:
    explicit CameraBackend(const VideoDevice& device) : device_(device) {}
    virtual ~CameraBackend() = default;
    CameraBackend(const CameraBackend&) = delete;
    CameraBackend& operator=(const CameraBackend&) = delete;

    const VideoDevice& device() const { return device_; }
    // Whether the camera is still plugged: its node (a V4L2 device node or a simulated
    // camera's description file) goes when it is pulled out.
    bool present() const;

    // Read anew at each call: a camera may come back with other formats.
    virtual CameraStreams streams() const = 0;
    // The element that delivers the camera's frames (floating); null when GStreamer lacks it.
    virtual GstElement* createSource(const char* name) const = 0;
    virtual std::unique_ptr<ImageControlBackend> createControls() const = 0;
    // None, with *error saying why, when the camera cannot be reached.
    virtual std::unique_ptr<com::ks::KsDevice> openKsDevice(DWORD* error) const = 0;

    // The COM objects the camera filter lends to the camera's dialogs: the camera object
    // over this back end (image controls, kernel-streaming handle, source pages) and the
    // format dialog's object over a stream configuration. Each answers `riid` with a
    // reference the caller owns. They are built from the property pages and the camera
    // controls, which sit above the graph.
    HRESULT createCameraObject(REFIID riid, void** ppv) const;
    static HRESULT createFormatPagesObject(IAMStreamConfig* config, REFIID riid, void** ppv);

private:
    VideoDevice device_;
};

// The back end of the device's kind. The only place that asks which kind a camera is.
std::shared_ptr<const CameraBackend> cameraBackendFor(const VideoDevice& device);

} // namespace media
