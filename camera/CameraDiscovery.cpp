#include "CameraDiscovery.h"

#include "VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"

namespace cameraview {
namespace {

constexpr auto UnnamedDevice = "USB Video Device";

} // namespace

bool CameraDiscovery::SearchDevice()
{
    DevicePaths paths;
    int count = 0;
    view_.DeviceCount = 0;
    view_.DeviceMap.fill(-1);
    // DeviceNames keeps its entries beyond the new count and DeviceIndex keeps its value:
    // the device menu reads only the mapped slots.

    bool matched = false;
    if (dsGetDevicePath(CLSID_VideoInputDeviceCategory, paths, count)) {
        for (int pair = 0; pair < view_.PairCount; ++pair)
            matched |= GetAssingVidPidEnum(pair, paths, count);
        return matched;
    }

    // No video path carries the serial pattern: the camera counts when some present USB
    // device does, and then matches by vendor and product alone.
    if (winGetDevicePath(GUID_DEVINTERFACE_USB_DEVICE, count))
        return false;
    for (int pair = 0; pair < view_.PairCount; ++pair)
        matched |= GetAssingVidPidEnumNotSN(pair, paths, count);
    return matched;
}

void CameraDiscovery::GetDeviceIndexName(QString names[MaxCameraSlots], int map[MaxCameraSlots]) const
{
    for (int i = 0; i < MaxCameraSlots; ++i) {
        names[i] = view_.DeviceNames[i];
        map[i] = view_.DeviceMap[i];
    }
}

bool CameraDiscovery::dsGetDevicePath(const GUID& category, DevicePaths& paths, int& count)
{
    count = 0;
    std::unique_ptr<ICreateDevEnum> deviceEnum;
    if (FAILED(CoCreateSystemDeviceEnum(&deviceEnum)) || !deviceEnum)
        return false;
    std::unique_ptr<IEnumMoniker> monikers;
    if (deviceEnum->CreateClassEnumerator(category, &monikers, 0) != S_OK || !monikers)
        return false;

    const QString serial = view_.SerialList[0].toLower();
    bool serialSeen = false;
    std::shared_ptr<IMoniker> moniker;
    // The tables hold MaxCameraSlots devices; any further device is not listed.
    while (count < MaxCameraSlots && monikers->Next(&moniker) == S_OK) {
        std::unique_ptr<IPropertyBag> bag;
        if (FAILED(moniker->BindToPropertyBag(&bag)) || !bag)
            continue;

        // A device without a path gets an empty one, never the previous device's.
        QString path;
        if (FAILED(bag->Read("DevicePath", &path)))
            path.clear();
        paths[count] = path;

        QString name;
        if (FAILED(bag->Read("FriendlyName", &name)))
            name = UnnamedDevice;
        view_.DeviceNames[count] = name;
        view_.DeviceIdentities[count] = moniker->device().identity;

        ++count;
        view_.DeviceCount = count;
        if (!path.isEmpty() && path.toLower().contains(serial))
            serialSeen = true;
    }
    for (int slot = count; slot < MaxCameraSlots; ++slot)
        view_.DeviceIdentities[slot].clear();
    return serialSeen;
}

bool CameraDiscovery::winGetDevicePath(const GUID& interfaceClass, int& count)
{
    count = 0;
    QStringList usbPaths;
    if (!PresentDeviceInterfacePaths(interfaceClass, &usbPaths) || usbPaths.isEmpty())
        return false;

    const QString serial = view_.SerialList[0].toLower();
    bool serialFound = false;
    for (const QString& path : usbPaths)
        serialFound |= path.toLower().contains(serial);
    count = view_.DeviceCount;
    return !serialFound;
}

bool CameraDiscovery::GetAssingVidPidEnum(int pair, const DevicePaths& paths, int count)
{
    return matchSlots(pair, paths, count, true);
}

bool CameraDiscovery::GetAssingVidPidEnumNotSN(int pair, const DevicePaths& paths, int count)
{
    return matchSlots(pair, paths, count, false);
}

bool CameraDiscovery::matchSlots(int pair, const DevicePaths& paths, int count, bool withSerial)
{
    const QString vid = view_.VidList[pair].toLower();
    const QString pid = view_.PidList[pair].toLower();
    const QString serial = view_.SerialList[0].toLower();
    bool matched = false;
    // Ascending, so the last matching camera stays selected.
    for (int slot = 0; slot < count && slot < MaxCameraSlots; ++slot) {
        if (paths[slot].isEmpty())
            continue;
        const QString path = paths[slot].toLower();
        if (path.contains(vid) && path.contains(pid) && (!withSerial || path.contains(serial))) {
            view_.DeviceIndex = slot;
            view_.DeviceMap[slot] = slot;
            matched = true;
        }
    }
    return matched;
}

} // namespace cameraview
