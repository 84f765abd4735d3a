/*
 * Exercises the COM-style device enumeration on top of two fake providers instead of real
 * hardware. Devices flow from the providers through CoCreateSystemDeviceEnum and a class
 * enumerator to monikers and their property bags, and TSysDevEnum wraps that path in an indexed
 * snapshot. The fixture registers the fakes globally before each test and undoes this afterwards,
 * together with the compressor list and the forced failure. Tests edit the fakes' public lists in
 * place to imitate devices coming and going.
 */
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/CompressorCatalogue.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/media/devices/TSysDevEnum.h"

#include <gtest/gtest.h>

namespace {

using media::VideoDevice;

// Answers from its two lists at the time of the call, so a test can change them after registration
// and the next enumeration sees it.
class FixedProvider : public media::DeviceProvider {
public:
    QList<VideoDevice> devices;
    QStringList usbPaths;
    QList<VideoDevice> videoInputDevices() const override { return devices; }
    QStringList usbDevicePaths() const override { return usbPaths; }
};

// Derives every string from one short name, so devices stay distinct: "a" gives the identity
// v4l2:/dev/a and the friendly name "Scope a".
VideoDevice device(const QString& name)
{
    VideoDevice d;
    d.identity = "v4l2:/dev/" + name;
    d.node = "/dev/" + name;
    d.devicePath = "\\\\?\\usb#vid_04fc&pid_3058&mi_00#" + name + "#{65e8773d-8f56-11d0-a3b9-00a0c9223196}";
    d.friendlyName = "Scope " + name;
    return d;
}

class SystemDeviceEnum : public testing::Test {
protected:
    void SetUp() override
    {
        // Each of these three devices lacks one thing, while its strings stay filled in. A result
        // that ignores the flag would therefore show up as a real path or name.
        VideoDevice unreadable = device("b");
        unreadable.propertyBagReadable = false;
        VideoDevice nameless = device("c");
        nameless.hasFriendlyName = false;
        VideoDevice pathless = device("d");
        pathless.hasDevicePath = false;
        system.devices = {device("a"), unreadable, nameless};
        system.usbPaths = {"usb-a"};
        simulated.devices = {pathless};
        simulated.usbPaths = {"usb-sim"};
        // The providers are registered by address, so they have to stay alive until TearDown
        // resets the list; as fixture members they do.
        media::setDeviceProvidersForTesting({&system, &simulated});
        // An empty list is a definite answer that leaves the compressor category without entries,
        // unlike the std::nullopt passed in TearDown.
        media::setVideoCompressorsForTesting(QList<VideoDevice>{});
    }
    void TearDown() override
    {
        media::resetDeviceProviders();
        media::setVideoCompressorsForTesting(std::nullopt);
        setSystemDeviceEnumFailsForTesting(false);
    }

    FixedProvider system;
    FixedProvider simulated;
};

// Uses EXPECT because a fatal assertion cannot leave a function that returns a value. The device
// enumerator is destroyed on return, so the IEnumMoniker must work without its creator.
std::unique_ptr<IEnumMoniker> videoInputs(HRESULT expected = S_OK)
{
    std::unique_ptr<ICreateDevEnum> deviceEnum;
    EXPECT_EQ(CoCreateSystemDeviceEnum(&deviceEnum), S_OK);
    std::unique_ptr<IEnumMoniker> enumerator;
    EXPECT_EQ(deviceEnum->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &enumerator, 0), expected);
    return enumerator;
}

} // namespace

TEST_F(SystemDeviceEnum, EnumeratesAllProvidersInOrderWithTheirPropertyBags)
{
    auto enumerator = videoInputs();
    ASSERT_TRUE(enumerator);

    struct Expected {
        QString identity;
        bool bagReadable;
        bool hasPath;
        bool hasName;
    };
    // The order is that of registration: a, b and c from the first provider, then d from the
    // second. For b the last two flags are not consulted, as there is no bag to read.
    const Expected expected[] = {
        {"v4l2:/dev/a", true, true, true},
        {"v4l2:/dev/b", false, false, false},
        {"v4l2:/dev/c", true, true, false},
        {"v4l2:/dev/d", true, false, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.identity.toStdString());
        std::shared_ptr<IMoniker> moniker;
        ASSERT_EQ(enumerator->Next(&moniker), S_OK);
        ASSERT_TRUE(moniker);
        EXPECT_EQ(moniker->device().identity, e.identity);

        std::unique_ptr<IPropertyBag> bag;
        const HRESULT bound = moniker->BindToPropertyBag(&bag);
        EXPECT_EQ(SUCCEEDED(bound), e.bagReadable);
        EXPECT_EQ(bag != nullptr, e.bagReadable);
        if (!bag)
            continue;
        // The placeholder text exposes a Read that reports success without writing the value.
        QString path = "untouched", name = "untouched";
        EXPECT_EQ(SUCCEEDED(bag->Read("DevicePath", &path)), e.hasPath);
        EXPECT_EQ(SUCCEEDED(bag->Read("FriendlyName", &name)), e.hasName);
        if (e.hasPath) {
            EXPECT_EQ(path, moniker->device().devicePath);
        }
        if (e.hasName) {
            EXPECT_EQ(name, moniker->device().friendlyName);
        }
        QString other;
        EXPECT_TRUE(FAILED(bag->Read("CLSID", &other)));
    }
    // Starts out non-null, so that the check below proves Next clears the pointer at the end. The
    // second call shows that the end is lasting.
    std::shared_ptr<IMoniker> past = std::make_shared<IMoniker>(device("x"));
    EXPECT_EQ(enumerator->Next(&past), S_FALSE);
    EXPECT_EQ(past, nullptr);
    EXPECT_EQ(enumerator->Next(&past), S_FALSE);
}

