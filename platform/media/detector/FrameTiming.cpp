/*
 * Converts between stream times and frame numbers, tolerating rounded lengths one way and using an
 * exact rate fraction the other.
 */
#include "FrameTiming.h"

#include "platform/ui/PixelMath.h"

#include <gst/gst.h>

#include <cmath>

namespace media {

int frameCountOf(double lengthSeconds, double rate)
{
    // Written this way, the test also catches NaN.
    if (!(rate > 0))
        return 0;
    const double frames = lengthSeconds * rate;
    const double nearest = std::round(frames);
    // At 30 fps, 0.9999999 s counts as 30 frames, but 0.99 s (29.7 frames) as 29.
    if (std::fabs(lengthSeconds - nearest / rate) <= 1e-6)
        return ui::saturatingInt(nearest);
    return ui::saturatingInt(frames);
}

std::uint64_t frameStartTime(unsigned n, int rateNumerator, int rateDenominator)
{
    if (rateNumerator <= 0 || rateDenominator <= 0)
        return 0;
    // Rounds down: frame 1 at 30000/1001 starts at 33366666 ns.
    return gst_util_uint64_scale(n, GST_SECOND * static_cast<std::uint64_t>(rateDenominator),
                                 static_cast<std::uint64_t>(rateNumerator));
}

} // namespace media
