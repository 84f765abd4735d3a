// Finding the microscope camera among the video-input devices by the USB vendor and product
// numbers, and the serial pattern, in their device paths.

#include "VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"

namespace {

constexpr auto UnnamedDevice = "USB Video Device";

} // namespace

bool TVideoCameraDS::SearchDevice()
{
    std::array<QString, MaxCameraSlots> paths;
    int count = 0;
    DeviceCount = 0;
    DeviceMap.fill(-1);
    // DeviceNames keeps its entries beyond the new count and DeviceIndex keeps its value:
    // the device menu reads only the mapped slots.

    bool matched = false;
    if (dsGetDevicePath(CLSID_VideoInputDeviceCategory, paths, count)) {
        for (int pair = 0; pair < PairCount; ++pair)
            matched |= GetAssingVidPidEnum(pair, VidList[pair], PidList[pair], paths, count);
        return matched;
    }

    // No video path carries the serial pattern: the camera counts when some present USB
    // device does, and then matches by vendor and product alone.
    if (winGetDevicePath(GUID_DEVINTERFACE_USB_DEVICE, paths, count))
        return false;
    for (int pair = 0; pair < PairCount; ++pair)
        matched |= GetAssingVidPidEnumNotSN(pair, VidList[pair], PidList[pair], paths, count);
    return matched;
}

void TVideoCameraDS::GetDeviceIndexName(QString names[MaxCameraSlots], int map[MaxCameraSlots]) const
{
    for (int i = 0; i < MaxCameraSlots; ++i) {
        names[i] = DeviceNames[i];
        map[i] = DeviceMap[i];
    }
}

void TVideoCameraDS::SetDeviceIndex(int slot) { DeviceIndex = slot; }

bool TVideoCameraDS::dsGetDevicePath(const GUID& category, std::array<QString, MaxCameraSlots>& paths, int& count)
{
    count = 0;
    std::unique_ptr<ICreateDevEnum> deviceEnum;
    if (FAILED(CoCreateSystemDeviceEnum(&deviceEnum)) || !deviceEnum)
        return false;
    std::unique_ptr<IEnumMoniker> monikers;
    if (deviceEnum->CreateClassEnumerator(category, &monikers, 0) != S_OK || !monikers)
        return false;

    const QString serial = SerialList[0].toLower();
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
        DeviceNames[count] = name;
        DeviceIdentities[count] = moniker->device().identity;

        ++count;
        DeviceCount = count;
        if (!path.isEmpty() && path.toLower().contains(serial))
            serialSeen = true;
    }
    for (int slot = count; slot < MaxCameraSlots; ++slot)
        DeviceIdentities[slot].clear();
    return serialSeen;
}

bool TVideoCameraDS::winGetDevicePath(const GUID& interfaceClass, std::array<QString, MaxCameraSlots>&, int& count)
{
    count = 0;
    QStringList usbPaths;
    if (!PresentDeviceInterfacePaths(interfaceClass, &usbPaths) || usbPaths.isEmpty())
        return false;

    const QString serial = SerialList[0].toLower();
    bool serialFound = false;
    for (const QString& path : usbPaths)
        serialFound |= path.toLower().contains(serial);
    count = DeviceCount;
    return !serialFound;
}

bool TVideoCameraDS::GetAssingVidPidEnum(int, QString vid, QString pid,
                                         const std::array<QString, MaxCameraSlots>& paths, int count)
{
    return matchSlots(vid, pid, paths, count, true);
}

bool TVideoCameraDS::GetAssingVidPidEnumNotSN(int, QString vid, QString pid,
                                              const std::array<QString, MaxCameraSlots>& paths, int count)
{
    return matchSlots(vid, pid, paths, count, false);
}

bool TVideoCameraDS::matchSlots(QString vid, QString pid, const std::array<QString, MaxCameraSlots>& paths,
                                int count, bool withSerial)
{
    vid = vid.toLower();
    pid = pid.toLower();
    const QString serial = SerialList[0].toLower();
    bool matched = false;
    // Ascending, so the last matching camera stays selected.
    for (int slot = 0; slot < count && slot < MaxCameraSlots; ++slot) {
        if (paths[slot].isEmpty())
            continue;
        const QString path = paths[slot].toLower();
        if (path.contains(vid) && path.contains(pid) && (!withSerial || path.contains(serial))) {
            DeviceIndex = slot;
            DeviceMap[slot] = slot;
            matched = true;
        }
    }
    return matched;
}
