#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace media {

// One video-input device as the system's device enumeration shows it.
struct VideoDevice {
    enum class Kind { V4l2, Simulated };

    // Stable identity of the device while it is plugged: "v4l2:/dev/video2" or
    // "sim:<absolute description file>". A device slot keeps it, and a connect opens it.
    QString identity;
    Kind kind = Kind::V4l2;
    // The device node (/dev/videoN) or the simulated camera's description file.
    QString node;
    // Property-bag values; an empty optional value means the bag has no such entry.
    QString devicePath;
    bool hasDevicePath = true;
    QString friendlyName;
    bool hasFriendlyName = true;
    // False when the device's property bag cannot be opened at all.
    bool propertyBagReadable = true;
};

// A source of video-input devices and of the present USB device interfaces.
class DeviceProvider {
public:
    virtual ~DeviceProvider() = default;
    // In the provider's stable order (V4L2: by node number).
    virtual QList<VideoDevice> videoInputDevices() const = 0;
    // Device-interface paths of the present USB devices (GUID_DEVINTERFACE_USB_DEVICE form).
    virtual QStringList usbDevicePaths() const = 0;
};

// The providers the program enumerates: the udev provider, then the simulated cameras when
// KVALA_SIMULATED_CAMERAS names a folder. Tests replace them.
QList<const DeviceProvider*> deviceProviders();
void setDeviceProvidersForTesting(QList<const DeviceProvider*> providers);
void resetDeviceProviders();

// All video-input devices of all providers, in one stable order, and all USB device paths.
QList<VideoDevice> allVideoInputDevices();
QStringList allUsbDevicePaths();
// The device with this identity if it is still present.
bool findVideoDevice(const QString& identity, VideoDevice* found);

} // namespace media
