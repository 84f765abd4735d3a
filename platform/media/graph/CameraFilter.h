#pragma once

#include "CameraFormats.h"
#include "GraphFilter.h"
#include "platform/com/Unknown.h"
#include "platform/media/backend/CameraBackend.h"
#include "platform/media/devices/VideoDevice.h"

#include <QList>
#include <QObject>

#include <memory>

typedef struct _GstPad GstPad;

namespace media {

class CameraFilter;

// The stream configuration of the camera's capture pin (and of its preview pin, which
// delivers the same formats).
class CameraStreamConfig : public IAMStreamConfig {
public:
    explicit CameraStreamConfig(CameraFilter& camera) : camera_(camera) {}
    HRESULT GetFormat(AM_MEDIA_TYPE* mediaType) override;
    HRESULT SetFormat(const AM_MEDIA_TYPE& mediaType) override;
    HRESULT GetNumberOfCapabilities(int* count) override;
    HRESULT GetStreamCaps(int index, AM_MEDIA_TYPE* mediaType) override;
    HRESULT QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages) override;

    IUnknown* pagesObject() const { return pagesObject_.get(); }

private:
    CameraFilter& camera_;
    ComPtr<IUnknown> pagesObject_; // made on first use; what the format dialog shows
};

// The capture filter of one camera: a source bin of the camera's element and the chosen
// format, split as the camera sends it; for MJPEG one decoder behind the split. Each
// rendered stream takes a pad of its own carrying the camera's raw frames in whatever
// format they come (the camera's own, or the decoder's).
class CameraFilter : public GraphFilter {
public:
    explicit CameraFilter(const VideoDevice& device);

    QString filterName() const override;
    HRESULT QueryVideoProcAmp(IAMVideoProcAmp** procAmp) override;
    HRESULT QueryCameraControl(IAMCameraControl** cameraControl) override;
    HRESULT QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages) override;

    const VideoDevice& device() const { return backend_->device(); }
    // Reads the device's formats again (a camera may come back with others); the chosen
    // format stays when the camera still offers it.
    void refresh(const VideoDevice& device);

    // What rendering a stream of this pin category and media type gives: S_OK,
    // VFW_S_NOPREVIEWPIN or a failure, as the system's builder answers for this camera.
    HRESULT streamResult(const GUID& category, const GUID* mediaType) const;
    // A new output of the camera's stream for one rendered stream (owned by the bin): raw
    // frames, decoded when the camera sends JPEG, or the frames as the camera sends them.
    enum Output { Decoded, AsSent };
    GstPad* requestOutputPad(Output kind = Decoded);
    // Gives back an output that could not be used.
    void releaseOutputPad(GstPad* output);
    HRESULT streamConfig(const GUID& category, const GUID* mediaType, IAMStreamConfig** config);

    const QList<CameraFormat>& formats() const { return formats_; }
    const CameraFormat& currentFormat() const { return current_; }
    // VFW_E_NOT_FOUND once the camera is gone.
    HRESULT setCurrentFormat(const AM_MEDIA_TYPE& mediaType);

    // The dialogs over this camera's objects close when the camera is pulled out. Set up
    // when the first of those objects is made.
    void closeDialogsWhenUnplugged();

protected:
    GstPtr<GstElement> createElement() override;

private:
    void applyFormatToElement();
    // The COM object of the image controls and the source dialog, made on first use.
    IUnknown* controlsObject();

    std::shared_ptr<const CameraBackend> backend_;
    ComPtr<IUnknown> controlsObject_;
    QList<CameraFormat> formats_;
    CameraFormat current_;
    bool interleaved_ = false;
    bool previewPin_ = false;
    CameraStreamConfig streamConfig_{*this};
    GstElement* formatFilter_ = nullptr; // inside the bin; valid while the bin is
    GstElement* rawTee_ = nullptr;    // where the raw frames are split among the streams
    GstElement* sentTee_ = nullptr;   // where the frames are split as the camera sends them
    int outputs_ = 0;
    std::unique_ptr<QObject> unplugWatch_;
};

} // namespace media
