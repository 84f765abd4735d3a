#pragma once

#include "DeviceSysfs.h"

namespace media {

// The device reads of the running system: libudev for the device tree, VIDIOC_QUERYCAP for
// what a node can do. A system without udev gives empty lists.
class UdevDeviceSysfs : public DeviceSysfs {
public:
    QList<V4lNodeInfo> videoNodes() const override;
    QList<UsbIdentity> usbDevices() const override;
};

} // namespace media
