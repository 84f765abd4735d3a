/*
 * Checks that a GUID survives the trip through its text form and through its 16-byte form, and
 * pins the exact shape of both.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

TEST(Guid, RoundTripsThroughTheRegistryForm)
{
    const GUID usb = makeGuid(0xA5DCBF10, 0x6530, 0x11D2, 0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED);
    EXPECT_EQ(usb.toString(), "{A5DCBF10-6530-11D2-901F-00C04FB951ED}");
    EXPECT_EQ(GUID::fromString("a5dcbf10-6530-11d2-901f-00c04fb951ed"), usb);
    EXPECT_EQ(GUID::fromString("{A5DCBF10-6530-11D2-901F-00C04FB951ED}"), usb);
    // Text that is cut short or empty gives a result that tests false.
    EXPECT_FALSE(GUID::fromString("{A5DCBF10-6530-11D2-901F}"));
    EXPECT_FALSE(GUID::fromString(""));
}

TEST(Guid, KeepsTheMemoryLayoutOfTheOldPlatformInItsBytes)
{
    const GUID propertySet = makeGuid(0x14B6AB23, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);
    // The first three fields are stored low byte first, so 0x14B6AB23 becomes 23 AB B6 14, while
    // the last eight bytes keep their written order.
    const std::array<std::uint8_t, 16> bytes{0x23, 0xAB, 0xB6, 0x14, 0x20, 0x54, 0xD5, 0x11,
                                             0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE};
    EXPECT_EQ(propertySet.toBytes(), bytes);
    EXPECT_EQ(GUID::fromBytes(bytes), propertySet);
    EXPECT_EQ(GUID::fromBytes(bytes).toString(), "{14B6AB23-5420-11D5-BEBF-00606733A9BE}");
}
