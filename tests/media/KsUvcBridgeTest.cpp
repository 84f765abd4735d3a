/*
 * Checks how camera property requests become queries to a UVC extension unit, from finding the
 * unit in the USB descriptors to translating the errors. Small builders put descriptors together
 * byte by byte, whole or damaged, for findExtensionUnits to walk through. UvcExtensionUnitDevice
 * then looks up its unit in such descriptors and answers a get or a set by asking the control's
 * length first and moving that many bytes next. A fake query stands for the kernel driver and
 * records what it is asked, so the tests can check order, sizes and data.
 */
#include "platform/com/KsProperty.h"
#include "platform/com/KsTransport.h"
#include "platform/media/ks/UvcExtensionUnit.h"

#include <gtest/gtest.h>

#include <linux/usb/video.h>
#include <linux/uvcvideo.h>

#include <cerrno>
#include <vector>

using media::ks::UvcControlQuery;
using media::ks::UvcExtensionUnit;
using media::ks::UvcExtensionUnitDevice;

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kVendorGuidBytes = {0x23, 0xAB, 0xB6, 0x14, 0x20, 0x54, 0xD5, 0x11,
                                0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE};
// Every byte is different and they count upwards, so a field read in the wrong order shows at
// once.
const Bytes kOtherGuidBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                               0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10};
constexpr std::uint8_t kUnitId = 4;

// The start of any descriptor block: 18 bytes for the device and 9 for the configuration. Each
// descriptor begins with its own length and then its type, and a reader moves on by that length.
Bytes deviceAndConfiguration()
{
    Bytes d = {18, 0x01, 0x00, 0x02, 0xEF, 0x02, 0x01, 64, 0x34, 0x12, 0x78, 0x56, 0x00, 0x01, 1, 2, 0, 1};
    const Bytes configuration = {9, 0x02, 0x00, 0x01, 2, 1, 0, 0x80, 250};
    d.insert(d.end(), configuration.begin(), configuration.end());
    return d;
}

// Class 0x0E is video; the subclass tells a control interface, 1, from a streaming one, 2, and so
// decides how the descriptors after it are to be read.
Bytes interface(std::uint8_t number, std::uint8_t subclass)
{
    return {9, 0x04, number, 0, 1, 0x0E, subclass, 0, 0};
}

