/*
 * Offers the device lists through COM-style calls. Control runs from CoCreateSystemDeviceEnum() to
 * a class enumerator, then through its monikers to a property bag that answers reads by name. The
 * devices are fetched once, when the enumerator is created, and copied along from there, so a
 * later plug shows only in a new enumerator. Output pointers are checked for null first.
 */
#include "SystemDeviceEnum.h"

#include "CompressorCatalogue.h"
#include "platform/media/MediaTypes.h"

#include <atomic>

namespace {

std::atomic<bool> systemDeviceEnumFails{false};

// The compressors that can be chosen for a recording: the encoders a recording can really use.
QList<media::VideoDevice> videoCompressorDevices() { return media::installedVideoCompressors(); }

} // namespace

IPropertyBag::IPropertyBag(media::VideoDevice device) : device_(std::move(device)) {}

// A property the device lacks is answered like an unknown name, with E_INVALIDARG and *value
// untouched. Compressors, for instance, have hasDevicePath false and so give no DevicePath.
HRESULT IPropertyBag::Read(const QString& name, QString* value) const
{
    if (!value)
        return E_POINTER;
    if (name == QLatin1String("DevicePath") && device_.hasDevicePath) {
        *value = device_.devicePath;
        return S_OK;
    }
    if (name == QLatin1String("FriendlyName") && device_.hasFriendlyName) {
        *value = device_.friendlyName;
        return S_OK;
    }
    return E_INVALIDARG;
}

IMoniker::IMoniker(media::VideoDevice device) : device_(std::move(device)) {}

HRESULT IMoniker::BindToPropertyBag(std::unique_ptr<IPropertyBag>* bag) const
{
    if (!bag)
        return E_POINTER;
    bag->reset();
    if (!device_.propertyBagReadable)
        return E_FAIL;
    *bag = std::make_unique<IPropertyBag>(device_);
    return S_OK;
}

IEnumMoniker::IEnumMoniker(QList<media::VideoDevice> devices) : devices_(std::move(devices)) {}

HRESULT IEnumMoniker::Next(std::shared_ptr<IMoniker>* moniker)
{
    if (!moniker)
        return E_POINTER;
    // At the end the moniker is cleared and the position stays put, so further calls keep giving
    // S_FALSE.
    if (next_ >= devices_.size()) {
        moniker->reset();
        return S_FALSE;
    }
    *moniker = std::make_shared<IMoniker>(devices_.at(next_++));
    return S_OK;
}

HRESULT ICreateDevEnum::CreateClassEnumerator(const GUID& category, std::unique_ptr<IEnumMoniker>* enumerator,
                                              unsigned /*flags*/) const
{
    if (!enumerator)
        return E_POINTER;
    enumerator->reset();
    QList<media::VideoDevice> devices = devicesOfCategory(category);
    // S_FALSE counts as success although the enumerator is null, so callers must compare with S_OK
    // before using it.
    if (devices.isEmpty())
        return S_FALSE;
    *enumerator = std::make_unique<IEnumMoniker>(std::move(devices));
    return S_OK;
}

HRESULT CoCreateSystemDeviceEnum(std::unique_ptr<ICreateDevEnum>* deviceEnum)
{
    if (!deviceEnum)
        return E_POINTER;
    deviceEnum->reset();
    if (systemDeviceEnumFails)
        return E_FAIL;
    *deviceEnum = std::make_unique<ICreateDevEnum>();
    return S_OK;
}

// Affects later creations only; objects already handed out keep working.
void setSystemDeviceEnumFailsForTesting(bool fails) { systemDeviceEnumFails = fails; }

QList<media::VideoDevice> devicesOfCategory(const GUID& category)
{
    if (category == CLSID_VideoInputDeviceCategory)
        return media::allVideoInputDevices();
    if (category == CLSID_VideoCompressorCategory)
        return videoCompressorDevices();
    return {};
}

// True with an empty list means that no USB device is present, while false means the question was
// refused. The list is cleared in both cases.
bool PresentDeviceInterfacePaths(const GUID& interfaceClass, QStringList* paths)
{
    if (!paths)
        return false;
    paths->clear();
    // USB devices are the only interface class the camera search asks about.
    if (interfaceClass != GUID_DEVINTERFACE_USB_DEVICE)
        return false;
    *paths = media::allUsbDevicePaths();
    return true;
}
