#pragma once

#include "CameraControlInterfaces.h"
#include "ImageControlBackend.h"
#include "platform/com/ComBase.h"
#include "platform/com/PropertyPage.h"
#include "platform/media/devices/VideoDevice.h"

#include <QList>

#include <memory>
#include <optional>

namespace media {

// The camera object of the source dialog and of the image controls: IAMVideoProcAmp and
// IAMCameraControl over the camera's controls, and ISpecifyPropertyPages naming the pages
// of the camera's source dialog. The same object serves the view's tool bars, the
// standard controls page and the plug-in's pages.
class CameraControlsObject final : public CUnknown, public ISpecifyPropertyPages {
public:
    CameraControlsObject(const VideoDevice& device, std::unique_ptr<ImageControlBackend> backend);

    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // The standard controls page, then the vendor pages of the device.
    HRESULT GetPages(CAUUID* pages) override;

    const VideoDevice& device() const { return device_; }

private:
    // The pages the class registry lists for this device, which the plug-in supplies.
    // The registry lookup comes with the plug-in; until then the camera has none.
    QList<CLSID> vendorPages() const { return {}; }

    HRESULT getRange(std::optional<ImageControl> control, long* min, long* max, long* step, long* defaultValue,
                     long* capsFlags);
    HRESULT set(std::optional<ImageControl> control, long value, long flags);
    HRESULT get(std::optional<ImageControl> control, long* value, long* flags);

    class ProcAmp final : public IAMVideoProcAmp {
    public:
        explicit ProcAmp(CameraControlsObject& self) : self_(self) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override { return self_.GetOwner()->QueryInterface(riid, ppv); }
        ULONG AddRef() override { return self_.GetOwner()->AddRef(); }
        ULONG Release() override { return self_.GetOwner()->Release(); }
        HRESULT GetRange(long property, long* min, long* max, long* steppingDelta, long* defaultValue,
                         long* capsFlags) override;
        HRESULT Set(long property, long value, long flags) override;
        HRESULT Get(long property, long* value, long* flags) override;

    private:
        CameraControlsObject& self_;
    };

    class CameraControl final : public IAMCameraControl {
    public:
        explicit CameraControl(CameraControlsObject& self) : self_(self) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override { return self_.GetOwner()->QueryInterface(riid, ppv); }
        ULONG AddRef() override { return self_.GetOwner()->AddRef(); }
        ULONG Release() override { return self_.GetOwner()->Release(); }
        HRESULT GetRange(long property, long* min, long* max, long* steppingDelta, long* defaultValue,
                         long* capsFlags) override;
        HRESULT Set(long property, long value, long flags) override;
        HRESULT Get(long property, long* value, long* flags) override;

    private:
        CameraControlsObject& self_;
    };

    VideoDevice device_;
    std::unique_ptr<ImageControlBackend> backend_;
    ProcAmp procAmp_{*this};
    CameraControl cameraControl_{*this};
};

// The camera object for a device, over V4L2 or the simulated camera's controls, answering
// `riid` with a reference the caller owns.
HRESULT createCameraControlsObject(const VideoDevice& device, REFIID riid, void** ppv);

} // namespace media
