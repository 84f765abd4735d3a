#pragma once

#include "DevicePath.h"

#include <QList>
#include <QString>

namespace media {

// What sysfs and the driver tell about one video4linux node.
struct V4lNodeInfo {
    int number = -1;             // N of /dev/videoN
    QString devnode;             // "/dev/video0"
    QString sysname;             // "video0"
    bool captureCapable = false; // a video capture node, not a metadata or output node
    QString card;                // the driver's card name
    bool isUsb = false;
    UsbIdentity usb;             // valid when isUsb
};

// The reads behind the device list. udev cannot be pointed at a made-up sysfs, so tests
// replace this with fixed answers.
class DeviceSysfs {
public:
    virtual ~DeviceSysfs() = default;
    virtual QList<V4lNodeInfo> videoNodes() const = 0;
    // The present USB devices (whole devices, no interface number).
    virtual QList<UsbIdentity> usbDevices() const = 0;
};

} // namespace media
