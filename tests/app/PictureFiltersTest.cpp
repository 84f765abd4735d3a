// The five filters on small grey pictures, each pixel (v, v, v): exact grey values, the
// thresholds, the saturation of the 3 x 3 filters and their wrap-around at the edges.

#include "app/filters/PictureFilters.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace filters;

QImage greyPicture(int width, int height, const std::vector<int>& greys)
{
    QImage picture(width, height, QImage::Format_BGR888);
    picture.fill(Qt::magenta);  // row padding and anything left unwritten stand out
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.scanLine(y) + 3 * x;
            pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(greys[y * width + x]);
        }
    return picture;
}

// The grey of each pixel; a pixel whose channels differ fails the test.
std::vector<int> greysOf(const QImage& picture)
{
    EXPECT_EQ(picture.format(), QImage::Format_BGR888);
    std::vector<int> greys;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint8_t* pixel = picture.constScanLine(y) + 3 * x;
            EXPECT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << "at " << x << ", " << y;
            greys.push_back(pixel[0]);
        }
    return greys;
}

TEST(PictureFilters, GreyPicturesGiveTheExpectedValues)
{
    const struct {
        const char* what;
        int kind;
        int position;
        int width, height;
        std::vector<int> in, out;
    } cases[] = {
        // Five wide: each row is padded by one byte.
        {"grey level", GrayLevel, 0, 5, 2, {0, 1, 128, 255, 7, 255, 128, 1, 0, 200},
         {0, 0, 127, 254, 6, 254, 127, 0, 0, 199}},
        {"binary at 127", Binary, 127, 4, 1, {128, 129, 0, 255}, {0, 255, 0, 255}},
        {"binary: white is 254", Binary, 253, 1, 1, {255}, {255}},
        {"binary at 254", Binary, 254, 1, 1, {255}, {0}},
        {"binary at 255", Binary, 255, 1, 1, {255}, {0}},
        {"complement at 0", Complement, 0, 3, 1, {0, 200, 255}, {255, 55, 0}},
        {"complement at 255", Complement, 255, 3, 1, {0, 200, 255}, {0, 200, 255}},
        {"complement at 128", Complement, 128, 3, 1, {0, 127, 255}, {127, 0, 128}},
        {"edge, uniform", EdgeDetection, 0, 3, 3, std::vector<int>(9, 77), std::vector<int>(9, 0)},
        {"edge, one white pixel", EdgeDetection, 0, 5, 3,
         {0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}},
        // 8 x 99 less five 99s = 297 next to the black column, and the first column through the wrap.
        {"edge, black last column", EdgeDetection, 0, 4, 3,
         {100, 100, 100, 0, 100, 100, 100, 0, 100, 100, 100, 0},
         {255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0}},
        {"high pass, uniform", HighPass, 0, 5, 2, std::vector<int>(10, 100), std::vector<int>(10, 99)},
        {"high pass, 200 among 100", HighPass, 0, 3, 3, {100, 100, 100, 100, 200, 100, 100, 100, 100},
         {0, 0, 0, 0, 255, 0, 0, 0, 0}},
        {"high pass, 50 among 100", HighPass, 0, 3, 3, {100, 100, 100, 100, 50, 100, 100, 100, 100},
         {149, 149, 149, 149, 0, 149, 149, 149, 149}},
        // A picture one pixel high or wide is its own neighbour above and below, or left and right.
        {"high pass 5 x 1", HighPass, 0, 5, 1, {100, 100, 200, 100, 100}, {99, 0, 255, 0, 99}},
        {"high pass 1 x 5", HighPass, 0, 1, 5, {100, 100, 200, 100, 100}, {99, 0, 255, 0, 99}},
        {"high pass 1 x 1", HighPass, 0, 1, 1, {100}, {99}},
        {"edge 1 x 1", EdgeDetection, 0, 1, 1, {255}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage result = FilteredPicture(c.kind, greyPicture(c.width, c.height, c.in), c.position);
        ASSERT_EQ(result.size(), QSize(c.width, c.height));
        EXPECT_EQ(greysOf(result), c.out);
    }
}

TEST(PictureFilters, ChannelsAreBlueGreenRedInThatOrder)
{
    QImage picture(2, 1, QImage::Format_BGR888);
    std::uint8_t* row = picture.scanLine(0);
    const std::uint8_t pixels[] = {0, 0, 255, 10, 20, 30};  // pure red; blue 10, green 20, red 30
    std::copy(std::begin(pixels), std::end(pixels), row);

    // 0.299 x 255 and 0.587 x 20 + 0.299 x 30 + 0.114 x 10: the red weight on the third byte.
    EXPECT_EQ(greysOf(FilteredPicture(GrayLevel, picture, 0)), (std::vector<int>{76, 21}));
    const QImage negative = FilteredPicture(Complement, picture, 0);
    const std::uint8_t* out = negative.constScanLine(0);
    EXPECT_EQ(std::vector<int>(out, out + 6), (std::vector<int>{255, 255, 0, 245, 235, 225}));
}

TEST(PictureFilters, GreyValueMatchesTheExtendedPrecisionFormulaOnEveryColour)
{
    static_assert(std::numeric_limits<long double>::digits >= 64, "needs a 64-bit mantissa");
    const long double red = 0.299, green = 0.587, blue = 0.114;  // the double constants, widened
    // Every colour once, as the grey-level filter sees it: pixel i has red, green, blue = the
    // three bytes of i.
    QImage colours(4096, 4096, QImage::Format_BGR888);
    for (int y = 0; y < 4096; ++y) {
        std::uint8_t* pixel = colours.scanLine(y);
        for (int x = 0; x < 4096; ++x, pixel += 3) {
            const int i = y * 4096 + x;
            pixel[0] = i & 0xFF;
            pixel[1] = (i >> 8) & 0xFF;
            pixel[2] = i >> 16;
        }
    }
    const QImage grey = FilteredPicture(GrayLevel, colours, 0);
    int mismatches = 0;
    for (int y = 0; y < 4096; ++y) {
        const std::uint8_t* pixel = grey.constScanLine(y);
        for (int x = 0; x < 4096; ++x, pixel += 3) {
            const int i = y * 4096 + x;
            const int r = i >> 16, g = (i >> 8) & 0xFF, b = i & 0xFF;
            const auto expected = static_cast<int>(red * r + green * g + blue * b);
            if ((pixel[0] != expected || GreyValue(r, g, b) != expected) && ++mismatches <= 5)
                ADD_FAILURE() << "r " << r << " g " << g << " b " << b << ": filter " << int(pixel[0]) << ", value "
                              << int(GreyValue(r, g, b)) << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PictureFilters, ARunLeavesTheWorkPictureSharingTheSource)
{
    const QImage source = greyPicture(3, 2, {10, 200, 30, 40, 50, 60});
    for (const int kind : {GrayLevel, Complement, EdgeDetection, Binary, HighPass}) {
        SCOPED_TRACE(kind);
        QImage work = source;
        QImage picture;
        RunFilter(kind, 100, source, work, picture);
        EXPECT_EQ(greysOf(picture), greysOf(FilteredPicture(kind, source, 100)));
        EXPECT_EQ(work.constBits(), source.constBits());  // no deep copy of the unwritten work picture
    }
}

} // namespace
