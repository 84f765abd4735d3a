/*
 * Compares device interface paths built from USB identities with the exact strings expected.
 */
#include "platform/media/devices/DevicePath.h"
#include "platform/media/MediaTypes.h"

#include <gtest/gtest.h>

TEST(DevicePath, CarriesLowerCaseIdsInterfaceAndSerialOrPort)
{
    struct Case {
        media::UsbIdentity id;
        QString expected;
    };
    // The first case lowers 04FC and prefers serial SN01 to port 1-2; the second has no serial and
    // uses its port. The third omits the empty interface and turns the serial's # into _, since #
    // separates the path's parts.
    const Case cases[] = {
        {{"04FC", "3058", "00", "SN01", "1-2"},
         "\\\\?\\usb#vid_04fc&pid_3058&mi_00#SN01#{65e8773d-8f56-11d0-a3b9-00a0c9223196}"},
        {{"04fc", "3058", "00", "", "1-2.4"},
         "\\\\?\\usb#vid_04fc&pid_3058&mi_00#1-2.4#{65e8773d-8f56-11d0-a3b9-00a0c9223196}"},
        {{"046d", "0825", "", "A#B", "3-1"},
         "\\\\?\\usb#vid_046d&pid_0825#A_B#{65e8773d-8f56-11d0-a3b9-00a0c9223196}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::deviceInterfacePath(c.id, KSCATEGORY_CAPTURE), c.expected) << c.expected.toStdString();
}
