/*
 * Feeds the view's device search a made-up list of cameras and checks which slots it accepts. The
 * tests fill the fake list, call SearchDevice and read back what the view then holds. A slot's map
 * entry is its own number when the device matches and -1 otherwise; the device index ends on the
 * last match and stays put when nothing matches. Several tests search repeatedly with one view, so
 * what an earlier search left behind is checked too.
 */
#include "camera/VideoCameraDS.h"
#include "support/FakeDevices.h"
#include "support/FakeHost.h"

#include "platform/media/devices/SystemDeviceEnum.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

constexpr auto Camera = "vid_04fc&pid_3058";

struct SearchCase {
    const char* what;
    QStringList vidPids;       // one device per entry; empty entry = no DevicePath
    bool expectedResult;
    QList<int> expectedMapped; // slots mapped to themselves
    int expectedIndex;         // DeviceIndex afterwards (starts at 0)
};

class CameraDiscovery : public testing::Test {
protected:
    FakeDevices devices;
    FakeHost host;
    // Declared last, so the host whose address it takes is built before it and destroyed after it.
    TVideoCameraDS view{nullptr, &host};
};

TEST_F(CameraDiscovery, MatchesCamerasByVendorAndProductInTheirPaths)
{
    // With matches in slots 1 and 3 the map reads -1, 1, -1, 3 and the index ends at 3, the last
    // match.
    const SearchCase cases[] = {
        {"one camera, lower case", {Camera}, true, {0}, 0},
        {"upper-case ids match", {"VID_04FC&PID_3058"}, true, {0}, 0},
        {"same vendor, other product", {"vid_04fc&pid_1111"}, false, {}, 0},
        {"cameras in slots 1 and 3", {"vid_046d&pid_0825", Camera, "vid_04fc&pid_1111", Camera}, true, {1, 3}, 3},
        {"no device at all", {}, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        devices.devices.clear();
        for (const QString& vidPid : c.vidPids)
            devices.add(vidPid);
        // A search without a match leaves the index alone, so without this reset the empty list
        // would still show the 3 of the case before it.
        view.SetDeviceIndex(0);

        EXPECT_EQ(view.SearchDevice(), c.expectedResult);
        EXPECT_EQ(view.DeviceCount, c.vidPids.size());
        // Goes through all slots, not just the listed ones, so that entries left from the previous
        // case show up: slots 1 and 3 must be back at -1 once the list is empty.
        for (int slot = 0; slot < MaxCameraSlots; ++slot)
            EXPECT_EQ(view.DeviceMap[slot], c.expectedMapped.contains(slot) ? slot : -1) << "slot " << slot;
        EXPECT_EQ(view.DeviceIndex, c.expectedIndex);
        for (int slot = 0; slot < c.vidPids.size(); ++slot)
            EXPECT_EQ(view.DeviceNames[slot], "USB Camera");
    }
}

TEST_F(CameraDiscovery, NamesUnnamedDevicesAndKeepsOldNamesAndIndex)
{
    devices.add(Camera, "SN0", "First");
    // The entry is changed in place after it is added, so the name "Second" must not appear; the
    // search puts a general name in its slot.
    devices.add(Camera, "SN0", "Second").hasFriendlyName = false;
    ASSERT_TRUE(view.SearchDevice());
    EXPECT_EQ(view.DeviceNames[0], "First");
    EXPECT_EQ(view.DeviceNames[1], "USB Video Device");
    EXPECT_EQ(view.DeviceIndex, 1);

    // The camera left: nothing matches, the index stays, names beyond the count stay.
    devices.devices = {devices.devices[0]};
    // Edits the path the search reads, so the device stays listed but its product no longer
    // matches.
    devices.devices[0].devicePath.replace("pid_3058", "pid_9999");
    EXPECT_FALSE(view.SearchDevice());
    EXPECT_EQ(view.DeviceIndex, 1);
    EXPECT_EQ(view.DeviceNames[1], "USB Video Device");
    // Unlike the name, the map entry of a slot beyond the count is cleared.
    EXPECT_EQ(view.DeviceMap[1], -1);
}

TEST_F(CameraDiscovery, DeviceWithoutPathIsNeverTestedAgainstThePreviousPath)
{
    // The matching camera comes first, so a path carried over to the next device would wrongly map
    // slot 1.
    devices.add(Camera);
    devices.add("vid_0000&pid_0000").hasDevicePath = false;
    ASSERT_TRUE(view.SearchDevice());
    EXPECT_EQ(view.DeviceMap[0], 0);
    EXPECT_EQ(view.DeviceMap[1], -1);
    EXPECT_EQ(view.DeviceIndex, 0);
}

TEST_F(CameraDiscovery, SerialPatternSeenInAVideoPathMatchesOnlyTheCamerasCarryingIt)
{
    struct Device {
        const char* vidPid;
        const char* serial;
    };
    struct Case {
        const char* what;
        QList<Device> devices;
        bool expectedResult;
        QList<int> expectedMapped;
        int expectedIndex;
    };
    // In the last case slot 0 has the serial but the wrong product, and slot 1 the right product
    // but another serial, so neither is mapped.
    const Case cases[] = {
        {"first of two cameras", {{Camera, "SN7"}, {Camera, "SN8"}}, true, {0}, 0},
        {"second of two cameras", {{Camera, "SN8"}, {Camera, "xsn7x"}}, true, {1}, 1},
        {"only another product carries it", {{"vid_046d&pid_0825", "SN7"}, {Camera, "SN8"}}, false, {}, 0},
    };
    // Lower case on purpose: it must be found in "SN7" and also inside "xsn7x", so letter case and
    // surrounding text do not matter.
    view.SerialList[0] = "sn7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devices.devices.clear();
        for (const Device& d : c.devices)
            devices.add(d.vidPid, d.serial);
        view.SetDeviceIndex(0);

        EXPECT_EQ(view.SearchDevice(), c.expectedResult);
        for (int slot = 0; slot < MaxCameraSlots; ++slot)
            EXPECT_EQ(view.DeviceMap[slot], c.expectedMapped.contains(slot) ? slot : -1) << "slot " << slot;
        EXPECT_EQ(view.DeviceIndex, c.expectedIndex);
    }
}

