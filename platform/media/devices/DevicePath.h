#pragma once

#include "platform/com/Guid.h"

#include <QString>

namespace media {

// The USB identity of a device as sysfs (or a simulated camera) tells it.
struct UsbIdentity {
    QString vendorId;        // four hex digits, as sysfs spells them
    QString productId;       // four hex digits
    QString interfaceNumber; // two hex digits of the video interface, empty for a whole device
    QString serial;          // may be empty
    QString port;            // the USB port (sysfs name such as "1-1.2"), used when there is no serial
};

// The old form of a device path: \\?\usb#vid_xxxx&pid_xxxx[&mi_xx]#<serial or port>#{interface class}
// with the ids in lower-case hex. The camera is recognised by these paths.
QString deviceInterfacePath(const UsbIdentity& id, const GUID& interfaceClass);

} // namespace media
