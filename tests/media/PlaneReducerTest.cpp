/*
 * Checks plane reduction against a floating-point reference. For a table of sizes, a plane of
 * random bytes goes through both reduce and reducePlainly, whose outputs must agree byte for byte.
 * The first output is then measured against exactSample, and the padding behind its rows is
 * searched for stray writes. A second test pins down which pairs of sizes takes accepts, an answer
 * the first test asserts before it reduces anything.
 */
#include "platform/media/graph/PlaneReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using media::PlaneReducer;

// The two-tap linear filter in floating point, centre on centre: what every reduced sample
// should be, to a level or two of rounding.
double exactSample(const std::vector<uint8_t>& plane, int stride, QSize from, QSize to, int x, int y)
{
    // Pixel centres lie at half positions, hence the 0.5 added and taken off. From 640 to 320,
    // index 0 maps to 0.5 * 2 - 0.5 = 0.5, an equal mix of source samples 0 and 1.
    const auto source = [](int index, int fromSize, int toSize) {
        return std::clamp((index + 0.5) * fromSize / toSize - 0.5, 0.0, fromSize - 1.0);
    };
    const double sx = source(x, from.width(), to.width());
    const double sy = source(y, from.height(), to.height());
    const int left = static_cast<int>(sx);
    const int top = static_cast<int>(sy);
    // The last column has no right neighbour; fx is 0 there, so repeating the sample leaves the
    // blend unchanged.
    const int right = std::min(left + 1, from.width() - 1);
    const int bottom = std::min(top + 1, from.height() - 1);
    const double fx = sx - left;
    const double fy = sy - top;
    const auto at = [&](int col, int row) { return plane[static_cast<std::size_t>(row * stride + col)]; };
    const double upper = at(left, top) * (1 - fx) + at(right, top) * fx;
    const double lower = at(left, bottom) * (1 - fx) + at(right, bottom) * fx;
    return upper * (1 - fy) + lower * fy;
}

TEST(PlaneReducer, EverySampleIsTheLinearBlendAroundItsCentreAndNothingPastTheRowIsWritten)
{
    struct Case {
        QSize from;
        QSize to;
    };
    const Case cases[] = {
        {{640, 480}, {400, 300}}, // the live picture into the default view
        {{320, 480}, {200, 300}}, // its chroma planes
        {{640, 480}, {320, 240}}, // exactly half
        {{640, 480}, {639, 479}}, // a pixel less
        {{101, 51}, {77, 26}},    // odd sizes, a partial last block
        {{17, 3}, {9, 2}},
        {{15, 5}, {8, 5}}, // rows kept, one whole block
        {{9, 9}, {5, 7}},  // less than a block across
    };
    std::mt19937 random(7);
    PlaneReducer reducer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height() << " into " << c.to.width() << "x"
                                        << c.to.height());
        ASSERT_TRUE(PlaneReducer::takes(c.from, c.to));
        // Both strides exceed their widths, by 3 and by 9, so stepping by width instead of stride
        // would give wrong samples.
        const int sourceStride = c.from.width() + 3;
        std::vector<uint8_t> source(static_cast<std::size_t>(sourceStride * c.from.height()));
        for (uint8_t& sample : source)
            sample = static_cast<uint8_t>(random());
        constexpr uint8_t kUntouched = 0xa5;
        const int targetStride = c.to.width() + 9;
        std::vector<uint8_t> fast(static_cast<std::size_t>(targetStride * c.to.height()), kUntouched);
        // Copied before either reduction runs, so both start with the marker and the comparison
        // covers the padding too.
        std::vector<uint8_t> plain = fast;
        reducer.reduce(source.data(), sourceStride, c.from, fast.data(), targetStride, c.to);
        reducer.reducePlainly(source.data(), sourceStride, c.from, plain.data(), targetStride, c.to);
        EXPECT_EQ(fast, plain) << "the processor's horizontal pass must give what the plain one gives";
        int worst = 0;
        for (int y = 0; y < c.to.height(); ++y) {
            for (int x = 0; x < targetStride; ++x) {
                const uint8_t got = fast[static_cast<std::size_t>(y * targetStride + x)];
                if (x >= c.to.width()) {
                    ASSERT_EQ(got, kUntouched) << "written past the row at " << x << "," << y;
                    continue;
                }
                const double want = exactSample(source, sourceStride, c.from, c.to, x, y);
                // Rounded up, so an error of 1.2 levels counts as 2 and one of 2.1 as 3, which
                // fails.
                worst = std::max(worst, static_cast<int>(std::ceil(std::abs(got - want))));
            }
        }
        EXPECT_LE(worst, 2);
    }
}

TEST(PlaneReducer, TakesReductionsByUpToHalfOnly)
{
    // Each side is judged by itself: 320 is just half of 640 and passes, 319 does not, and an
    // unchanged side passes.
    EXPECT_TRUE(PlaneReducer::takes({640, 480}, {320, 240}));
    EXPECT_TRUE(PlaneReducer::takes({640, 480}, {640, 300}));
    EXPECT_FALSE(PlaneReducer::takes({640, 480}, {319, 300})); // beyond half: boxes
    EXPECT_FALSE(PlaneReducer::takes({640, 480}, {400, 239}));
    EXPECT_FALSE(PlaneReducer::takes({640, 480}, {641, 480})); // an enlargement
    EXPECT_FALSE(PlaneReducer::takes({640, 480}, {0, 0}));
}

} // namespace
