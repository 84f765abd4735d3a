#include "UdevDeviceProvider.h"

#include "platform/media/MediaTypes.h"

#include <algorithm>

namespace media {
namespace {

QString devicePathOf(const V4lNodeInfo& node)
{
    if (node.isUsb)
        return deviceInterfacePath(node.usb, KSCATEGORY_CAPTURE);
    // A camera on another bus (a board's own camera): a path in the old root-enumerated form,
    // which holds no "vid_" and so is never taken for the microscope.
    return QStringLiteral("\\\\?\\root#video4linux#") + node.sysname + "#" + KSCATEGORY_CAPTURE.toString().toLower();
}

} // namespace

UdevDeviceProvider::UdevDeviceProvider(std::shared_ptr<const DeviceSysfs> sysfs) : sysfs_(std::move(sysfs)) {}

QList<VideoDevice> UdevDeviceProvider::videoInputDevices() const
{
    QList<V4lNodeInfo> nodes = sysfs_->videoNodes();
    nodes.removeIf([](const V4lNodeInfo& node) { return !node.captureCapable; });
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const V4lNodeInfo& a, const V4lNodeInfo& b) { return a.number < b.number; });

    QList<VideoDevice> devices;
    for (const V4lNodeInfo& node : nodes) {
        VideoDevice device;
        device.identity = "v4l2:" + node.devnode;
        device.kind = VideoDevice::Kind::V4l2;
        device.node = node.devnode;
        device.devicePath = devicePathOf(node);
        device.friendlyName = node.card;
        // A driver without a card name leaves the name to the enumerator's reader, as a
        // device without a FriendlyName entry would.
        device.hasFriendlyName = !node.card.isEmpty();
        devices.append(device);
    }
    return devices;
}

QStringList UdevDeviceProvider::usbDevicePaths() const
{
    QStringList paths;
    for (UsbIdentity id : sysfs_->usbDevices()) {
        id.interfaceNumber.clear();
        paths.append(deviceInterfacePath(id, GUID_DEVINTERFACE_USB_DEVICE));
    }
    return paths;
}

} // namespace media
