#include "platform/com/Guid.h"

#include <gtest/gtest.h>

TEST(Guid, RoundTripsThroughTheRegistryForm)
{
    const GUID usb = makeGuid(0xA5DCBF10, 0x6530, 0x11D2, 0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED);
    EXPECT_EQ(usb.toString(), "{A5DCBF10-6530-11D2-901F-00C04FB951ED}");
    EXPECT_EQ(GUID::fromString("a5dcbf10-6530-11d2-901f-00c04fb951ed"), usb);
    EXPECT_EQ(GUID::fromString("{A5DCBF10-6530-11D2-901F-00C04FB951ED}"), usb);
    EXPECT_FALSE(GUID::fromString("{A5DCBF10-6530-11D2-901F}"));
    EXPECT_FALSE(GUID::fromString(""));
}
