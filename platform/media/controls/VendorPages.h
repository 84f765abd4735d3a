#pragma once

#include "platform/com/Guid.h"

#include <QList>
#include <QString>

namespace media {

// What the camera driver's setup registers for a camera model, found by the USB ids in
// its device path:
//
//   [HKEY_LOCAL_MACHINE\Software\Kvala\CameraPages\vid_xxxx&pid_xxxx]
//   "Handlers"="{clsid};{clsid}"   interface handlers the camera object aggregates
//   "Pages"="{clsid};{clsid}"      property pages after the standard controls page
//
// The ids are lower-case hex, as in device paths. Either value may be missing or empty;
// an entry that is no class identifier is skipped.
struct VendorClasses {
    QList<CLSID> handlers;
    QList<CLSID> pages;
};

// The registry key of the camera model, "vid_xxxx&pid_xxxx", or empty when the device
// path names no USB ids.
QString cameraModelKey(const QString& devicePath);

// The classes registered for the model of the device behind `devicePath`; none when the
// path names no model or the registry has no entry for it.
VendorClasses vendorClassesFor(const QString& devicePath);

} // namespace media
