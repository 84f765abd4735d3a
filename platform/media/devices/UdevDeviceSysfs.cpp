/*
 * Lists the system's video nodes and USB devices by scanning udev, and asks each video node itself
 * what it can do. Both public methods open a udev context for the one call and pass a visitor to
 * forEachDevice, which owns each udev_device only while the visitor runs, so the visitors copy
 * everything they keep into Qt strings. Nothing is cached between calls.
 */
#include "UdevDeviceSysfs.h"

#include "platform/media/v4l2/V4l2Node.h"

#include <libudev.h>
#include <linux/videodev2.h>

#include <memory>

namespace media {
namespace {

// One deleter serves the three udev handle types by overload; each unref gives back the reference
// that the matching new call returned.
struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
using UdevPtr = std::unique_ptr<udev, UdevDeleter>;
using EnumeratePtr = std::unique_ptr<udev_enumerate, UdevDeleter>;
using DevicePtr = std::unique_ptr<udev_device, UdevDeleter>;

// udev answers null for an attribute, property or name that a device lacks; here that becomes a
// null QString, which the callers can treat as empty.
QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

QString sysattr(udev_device* device, const char* name) { return text(udev_device_get_sysattr_value(device, name)).trimmed(); }

// While known is false the other two fields hold only their defaults and say nothing about the
// node.
struct Capabilities {
    bool known = false;
    bool capture = false;
    QString card;
};

Capabilities queryCapabilities(const QString& devnode)
{
    Capabilities result;
    v4l2_capability cap{};
    if (V4l2Node(devnode).ioctl(VIDIOC_QUERYCAP, &cap) != 0)
        return result;
    // capabilities describes the whole physical device; a UVC camera's metadata node shares it
    // with the video node, so only device_caps tells them apart.
    const quint32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    result.known = true;
    result.capture = caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
    // The card field is a fixed-size array, so the length is bounded by its size in case the name
    // fills it without a terminating zero.
    result.card = QString::fromUtf8(reinterpret_cast<const char*>(cap.card),
                                    int(qstrnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card)));
    return result;
}

UsbIdentity usbDeviceIdentity(udev_device* usbDevice)
{
    UsbIdentity id;
    id.vendorId = sysattr(usbDevice, "idVendor");
    id.productId = sysattr(usbDevice, "idProduct");
    id.serial = sysattr(usbDevice, "serial");
    id.port = text(udev_device_get_sysname(usbDevice));
    return id;
}

// Calls visit for each present device of the subsystem. A null devtype accepts every device;
// otherwise a device without a devtype is skipped too, since qstrcmp finds null and a string
// unequal.
template <typename Visit>
void forEachDevice(udev* context, const char* subsystem, const char* devtype, Visit visit)
{
    EnumeratePtr enumerate(udev_enumerate_new(context));
    if (!enumerate)
        return;
    udev_enumerate_add_match_subsystem(enumerate.get(), subsystem);
    udev_enumerate_scan_devices(enumerate.get());
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
    {
        DevicePtr device(udev_device_new_from_syspath(context, udev_list_entry_get_name(entry)));
        if (!device)
            continue; // unplugged while we looked
        if (devtype && qstrcmp(udev_device_get_devtype(device.get()), devtype) != 0)
            continue;
        visit(device.get());
    }
}

} // namespace

QList<V4lNodeInfo> UdevDeviceSysfs::videoNodes() const
{
    QList<V4lNodeInfo> nodes;
    UdevPtr context(udev_new());
    if (!context)
        return nodes;
    forEachDevice(context.get(), "video4linux", nullptr, [&](udev_device* device) {
        V4lNodeInfo node;
        node.devnode = text(udev_device_get_devnode(device));
        // Without a device node there is nothing to open, so the entry is left out.
        if (node.devnode.isEmpty())
            return;
        node.sysname = text(udev_device_get_sysname(device));
        bool numbered = false;
        node.number = text(udev_device_get_sysnum(device)).toInt(&numbered);
        // toInt gives 0 on failure, which would look like /dev/video0, so an unnumbered node gets
        // -1 instead.
        if (!numbered)
            node.number = -1;

        const Capabilities caps = queryCapabilities(node.devnode);
        if (caps.known) {
            node.captureCapable = caps.capture;
            node.card = caps.card;
        } else {
            // The node cannot be opened (no permission, or busy in a way that refuses even
            // QUERYCAP): udev's own probe has recorded what it can do.
            node.captureCapable =
                text(udev_device_get_property_value(device, "ID_V4L_CAPABILITIES")).contains(":capture:");
            node.card = sysattr(device, "name");
        }

        // The video node hangs below a USB interface, which hangs below the USB device: the
        // interface number comes from the nearer parent, the ids and serial from the farther one.
        // udev owns both parents through the child, so neither is unreferenced here.
        if (udev_device* usbInterface = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_interface"))
            node.usb.interfaceNumber = sysattr(usbInterface, "bInterfaceNumber");
        if (udev_device* usbDevice = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device")) {
            // usbDeviceIdentity returns a fresh identity without an interface number, so the
            // number just read is kept aside and put back after the assignment.
            const QString interfaceNumber = node.usb.interfaceNumber;
            node.usb = usbDeviceIdentity(usbDevice);
            node.usb.interfaceNumber = interfaceNumber;
            node.isUsb = true;
        }
        nodes.append(node);
    });
    return nodes;
}

QList<UsbIdentity> UdevDeviceSysfs::usbDevices() const
{
    QList<UsbIdentity> devices;
    UdevPtr context(udev_new());
    if (!context)
        return devices;
    forEachDevice(context.get(), "usb", "usb_device",
                  [&](udev_device* device) { devices.append(usbDeviceIdentity(device)); });
    return devices;
}

} // namespace media
