#pragma once

#include "platform/media/devices/VideoDevice.h"

#include <QList>
#include <QStringList>

// A fixed set of video-input devices and USB paths, installed as the only device provider
// for the lifetime of the object.
class FakeDevices : public media::DeviceProvider {
public:
    FakeDevices() { media::setDeviceProvidersForTesting({this}); }
    ~FakeDevices() override { media::resetDeviceProviders(); }

    QList<media::VideoDevice> videoInputDevices() const override { return devices; }
    QStringList usbDevicePaths() const override { return usbPaths; }

    // A USB camera whose path carries the given ids and serial.
    media::VideoDevice& add(const QString& vidPid, const QString& serial = "5&1a2b3c0&0&1",
                            const QString& name = "USB Camera")
    {
        media::VideoDevice device;
        device.identity = QString("v4l2:/dev/video%1").arg(devices.size() * 2);
        device.node = device.identity.mid(5);
        device.devicePath = "\\\\?\\usb#" + vidPid + "&mi_00#" + serial + "#{65e8773d-8f56-11d0-a3b9-00a0c9223196}";
        device.friendlyName = name;
        devices.append(device);
        return devices.last();
    }

    QList<media::VideoDevice> devices;
    QStringList usbPaths;
};
