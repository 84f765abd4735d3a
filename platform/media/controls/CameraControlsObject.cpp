#include "CameraControlsObject.h"

#include "VendorPages.h"
#include "platform/com/ModuleLoader.h"
#include "platform/media/pages/CameraPropertyPages.h"

#include <QtDebug>

namespace media {
namespace {

// The auto and manual flags share their values between the two interfaces.
constexpr long kFlagAuto = VideoProcAmp_Flags_Auto;
constexpr long kFlagManual = VideoProcAmp_Flags_Manual;
static_assert(kFlagAuto == CameraControl_Flags_Auto && kFlagManual == CameraControl_Flags_Manual);

} // namespace

std::optional<ImageControl> CameraControlsObject::procAmpControl(long property)
{
    switch (property) {
    case VideoProcAmp_Brightness: return ImageControl::Brightness;
    case VideoProcAmp_Contrast: return ImageControl::Contrast;
    case VideoProcAmp_Hue: return ImageControl::Hue;
    case VideoProcAmp_Saturation: return ImageControl::Saturation;
    case VideoProcAmp_Sharpness: return ImageControl::Sharpness;
    case VideoProcAmp_Gamma: return ImageControl::Gamma;
    case VideoProcAmp_WhiteBalance: return ImageControl::WhiteBalance;
    case VideoProcAmp_BacklightCompensation: return ImageControl::BacklightCompensation;
    case VideoProcAmp_Gain: return ImageControl::Gain;
    default: return std::nullopt;
    }
}

std::optional<ImageControl> CameraControlsObject::cameraControl(long property)
{
    switch (property) {
    case CameraControl_Zoom: return ImageControl::Zoom;
    case CameraControl_Exposure: return ImageControl::Exposure;
    case CameraControl_Focus: return ImageControl::Focus;
    default: return std::nullopt;
    }
}

CameraControlsObject::CameraControlsObject(std::shared_ptr<const CameraBackend> camera)
    : CUnknown("Camera controls", nullptr), camera_(std::move(camera)), backend_(camera_->createControls())
{
    // A handler queries this object while it is made (for IKsObject); the borrowed
    // reference keeps those queries from taking the object down before anyone holds it.
    ++m_cRef;
    createInterfaceHandlers();
    --m_cRef;
}

CameraControlsObject::~CameraControlsObject()
{
    // A handler may still talk to the device while it goes, so the device closes after.
    handlers_.clear();
    ksDevice_.reset();
}

void CameraControlsObject::createInterfaceHandlers()
{
    for (const CLSID& clsid : vendorClassesFor(device().devicePath).handlers) {
        ComPtr<IUnknown> handler;
        const HRESULT hr = CoCreateInstance(clsid, GetOwner(), IID_IUnknown, handler.putVoid());
        // A handler that cannot be made is left out: the camera works without its vendor
        // properties, and the source dialog shows the pages that do load.
        if (SUCCEEDED(hr) && handler)
            handlers_.push_back(std::move(handler));
    }
}

HANDLE CameraControlsObject::ksHandle()
{
    std::call_once(ksOpened_, [this] {
        DWORD error = 0;
        ksDevice_ = camera_->openKsDevice(&error);
    });
    return ksDevice_ ? ksDevice_->handle() : nullptr;
}

QList<CLSID> CameraControlsObject::vendorPages() const
{
    return vendorClassesFor(device().devicePath).pages;
}

bool CameraControlsObject::hasControlOf(std::optional<ImageControl> (*controlOf)(long), long lastProperty)
{
    // Only a camera that says it lacks every one of them goes without the interface: one
    // that cannot be asked now (pulled out, failing) keeps it, and its calls say why.
    for (long property = 0; property <= lastProperty; ++property) {
        ImageControlRange range;
        const auto control = controlOf(property);
        if (control && backend_->range(*control, &range) != E_PROP_ID_UNSUPPORTED)
            return true;
    }
    return false;
}

HRESULT CameraControlsObject::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IAMVideoProcAmp && hasControlOf(&procAmpControl, VideoProcAmp_Gain))
        return GetInterface(static_cast<IAMVideoProcAmp*>(&procAmp_), ppv);
    if (riid == IID_IAMCameraControl && hasControlOf(&cameraControl, CameraControl_Focus))
        return GetInterface(static_cast<IAMCameraControl*>(&cameraControl_), ppv);
    if (riid == IID_ISpecifyPropertyPages)
        return GetInterface(static_cast<ISpecifyPropertyPages*>(this), ppv);
    if (riid == IID_IKsObject)
        return GetInterface(static_cast<IKsObject*>(&ksObject_), ppv);
    if (riid != IID_IUnknown && ppv)
        for (const ComPtr<IUnknown>& handler : handlers_)
            if (SUCCEEDED(handler->QueryInterface(riid, ppv)))
                return S_OK;
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CameraControlsObject::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    registerCameraPropertyPages();
    QList<CLSID> clsids{CLSID_VideoProcAmpPropertyPage};
    clsids.append(vendorPages());
    pages->cElems = static_cast<ULONG>(clsids.size());
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * clsids.size()));
    if (!pages->pElems) {
        pages->cElems = 0;
        return E_OUTOFMEMORY;
    }
    for (qsizetype i = 0; i < clsids.size(); ++i)
        pages->pElems[i] = clsids.at(i);
    return S_OK;
}

