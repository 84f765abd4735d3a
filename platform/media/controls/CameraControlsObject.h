#pragma once

#include "platform/com/CameraControlInterfaces.h"
#include "ImageControlBackend.h"
#include "platform/com/base/ComBase.h"
#include "platform/com/PropertyPage.h"
#include "platform/media/backend/CameraBackend.h"
#include "platform/media/devices/VideoDevice.h"
#include "platform/media/ks/KsDevice.h"

#include <QList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace media {

// The camera object of the source dialog and of the image controls: IAMVideoProcAmp and
// IAMCameraControl over the camera's controls, IKsObject with the handle of the camera's
// kernel-streaming device, and ISpecifyPropertyPages naming the pages of the camera's
// source dialog. The same object serves the view's tool bars, the standard controls page
// and the plug-in's pages.
//
// It aggregates the interface handlers the class registry lists for the camera model
// (see VendorPages.h), as the system's camera proxy does: any interface it does not answer
// itself is asked of them, so the plug-in's pages find the plug-in's vendor interface on
// the object they are given.
class CameraControlsObject final : public CUnknown, public ISpecifyPropertyPages {
public:
    // Creates the registered interface handlers; one that cannot be created is left out.
    explicit CameraControlsObject(std::shared_ptr<const CameraBackend> camera);
    ~CameraControlsObject() override;

    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // The standard controls page, then the vendor pages of the device.
    HRESULT GetPages(CAUUID* pages) override;

    const VideoDevice& device() const { return camera_->device(); }

private:
    // The pages the class registry lists for this device's model, which the plug-in
    // supplies.
    QList<CLSID> vendorPages() const;
    void createInterfaceHandlers();
    HANDLE ksHandle();

    HRESULT getRange(std::optional<ImageControl> control, long* min, long* max, long* step, long* defaultValue,
                     long* capsFlags);
    HRESULT set(std::optional<ImageControl> control, long value, long flags);
    HRESULT get(std::optional<ImageControl> control, long* value, long* flags);

    // An interface implemented beside the object, answering IUnknown as the object does.
    template <class Interface>
    class Facet : public Interface {
    public:
        explicit Facet(CameraControlsObject& self) : self_(self) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override { return self_.GetOwner()->QueryInterface(riid, ppv); }
        ULONG AddRef() override { return self_.GetOwner()->AddRef(); }
        ULONG Release() override { return self_.GetOwner()->Release(); }

    protected:
        CameraControlsObject& self_;
    };

    // IAMVideoProcAmp and IAMCameraControl take the same calls; each numbers its controls
    // its own way.
    static std::optional<ImageControl> procAmpControl(long property);
    static std::optional<ImageControl> cameraControl(long property);
    // Whether the camera has any control an interface numbers from 0 to `lastProperty`.
    bool hasControlOf(std::optional<ImageControl> (*controlOf)(long), long lastProperty);

    template <class Interface, std::optional<ImageControl> (*controlOf)(long)>
    class ControlInterface final : public Facet<Interface> {
    public:
        using Facet<Interface>::Facet;
        HRESULT GetRange(long property, long* min, long* max, long* steppingDelta, long* defaultValue,
                         long* capsFlags) override
        {
            return this->self_.getRange(controlOf(property), min, max, steppingDelta, defaultValue, capsFlags);
        }
        HRESULT Set(long property, long value, long flags) override
        {
            return this->self_.set(controlOf(property), value, flags);
        }
        HRESULT Get(long property, long* value, long* flags) override
        {
            return this->self_.get(controlOf(property), value, flags);
        }
    };

    class KsObject final : public Facet<IKsObject> {
    public:
        using Facet::Facet;
        HANDLE KsGetObjectHandle() override { return self_.ksHandle(); }
    };

    std::shared_ptr<const CameraBackend> camera_;
    std::unique_ptr<ImageControlBackend> backend_;
    ControlInterface<IAMVideoProcAmp, &procAmpControl> procAmp_{*this};
    ControlInterface<IAMCameraControl, &cameraControl> cameraControl_{*this};
    KsObject ksObject_{*this};
    // Opened on the first request for its handle: a camera without a plug-in never needs
    // its node opened a second time.
    std::once_flag ksOpened_;
    std::unique_ptr<ks::KsDevice> ksDevice_;
    // The handlers' non-delegating unknowns; they hold no reference on this object.
    std::vector<ComPtr<IUnknown>> handlers_;
};

// The camera object for a device, over the back end of its kind, answering `riid` with a
// reference the caller owns.
HRESULT createCameraControlsObject(const VideoDevice& device, REFIID riid, void** ppv);
HRESULT createCameraControlsObject(std::shared_ptr<const CameraBackend> camera, REFIID riid, void** ppv);

} // namespace media