// An extension unit with one input pin and two bytes of control bits.
Bytes extensionUnit(std::uint8_t id, const Bytes& guid)
{
    // The length of 27 is these 4 bytes, the 16 of the guid and the 7 of rest. Changing any part
    // means changing it too.
    Bytes d = {27, 0x24, 0x06, id};
    d.insert(d.end(), guid.begin(), guid.end());
    const Bytes rest = {8, 1, 3, 2, 0xFF, 0x00, 0};
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

QByteArray join(std::initializer_list<Bytes> parts)
{
    QByteArray all;
    // Sizes are passed along because the descriptors contain zero bytes, at which a plain C string
    // would end.
    for (const Bytes& part : parts)
        all.append(reinterpret_cast<const char*>(part.data()), static_cast<qsizetype>(part.size()));
    return all;
}

// Has the same type byte as an extension unit, 0x24, but another subtype, so a search has to step
// over it before it reaches the unit.
const Bytes kVcHeader = {13, 0x24, 0x01, 0x00, 0x01, 0x33, 0x00, 0x00, 0x6C, 0xDC, 0x02, 1, 1};

QByteArray cameraWithUnit(std::uint8_t id, const Bytes& guid)
{
    return join({deviceAndConfiguration(), interface(0, UVC_SC_VIDEOCONTROL), kVcHeader, extensionUnit(id, guid),
                 interface(1, 0x02)});
}

struct DescriptorCase {
    const char* name;
    QByteArray descriptors;
    bool found;
};

TEST(KsUvcBridge, FindsTheExtensionUnitOnlyInWholeDescriptors)
{
    Bytes truncated = extensionUnit(kUnitId, kVendorGuidBytes);
    // The first byte still says 27 while 20 bytes are left, so trusting it would read past the
    // end.
    truncated.resize(20);
    Bytes shortForItsControls = extensionUnit(kUnitId, kVendorGuidBytes);
    // The control bits start at index 24; ten of them would reach index 33, but the descriptor
    // ends at 26.
    shortForItsControls[23] = 10; // bControlSize (after one source id) past the end
    // Moving on by a length of zero would stay on the same spot for ever, so the walk has to end
    // here, even though a whole unit follows.
    const Bytes zeroLength = {0, 0x24, 0x06};
    // Shorter than the length and type bytes themselves; moving on by one would take the type byte
    // for the next length.
    const Bytes oneByte = {1, 0x24};
    // The same bytes in a streaming interface are a format, not a unit.
    const QByteArray inStreaming = join({deviceAndConfiguration(), interface(1, 0x02),
                                         extensionUnit(kUnitId, kVendorGuidBytes)});

    const DescriptorCase cases[] = {
        {"found", cameraWithUnit(kUnitId, kVendorGuidBytes), true},
        {"other unit only", cameraWithUnit(kUnitId, kOtherGuidBytes), false},
        {"no descriptors", QByteArray(), false},
        {"truncated at the end", join({deviceAndConfiguration(), interface(0, 1), kVcHeader, truncated}), false},
        {"too short for its controls",
         join({deviceAndConfiguration(), interface(0, 1), kVcHeader, shortForItsControls}), false},
        {"zero length before it",
         join({deviceAndConfiguration(), interface(0, 1), zeroLength, extensionUnit(kUnitId, kVendorGuidBytes)}),
         false},
        {"length one before it",
         join({deviceAndConfiguration(), interface(0, 1), oneByte, extensionUnit(kUnitId, kVendorGuidBytes)}),
         false},
        {"in a streaming interface", inStreaming, false},
    };
    for (const DescriptorCase& c : cases) {
        const QList<UvcExtensionUnit> units = media::ks::findExtensionUnits(c.descriptors);
        bool found = false;
        // Guid and id must match in the same unit, as the list may also hold units of other
        // makers.
        for (const UvcExtensionUnit& unit : units)
            found = found || (unit.guid == KSPROPSETID_VendorCamera && unit.unitId == kUnitId);
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(KsUvcBridge, ReadsTheGuidInTheOldByteOrder)
{
    const QList<UvcExtensionUnit> units =
        media::ks::findExtensionUnits(join({deviceAndConfiguration(), interface(0, 1), kVcHeader,
                                            extensionUnit(2, kOtherGuidBytes), extensionUnit(kUnitId, kVendorGuidBytes)}));
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].unitId, 2);
    // The first three fields are stored low byte first, so 01 02 03 04 reads as 0x04030201 and 05
    // 06 as 0x0605; the last eight bytes keep their order.
    EXPECT_EQ(units[0].guid, makeGuid(0x04030201, 0x0605, 0x0807, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10));
    EXPECT_EQ(units[1].guid, KSPROPSETID_VendorCamera);
}

// The driver side of UVCIOC_CTRL_QUERY: a control of a fixed length holding fixed bytes.
struct FakeQuery final : UvcControlQuery {
    struct Seen {
        std::uint8_t unit, selector, query;
        std::uint16_t size;
        Bytes data;
    };
    // Kept apart from the fake because the device owns the fake; through this record a test can
    // still set answers and read what was asked.
    struct Shared {
        std::uint16_t length = 2;
        Bytes value;
        std::uint8_t failOn = 0; // the query code that fails, 0 for none
        int error = 0;
        std::vector<Seen> seen;
    };
    explicit FakeQuery(Shared& shared) : s(shared) {}

    int query(uvc_xu_control_query& q) override
    {
        // Recorded before the failure check, so a query that fails is counted too. The bytes are
        // copied now, since the buffer belongs to the caller; for a set they are what was written.
        s.seen.push_back({q.unit, q.selector, q.query, q.size, Bytes(q.data, q.data + q.size)});
        if (q.query == s.failOn)
            return s.error;
        if (q.query == UVC_GET_LEN) {
            // The length is answered low byte first, as UVC does: 20 becomes 20, 0.
            q.data[0] = static_cast<std::uint8_t>(s.length);
            q.data[1] = static_cast<std::uint8_t>(s.length >> 8);
        } else if (q.query == UVC_GET_CUR) {
            // Bytes beyond the prepared value read as 0xEE, so a read that is longer than the test
            // meant stands out from zeros.
            for (std::size_t i = 0; i < q.size; ++i)
                q.data[i] = i < s.value.size() ? s.value[i] : 0xEE;
        }
        return 0;
    }
    Shared& s;
};

class KsUvcBridgeTest : public ::testing::Test {
protected:
    // Without an overlapped record the call is finished when it returns, so the result is either 0
    // or the last error.
    DWORD send(ULONG id, ULONG flags, KsPropertyRequest& request)
    {
        request.set = KSPROPSETID_VendorCamera;
        request.id = id;
        request.flags = flags;
        DWORD returned = 0;
        return DeviceIoControl(device.handle(), IOCTL_KS_PROPERTY, &request, sizeof request, &request,
                               sizeof request, &returned, nullptr)
            ? 0
            : GetLastError();
    }

    // Declared before the device, whose fake keeps a reference to it, and therefore destroyed
    // after it.
    FakeQuery::Shared driver;
    UvcExtensionUnitDevice device{cameraWithUnit(kUnitId, kVendorGuidBytes), std::make_unique<FakeQuery>(driver)};
};

TEST_F(KsUvcBridgeTest, GetAsksTheLengthThenReadsThatManyBytesIntoTheData)
{
    driver.length = 3;
    driver.value = {0x02, 0x01, 0x07};
    KsPropertyRequest request;
    // Old contents are put in on purpose: an answer shorter than the data must clear the rest, not
    // leave what the caller had there.
    request.data[0] = 0xFFFFFFFF;
    request.data[3] = 0xFFFFFFFF;
    ASSERT_EQ(send(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET, request), 0u);

    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_EQ(driver.seen[0].query, UVC_GET_LEN);
    // The length is itself a two-byte answer, whatever the control's own size.
    EXPECT_EQ(driver.seen[0].size, 2);
    EXPECT_EQ(driver.seen[1].query, UVC_GET_CUR);
    EXPECT_EQ(driver.seen[1].size, 3);
    for (const auto& seen : driver.seen) {
        EXPECT_EQ(seen.unit, kUnitId);
        EXPECT_EQ(seen.selector, KSPROPERTY_VENDOR_BANDWIDTH);
    }
    // The bytes 02 01 07 fill the number from its low end, and the missing fourth byte is zero.
    EXPECT_EQ(request.data[0], 0x070102u);
    EXPECT_EQ(request.data[1], 0u);
    EXPECT_EQ(request.data[3], 0u);
}

TEST_F(KsUvcBridgeTest, LongControlCarriesItsFirstSixteenBytes)
{
    // Longer than the 16 bytes that the four data values hold, yet the query must still ask for
    // all 20.
    driver.length = 20;
    for (std::uint8_t i = 0; i < 20; ++i)
        driver.value.push_back(i + 1);
    KsPropertyRequest get;
    ASSERT_EQ(send(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_GET, get), 0u);
    EXPECT_EQ(driver.seen.back().size, 20);
    EXPECT_EQ(get.data[0], 0x04030201u);
    // Bytes 13 to 16 of the control; the four after them have no place in the data and must not
    // spill into tail.
    EXPECT_EQ(get.data[3], 0x100F0E0Du);
    EXPECT_EQ(get.tail[0], 0u);

    KsPropertyRequest set;
    set.data[0] = 0x44332211;
    set.data[3] = 0xDDCCBBAA;
    ASSERT_EQ(send(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_SET, set), 0u);
    // The request supplies 16 bytes and the last four are filled with zeros, so the query has the
    // control's full length.
    const Bytes expected = {0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD, 0, 0, 0, 0};
    EXPECT_EQ(driver.seen.back().query, UVC_SET_CUR);
    EXPECT_EQ(driver.seen.back().data, expected);
}

TEST_F(KsUvcBridgeTest, SetAsksTheLengthThenWritesExactlyThatSize)
{
    driver.length = 1;
    KsPropertyRequest request;
    // One byte too wide for the control: of 0x105 just the low byte, 0x05, is sent.
    request.data[0] = 0x105;
    ASSERT_EQ(send(KSPROPERTY_VENDOR_POWER_FREQUENCY, KSPROPERTY_TYPE_SET, request), 0u);
    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_EQ(driver.seen[0].query, UVC_GET_LEN);
    EXPECT_EQ(driver.seen[1].query, UVC_SET_CUR);
    EXPECT_EQ(driver.seen[1].selector, KSPROPERTY_VENDOR_POWER_FREQUENCY);
    EXPECT_EQ(driver.seen[1].data, Bytes{0x05});
}

TEST_F(KsUvcBridgeTest, ControlOfNoBytesReadsAsZerosAndWritesNothing)
{
    driver.length = 0;
    KsPropertyRequest get;
    get.data[0] = 0xFFFFFFFF;
    ASSERT_EQ(send(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_GET, get), 0u);
    // A length query has size 2, so a size of 0 shows that the read itself was sent, with nothing
    // to fetch.
    EXPECT_EQ(driver.seen.back().size, 0);
    EXPECT_EQ(get.data[0], 0u);

    KsPropertyRequest set;
    set.data[0] = 1;
    ASSERT_EQ(send(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_SET, set), 0u);
    EXPECT_EQ(driver.seen.back().query, UVC_SET_CUR);
    EXPECT_EQ(driver.seen.back().size, 0);
}

TEST_F(KsUvcBridgeTest, FailuresStopTheExchangeWithTheirWin32Error)
{
    driver.failOn = UVC_GET_LEN;
    driver.error = EBUSY;
    KsPropertyRequest request;
    EXPECT_EQ(send(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET, request), static_cast<DWORD>(ERROR_BUSY));
    // Without a length there is nothing to read by, so the read is not tried.
    EXPECT_EQ(driver.seen.size(), 1u);

    driver.failOn = UVC_SET_CUR;
    driver.error = ENODEV;
    EXPECT_EQ(send(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_SET, request), ERROR_DEVICE_NOT_CONNECTED);
    // One query from before, then a length that succeeds and a write that fails.
    EXPECT_EQ(driver.seen.size(), 3u);

    // No unit answers another property set, and a selector is one byte.
    const std::size_t before = driver.seen.size();
    KsPropertyRequest other;
    other.set = makeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    other.flags = KSPROPERTY_TYPE_GET;
    DWORD returned = 0;
    EXPECT_FALSE(DeviceIoControl(device.handle(), IOCTL_KS_PROPERTY, &other, sizeof other, &other, sizeof other,
                                 &returned, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    // Cut down to one byte, 0x100 would be selector 0 and reach a different control; it has to be
    // refused before any query is made.
    EXPECT_EQ(send(0x100, KSPROPERTY_TYPE_GET, request), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(driver.seen.size(), before);
}

TEST(KsUvcBridge, ErrnoBecomesAWin32ErrorAndNeverSuccess)
{
    // The expected codes are plain numbers, so the test does not lean on the constants it is
    // checking. The last entry matters most: a failure that left errno at 0 must still give an
    // error, the same 31 as EIO and EPIPE.
    const std::pair<int, DWORD> table[] = {
        {ENOENT, 50},   {ENOTTY, 50},  {EOPNOTSUPP, 50}, {EINVAL, 87},    {ENODEV, 1167}, {EBUSY, 170},
        {EACCES, 5},    {EPERM, 5},    {ENOMEM, 8},      {ENOBUFS, 122},  {ETIMEDOUT, 1460},
        {EIO, 31},      {EPIPE, 31},   {0, 31},
    };
    for (const auto& [error, win32] : table)
        EXPECT_EQ(media::ks::win32ErrorFromErrno(error), win32) << "errno " << error;
}

} // namespace
