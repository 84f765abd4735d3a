/*
 * Feeds fixed device lists to a UdevDeviceProvider and checks the video devices and Windows-style
 * paths it builds from them. Each test fills a FixedSysfs, hands it over as a shared pointer and
 * compares the result, so no real camera has to be plugged in. The lists must be filled before the
 * query, because the fake returns whatever it holds at that moment.
 */
#include "platform/media/devices/UdevDeviceProvider.h"

#include <gtest/gtest.h>

namespace {

using media::UsbIdentity;
using media::V4lNodeInfo;
using media::VideoDevice;

class FixedSysfs : public media::DeviceSysfs {
public:
    QList<V4lNodeInfo> nodes;
    QList<UsbIdentity> usb;
    QList<V4lNodeInfo> videoNodes() const override { return nodes; }
    QList<UsbIdentity> usbDevices() const override { return usb; }
};

// The sixth field is true here and false for the board camera, which has no USB identity; the
// expected paths differ to match, usb# against root#.
V4lNodeInfo usbNode(int number, bool capture, QString card, UsbIdentity id)
{
    const QString sysname = QString("video%1").arg(number);
    return V4lNodeInfo{number, "/dev/" + sysname, sysname, capture, std::move(card), true, std::move(id)};
}

} // namespace

TEST(UdevDeviceProvider, ListsCaptureNodesByNumberWithOldStyleDevicePaths)
{
    auto sysfs = std::make_shared<FixedSysfs>();
    // Listed as udev might give them: not by number, and with the microscope's metadata node.
    sysfs->nodes = {
        usbNode(10, true, "Quorba Microscope", {"04FC", "3058", "00", "SN7", "1-2"}),
        usbNode(11, false, "Quorba Microscope", {"04FC", "3058", "00", "SN7", "1-2"}),
        V4lNodeInfo{3, "/dev/video3", "video3", true, "board camera", false, {}},
        usbNode(0, true, "", {"046D", "0825", "02", "", "3-1.4"}),
    };
    const QList<VideoDevice> devices = media::UdevDeviceProvider(sysfs).videoInputDevices();

    struct Expected {
        QString identity;
        QString devicePath;
        QString friendlyName;
        bool hasFriendlyName;
    };
    // Sorting goes by number: by name, video10 would come before video3. Node 11 does not capture
    // and is left out. Vendor and product ids are lower-cased while the serial keeps its case, so
    // 04FC and SN7 give vid_04fc and #SN7#. Without a serial, the port 3-1.4 takes its place.
    const Expected expected[] = {
        {"v4l2:/dev/video0", "\\\\?\\usb#vid_046d&pid_0825&mi_02#3-1.4#{65e8773d-8f56-11d0-a3b9-00a0c9223196}", "",
         false},
        {"v4l2:/dev/video3", "\\\\?\\root#video4linux#video3#{65e8773d-8f56-11d0-a3b9-00a0c9223196}",
         "board camera", true},
        {"v4l2:/dev/video10", "\\\\?\\usb#vid_04fc&pid_3058&mi_00#SN7#{65e8773d-8f56-11d0-a3b9-00a0c9223196}",
         "Quorba Microscope", true},
    };
    ASSERT_EQ(devices.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].identity.toStdString());
        const VideoDevice& device = devices[qsizetype(i)];
        EXPECT_EQ(device.identity, expected[i].identity);
        EXPECT_EQ(device.kind, VideoDevice::Kind::V4l2);
        // mid(5) drops the prefix v4l2: and leaves the node, such as /dev/video0.
        EXPECT_EQ(device.node, expected[i].identity.mid(5));
        EXPECT_EQ(device.devicePath, expected[i].devicePath);
        EXPECT_TRUE(device.hasDevicePath);
        EXPECT_EQ(device.friendlyName, expected[i].friendlyName);
        EXPECT_EQ(device.hasFriendlyName, expected[i].hasFriendlyName);
        EXPECT_TRUE(device.propertyBagReadable);
    }
    // The board camera's path must never pass for the microscope.
    EXPECT_FALSE(devices[1].devicePath.contains("vid_"));
}

TEST(UdevDeviceProvider, UsbDevicePathsHaveNoInterfaceNumber)
{
    auto sysfs = std::make_shared<FixedSysfs>();
    // An empty interface number leaves out the &mi_ part altogether. The second device has no
    // serial, so usb1 stands in for it.
    sysfs->usb = {{"04FC", "3058", "", "SN7", "1-2"}, {"1d6b", "0002", "", "", "usb1"}};
    EXPECT_EQ(media::UdevDeviceProvider(sysfs).usbDevicePaths(),
              QStringList({"\\\\?\\usb#vid_04fc&pid_3058#SN7#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
                           "\\\\?\\usb#vid_1d6b&pid_0002#usb1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}"}));
}
