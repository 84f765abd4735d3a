#pragma once

#include "DeviceSysfs.h"
#include "VideoDevice.h"

#include <memory>

namespace media {

// The cameras the kernel offers: video4linux capture nodes, by node number, each with a device
// path of the old form so that the camera is still recognised by its USB ids and serial.
class UdevDeviceProvider : public DeviceProvider {
public:
    explicit UdevDeviceProvider(std::shared_ptr<const DeviceSysfs> sysfs);

    QList<VideoDevice> videoInputDevices() const override;
    QStringList usbDevicePaths() const override;

private:
    std::shared_ptr<const DeviceSysfs> sysfs_;
};

} // namespace media
