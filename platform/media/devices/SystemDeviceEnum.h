#pragma once

#include "VideoDevice.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The system device enumerator as the camera view uses it: categories of devices, one moniker
// per device, and the moniker's property bag with "DevicePath" and "FriendlyName".

class IPropertyBag {
public:
    explicit IPropertyBag(media::VideoDevice device);
    // S_OK with the value, or E_INVALIDARG when the device has no such entry.
    HRESULT Read(const QString& name, QString* value) const;

private:
    media::VideoDevice device_;
};

class IMoniker {
public:
    explicit IMoniker(media::VideoDevice device);
    // Fails when the device's property bag cannot be opened.
    HRESULT BindToPropertyBag(std::unique_ptr<IPropertyBag>* bag) const;
    const media::VideoDevice& device() const { return device_; }

private:
    media::VideoDevice device_;
};

// The devices of one category as they were when the enumerator was made.
class IEnumMoniker {
public:
    explicit IEnumMoniker(QList<media::VideoDevice> devices);
    // S_OK with the next moniker, S_FALSE (and no moniker) after the last.
    HRESULT Next(std::shared_ptr<IMoniker>* moniker);

private:
    QList<media::VideoDevice> devices_;
    qsizetype next_ = 0;
};

class ICreateDevEnum {
public:
    // S_OK with an enumerator for a category that has devices; S_FALSE and no enumerator for an
    // empty or unknown category. No flags are defined; they are accepted as the camera view passes them.
    HRESULT CreateClassEnumerator(const GUID& category, std::unique_ptr<IEnumMoniker>* enumerator,
                                  unsigned flags) const;
};

// Creates the system device enumerator.
HRESULT CoCreateSystemDeviceEnum(std::unique_ptr<ICreateDevEnum>* deviceEnum);
// Makes CoCreateSystemDeviceEnum fail (E_FAIL) until called with false again.
void setSystemDeviceEnumFailsForTesting(bool fails);

// The devices of a category in enumeration order (empty for an unknown category).
QList<media::VideoDevice> devicesOfCategory(const GUID& category);

// The device-interface paths of the present devices of an interface class, such as
// GUID_DEVINTERFACE_USB_DEVICE. False when the list cannot be made for that class.
bool PresentDeviceInterfacePaths(const GUID& interfaceClass, QStringList* paths);