TEST_F(CameraDiscovery, SerialPatternMissingFromVideoPathsFallsBackToUsbDevices)
{
    // Neither camera path holds the test pattern; vendor and product alone decide when a
    // present USB device carries it, and nothing matches when none does.
    view.SerialList[0] = "XYZ";
    devices.add(Camera, "SN1");
    devices.add("vid_046d&pid_0825", "SN2");

    // Holds the pattern in lower case, which is enough to let slot 0 match by vendor and product;
    // slot 1 is another product and stays out.
    devices.usbPaths = {"\\\\?\\usb#vid_04fc&pid_3058#xyz-serial#{a5dcbf10-6530-11d2-901f-00c04fb951ed}"};
    EXPECT_TRUE(view.SearchDevice());
    EXPECT_EQ(view.DeviceMap[0], 0);
    EXPECT_EQ(view.DeviceMap[1], -1);

    // Same vendor and product but no pattern, so the match made a moment ago is withdrawn.
    devices.usbPaths = {"\\\\?\\usb#vid_04fc&pid_3058#other#{a5dcbf10-6530-11d2-901f-00c04fb951ed}"};
    EXPECT_FALSE(view.SearchDevice());
    EXPECT_EQ(view.DeviceMap[0], -1);

    devices.usbPaths.clear(); // the USB list is empty
    EXPECT_FALSE(view.SearchDevice());
}

TEST_F(CameraDiscovery, ListsAtMostThirtyTwoDevicesAndSlotsKeepTheirOwnDevice)
{
    // Every device matches, so the index stops at 31, the last slot, and entries 32 to 39 are left
    // out.
    for (int i = 0; i < 40; ++i)
        devices.add(Camera, QString("SN%1").arg(i));
    ASSERT_TRUE(view.SearchDevice());
    EXPECT_EQ(view.DeviceCount, MaxCameraSlots);
    EXPECT_EQ(view.DeviceIndex, MaxCameraSlots - 1);
    EXPECT_EQ(view.DeviceIdentities[MaxCameraSlots - 1], devices.devices[MaxCameraSlots - 1].identity);

    // A device whose property bag cannot be read takes no slot; the slots after it keep
    // the identity of the device they list, which is what a connect opens.
    devices.devices[0].propertyBagReadable = false;
    ASSERT_TRUE(view.SearchDevice());
    EXPECT_EQ(view.DeviceIdentities[0], devices.devices[1].identity);
    EXPECT_EQ(view.DeviceIdentities[5], devices.devices[6].identity);
}

TEST_F(CameraDiscovery, FailingDeviceEnumeratorGivesAFailedSearch)
{
    devices.add(Camera);
    // This switch is set outside the fixture and has to be turned off again by hand; the check in
    // between is an EXPECT, so a failure there still reaches the reset.
    setSystemDeviceEnumFailsForTesting(true);
    EXPECT_FALSE(view.SearchDevice());
    setSystemDeviceEnumFailsForTesting(false);
    EXPECT_EQ(view.DeviceCount, 0);
}

TEST_F(CameraDiscovery, DeviceIndexListCopiesAllSlots)
{
    devices.add("vid_046d&pid_0825");
    devices.add(Camera, "SN", "Microscope");
    view.SearchDevice();
    QString names[MaxCameraSlots];
    // Left without values, so the -1 expected in slot 31 has to come from the copy, although only
    // two devices are listed.
    int map[MaxCameraSlots];
    view.GetDeviceIndexName(names, map);
    EXPECT_EQ(names[1], "Microscope");
    EXPECT_EQ(map[0], -1);
    EXPECT_EQ(map[1], 1);
    EXPECT_EQ(map[31], -1);
}

} // namespace
