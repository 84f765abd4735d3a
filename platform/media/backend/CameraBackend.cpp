/*
 * Supplies a camera's formats, source element, controls and kernel-streaming device, either from a
 * V4L2 node or from a simulated camera's description file. cameraBackendFor picks the
 * implementation, and callers then work through the base class. Neither implementation adds state
 * to the stored VideoDevice, so each call starts again from device().node. A back end must be
 * owned by a shared_ptr, because shared_from_this passes that ownership to the camera object and
 * to the simulated camera's presence callbacks.
 */
#include "CameraBackend.h"

#include "platform/media/controls/CameraControlsObject.h"
#include "platform/media/controls/ImageControlBackend.h"
#include "platform/media/ks/SimulatedKsDriver.h"
#include "platform/media/ks/UvcExtensionUnit.h"
#include "platform/media/pages/CameraPropertyPages.h"
#include "platform/media/simcam/CameraControls.h"
#include "platform/media/simcam/CameraDescription.h"
#include "platform/media/simcam/SimulatedCameraElement.h"

#include <QFile>
#include <QFileInfo>

#include <gst/gst.h>

#include <linux/videodev2.h>

namespace media {
namespace {

class V4l2Backend final : public CameraBackend {
public:
    using CameraBackend::CameraBackend;

    CameraStreams streams() const override
    {
        CameraStreams streams;
        streams.formats = v4l2Formats(device().node, &streams.driverCurrent);
        return streams;
    }

    GstElement* createSource(const char* name) const override
    {
        GstElement* source = gst_element_factory_make("v4l2src", name);
        if (source)
            g_object_set(source, "device", QFile::encodeName(device().node).constData(), nullptr);
        return source;
    }

    std::unique_ptr<ImageControlBackend> createControls() const override
    {
        return createV4l2ControlBackend(device().node);
    }

    std::unique_ptr<com::ks::KsDevice> openKsDevice(DWORD* error) const override
    {
        return ks::openUvcExtensionUnitDevice(device().node, error);
    }
};

// Bgr leaves the switch for the final return, so a value outside the enumerators also maps to
// kFourCCBgr24. With no default label, a compiler can warn when a new enumerator is not handled.
std::uint32_t fourccOf(sim::CameraDescription::PixelFormat format)
{
    using PixelFormat = sim::CameraDescription::PixelFormat;
    switch (format) {
    case PixelFormat::Yuy2: return V4L2_PIX_FMT_YUYV;
    case PixelFormat::I420: return V4L2_PIX_FMT_YUV420;
    case PixelFormat::Mjpeg: return V4L2_PIX_FMT_MJPEG;
    case PixelFormat::Bgr: break;
    }
    return kFourCCBgr24;
}

// A simulated camera: its description file gives the formats and streams, its controls
// live in the process and are shared by every object over the same file.
class SimulatedBackend final : public CameraBackend {
public:
    using CameraBackend::CameraBackend;

    CameraStreams streams() const override
    {
        CameraStreams streams;
        // A description that cannot be read leaves the format list empty and both flags false.
        // Otherwise each size becomes one entry with the same fourcc, so three sizes give three
        // formats; driverCurrent keeps its default.
        if (const auto description = sim::readCameraDescription(device().node)) {
            const std::uint32_t fourcc = fourccOf(description->pixelFormat);
            for (const QSize& size : description->formats)
                streams.formats.append(CameraFormat{fourcc, size, 30, 1});
            streams.interleaved = description->interleaved;
            streams.previewPin = description->previewPin;
        }
        return streams;
    }

    GstElement* createSource(const char* name) const override
    {
        // The element has to be registered before the factory can find it by name; otherwise the
        // make below would return null.
        sim::registerSimulatedCameraElement();
        GstElement* source = gst_element_factory_make(sim::kSimulatedCameraElement, name);
        if (source)
            g_object_set(source, "description", device().node.toUtf8().constData(), nullptr);
        return source;
    }

    std::unique_ptr<ImageControlBackend> createControls() const override
    {
        // The lambda holds a reference to this back end, so present() stays callable after the
        // caller has dropped its own pointer.
        return createSimulatedControlBackend(sim::controlsFor(device().node), [self = shared_from_this()] {
            return self->present();
        });
    }

    std::unique_ptr<com::ks::KsDevice> openKsDevice(DWORD* error) const override
    {
        *error = 0;
        // The controls outlive the camera in the process; a pulled camera answers nothing.
        return std::make_unique<ks::SimulatedKsDriver>(sim::controlsFor(device().node),
                                                       [self = shared_from_this()] { return self->present(); });
    }
};

} // namespace

bool CameraBackend::present() const
{
    return QFileInfo::exists(device_.node);
}

HRESULT CameraBackend::createCameraObject(REFIID riid, void** ppv) const
{
    return createCameraControlsObject(shared_from_this(), riid, ppv);
}

HRESULT CameraBackend::createFormatPagesObject(IAMStreamConfig* config, REFIID riid, void** ppv)
{
    return createStreamConfigObject(config, riid, ppv);
}

std::shared_ptr<const CameraBackend> cameraBackendFor(const VideoDevice& device)
{
    if (device.kind == VideoDevice::Kind::Simulated)
        return std::make_shared<SimulatedBackend>(device);
    // Any kind other than Simulated is handled as a V4L2 node.
    return std::make_shared<V4l2Backend>(device);
}

} // namespace media
