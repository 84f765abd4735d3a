// The conversions every pixel position and every 24-bit row go through.

#include "platform/ui/PixelMath.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PixelMath, SaturatingIntTruncatesTowardZeroAndNeverOverflows)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.0, 0},           {2.9, 2},        {-2.9, -2},          {2147483646.5, 2147483646},
        {2.2e10, 2147483647}, {-2.2e10, -2147483647 - 1}, {inf, 2147483647}, {-inf, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::saturatingInt(c.value), c.expected) << c.value;
}

TEST(PixelMath, RowsOf24BitPixelsArePaddedToFourBytes)
{
    EXPECT_EQ(ui::rowStride24(1), 4);
    EXPECT_EQ(ui::rowStride24(4), 12);
    EXPECT_EQ(ui::rowStride24(5), 16);
    EXPECT_EQ(ui::rowStride24(640), 1920);
    // A width a damaged header states must not wrap around.
    EXPECT_EQ(ui::rowStride24(2147483647), 6442450944);
}
