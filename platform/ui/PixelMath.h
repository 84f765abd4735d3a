#pragma once

#include <cmath>
#include <cstdint>

namespace ui {

// Every floating value that becomes a pixel position, a size or any other integer goes
// through here: truncation toward zero, saturated to the int range, NaN giving 0, so no
// input can reach the undefined behaviour of a plain cast.
inline int saturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// The length of one row of 24-bit pixels: the old bitmaps and GStreamer both pad rows to
// 4 bytes. Wide enough that no width a file can state overflows it.
constexpr std::int64_t rowStride24(std::int64_t width) { return (width * 3 + 3) & ~std::int64_t{3}; }

} // namespace ui