HRESULT CameraControlsObject::getRange(std::optional<ImageControl> control, long* min, long* max, long* step,
                                       long* defaultValue, long* capsFlags)
{
    if (!min || !max || !step || !defaultValue || !capsFlags)
        return E_POINTER;
    if (!control)
        return E_PROP_ID_UNSUPPORTED;
    ImageControlRange range;
    if (const HRESULT hr = backend_->range(*control, &range); FAILED(hr))
        return hr;
    *min = range.min;
    *max = range.max;
    *step = range.step;
    *defaultValue = range.defaultValue;
    *capsFlags = (range.automatic ? kFlagAuto : 0) | (range.manual ? kFlagManual : 0);
    return S_OK;
}

HRESULT CameraControlsObject::set(std::optional<ImageControl> control, long value, long flags)
{
    if (!control)
        return E_PROP_ID_UNSUPPORTED;
    ImageControlRange range;
    if (const HRESULT hr = backend_->range(*control, &range); FAILED(hr))
        return hr;
    // Auto wins when a caller passes both flags, as it does with a control's capability
    // flags.
    const bool automatic = (flags & kFlagAuto) != 0;
    if (automatic ? !range.automatic : !((flags & kFlagManual) && range.manual))
        return E_INVALIDARG;
    if (value < range.min || value > range.max)
        return E_INVALIDARG;
    return backend_->set(*control, value, automatic);
}

HRESULT CameraControlsObject::get(std::optional<ImageControl> control, long* value, long* flags)
{
    if (!value || !flags)
        return E_POINTER;
    if (!control)
        return E_PROP_ID_UNSUPPORTED;
    bool automatic = false;
    if (const HRESULT hr = backend_->get(*control, value, &automatic); FAILED(hr))
        return hr;
    *flags = automatic ? kFlagAuto : kFlagManual;
    return S_OK;
}

HRESULT createCameraControlsObject(const VideoDevice& device, REFIID riid, void** ppv)
{
    return createCameraControlsObject(cameraBackendFor(device), riid, ppv);
}

HRESULT createCameraControlsObject(std::shared_ptr<const CameraBackend> camera, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    auto* object = new CameraControlsObject(std::move(camera));
    // The first reference comes from the query; a refused interface takes the object down.
    object->NonDelegatingAddRef();
    const HRESULT hr = object->NonDelegatingQueryInterface(riid, ppv);
    object->NonDelegatingRelease();
    return hr;
}

} // namespace media