TEST_F(SystemDeviceEnum, EmptyOrUnknownCategoryGivesNoEnumerator)
{
    std::unique_ptr<ICreateDevEnum> deviceEnum;
    ASSERT_EQ(CoCreateSystemDeviceEnum(&deviceEnum), S_OK);
    const GUID unknown = makeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    // S_FALSE is a success code in COM, so SUCCEEDED alone does not tell a caller that it received
    // an enumerator; the pointer has to be checked too.
    for (const GUID& category : {CLSID_VideoCompressorCategory, unknown}) {
        std::unique_ptr<IEnumMoniker> enumerator;
        EXPECT_EQ(deviceEnum->CreateClassEnumerator(category, &enumerator, 0), S_FALSE);
        EXPECT_EQ(enumerator, nullptr);
    }

    system.devices.clear();
    simulated.devices.clear();
    EXPECT_EQ(videoInputs(S_FALSE), nullptr);
}

TEST_F(SystemDeviceEnum, CreationCanBeMadeToFail)
{
    setSystemDeviceEnumFailsForTesting(true);
    std::unique_ptr<ICreateDevEnum> deviceEnum;
    EXPECT_TRUE(FAILED(CoCreateSystemDeviceEnum(&deviceEnum)));
    EXPECT_EQ(deviceEnum, nullptr);
    // The wrapper turns a failed creation into an empty list instead of passing the error on.
    EXPECT_EQ(TSysDevEnum(CLSID_VideoInputDeviceCategory).CountFilters(), 0);
}

TEST_F(SystemDeviceEnum, UsbDeviceInterfacesOfAllProviders)
{
    // The leftover entry shows that the call replaces the list and does not append to it. The
    // unsupported class below must likewise empty it, although it returns false.
    QStringList paths{"stale"};
    EXPECT_TRUE(PresentDeviceInterfacePaths(GUID_DEVINTERFACE_USB_DEVICE, &paths));
    EXPECT_EQ(paths, QStringList({"usb-a", "usb-sim"}));
    EXPECT_FALSE(PresentDeviceInterfacePaths(KSCATEGORY_CAPTURE, &paths));
    EXPECT_TRUE(paths.isEmpty());
}

TEST_F(SystemDeviceEnum, FindsADeviceByIdentityWhilePresent)
{
    VideoDevice found;
    // Device d has no readable DevicePath, which does not matter here because the lookup goes by
    // identity.
    ASSERT_TRUE(media::findVideoDevice("v4l2:/dev/d", &found));
    EXPECT_EQ(found.friendlyName, "Scope d");
    simulated.devices.clear();
    EXPECT_FALSE(media::findVideoDevice("v4l2:/dev/d", &found));
}

TEST_F(SystemDeviceEnum, TSysDevEnumKeepsItsSnapshotAndGuardsIndexes)
{
    TSysDevEnum devices(CLSID_VideoInputDeviceCategory);
    ASSERT_EQ(devices.CountFilters(), 4);
    EXPECT_EQ(devices.FriendlyName(0), "Scope a");
    // Devices b and c have no name to give but keep their places, so an index means the same
    // device for FriendlyName and GetMoniker.
    EXPECT_EQ(devices.FriendlyName(1), "");
    EXPECT_EQ(devices.FriendlyName(2), "");
    EXPECT_EQ(devices.FriendlyName(3), "Scope d");
    ASSERT_TRUE(devices.GetMoniker(1));
    EXPECT_EQ(devices.GetMoniker(1)->device().identity, "v4l2:/dev/b");
    // Valid indexes run from 0 to 3, so 4 is the first one past the end.
    for (int outside : {-1, 4, 1000})
        EXPECT_EQ(devices.GetMoniker(outside), nullptr) << outside;
    EXPECT_EQ(devices.FriendlyName(4), "");
    ASSERT_TRUE(devices.FindMoniker("v4l2:/dev/d"));
    EXPECT_EQ(devices.FindMoniker("v4l2:/dev/d")->device().friendlyName, "Scope d");
    EXPECT_EQ(devices.FindMoniker("v4l2:/dev/gone"), nullptr);

    // Removing device a leaves the snapshot at four entries until a category is selected again,
    // even the same one; then three remain.
    system.devices.removeFirst();
    EXPECT_EQ(devices.CountFilters(), 4);
    devices.SelectGUIDCategory(CLSID_VideoInputDeviceCategory);
    EXPECT_EQ(devices.CountFilters(), 3);
    devices.SelectGUIDCategory(CLSID_VideoCompressorCategory);
    EXPECT_EQ(devices.CountFilters(), 0);
    EXPECT_EQ(devices.GetMoniker(0), nullptr);
}
