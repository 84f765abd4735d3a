#include "DevicePath.h"

namespace media {

QString deviceInterfacePath(const UsbIdentity& id, const GUID& interfaceClass)
{
    QString path = QStringLiteral("\\\\?\\usb#vid_") + id.vendorId.toLower() + "&pid_" + id.productId.toLower();
    if (!id.interfaceNumber.isEmpty())
        path += "&mi_" + id.interfaceNumber.toLower();
    // '#' separates the fields of the path, so it cannot appear inside one.
    QString instance = id.serial.isEmpty() ? id.port : id.serial;
    instance.replace('#', '_');
    path += "#" + instance + "#" + interfaceClass.toString().toLower();
    return path;
}

} // namespace media
