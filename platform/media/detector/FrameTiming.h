#pragma once

#include <cstdint>

namespace media {

// Whole frames in a stream of the given length and rate, truncated; a length a hair off a
// whole frame count comes from rounding in the container, not from a partial frame, and
// counts as that whole number. 0 for a rate that is not positive.
int frameCountOf(double lengthSeconds, double rate);

// When frame n starts, in whole nanoseconds, from the exact rate numerator / denominator:
// a time in floating seconds can fall a hair before the frame's start and show the frame
// before it. 0 for a rate that is not positive.
std::uint64_t frameStartTime(unsigned n, int rateNumerator, int rateDenominator);

} // namespace media
