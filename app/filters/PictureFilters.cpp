/*
 * Computes a filtered copy of a picture and hands it to the caller's display and work images.
 * FilteredPicture brings the source to 24-bit, then picks one of three row loops: complement, grey
 * with an optional threshold, or the neighbourhood sum with a centre weight. The last two get
 * their grey values from one shared table built at compile time. RunFilter wraps this and restores
 * the work picture after a neighbourhood filter.
 */
#include "PictureFilters.h"

#include <algorithm>
#include <array>
#include <vector>

namespace filters {

namespace {

// GreyValue's three products, looked up: three loads cost less than three 64-bit multiplies.
struct GreyTables {
    std::array<std::uint64_t, 256> red{}, green{}, blue{};
    constexpr GreyTables()
    {
        for (int c = 0; c < 256; ++c) {
            red[c] = 21545220617340452ULL * c;
            green[c] = 42297807700263696ULL * c;
            blue[c] = 8214565720323785ULL * c;
        }
    }
    std::uint8_t operator()(const std::uint8_t* bgr) const
    {
        // The bytes lie blue, green, red, so index 2 is red. The weights are scaled by 2^56, and
        // the shift leaves the whole part of the sum.
        return static_cast<std::uint8_t>((red[bgr[2]] + green[bgr[1]] + blue[bgr[0]]) >> 56);
    }
};
constexpr GreyTables greyOf;
// The entries grow with c, so the sum at 255 is the largest; this value is below 2^64, which shows
// that no sum can wrap.
static_assert(greyOf.red[255] + greyOf.green[255] + greyOf.blue[255] == 255 * ((1ULL << 56) - 3));

QImage as24Bit(const QImage& source)
{
    // A picture already in this format is returned as a QImage sharing its pixels, without a copy.
    return source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
}

// |shift - c| on every byte of every row: complement acts on each channel alike.
QImage complementPicture(const QImage& source, int shift)
{
    QImage result(source.size(), QImage::Format_BGR888);
    // Counts pixel bytes and leaves out the padding at a row's end: QImage aligns rows to 4 bytes,
    // so 5 pixels use 15 of 16.
    const int rowBytes = source.width() * 3;
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* in = source.constScanLine(y);
        std::uint8_t* out = result.scanLine(y);
        for (int i = 0; i < rowBytes; ++i) {
            // Both operands lie in 0 to 255, so the absolute value fits a byte. Position 200 gives
            // shift 55, and a channel of 100 becomes 45; position 0 gives the plain negative, 255
            // - c.
            const int v = shift - in[i];
            out[i] = static_cast<std::uint8_t>(v < 0 ? -v : v);
        }
    }
    return result;
}

// Grey level (threshold < 0) or black and white by Y > threshold.
QImage greyPicture(const QImage& source, int threshold)
{
    QImage result(source.size(), QImage::Format_BGR888);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* in = source.constScanLine(y);
        std::uint8_t* out = result.scanLine(y);
        if (threshold < 0) {
            for (int x = 0; x < width; ++x, in += 3, out += 3)
                out[0] = out[1] = out[2] = greyOf(in);
        } else {
            // The comparison is strict and the largest grey is 254, so a threshold of 254 or 255
            // turns the whole picture black.
            for (int x = 0; x < width; ++x, in += 3, out += 3)
                out[0] = out[1] = out[2] = greyOf(in) > threshold ? 255 : 0;
        }
    }
    return result;
}

// centreWeight x Y minus its eight neighbours, clamped to 0..255, into all three channels.
// The eight neighbours are the 3 x 3 block's sum less the centre, and the block's sum is the
// sum of three column sums, so each pixel costs a few additions.
QImage neighbourhoodPicture(const QImage& source, int centreWeight)
{
    const int width = source.width();
    const int height = source.height();
    QImage result(source.size(), QImage::Format_BGR888);
    // The grey plane is filled first because a pixel needs the row below it, and the first row
    // needs the last.
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source.constScanLine(y);
        std::uint8_t* row = grey.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, in += 3)
            row[x] = greyOf(in);
    }
    // The column sums include the centre pixel, so one more weight makes up for subtracting it. On
    // an even grey of 100, centreWeight 8 gives 900 - 900 = 0, and 9 gives 1000 - 900 = 100: the
    // first blackens flat areas, the second keeps them.
    const int weight = centreWeight + 1;
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        // The row above the first is the last one, and the row below the last is the first. In a
        // picture one pixel high all three pointers meet on the same row.
        const std::uint8_t* up = grey.data() + static_cast<std::size_t>(y == 0 ? height - 1 : y - 1) * width;
        const std::uint8_t* mid = grey.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* down = grey.data() + static_cast<std::size_t>(y == height - 1 ? 0 : y + 1) * width;
        for (int x = 0; x < width; ++x)
            columns[x] = up[x] + mid[x] + down[x];
        std::uint8_t* out = result.scanLine(y);
        auto put = [&](int x, int left, int right) {
            const int v = weight * mid[x] - (columns[left] + columns[x] + columns[right]);
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        };
        // The edge columns are done apart so that the loop between them needs no wrap test. At
        // width 1 column 0 counts three times and the last call is skipped; at width 2 the loop is
        // empty and each column has the other on both sides.
        put(0, width - 1, width == 1 ? 0 : 1);
        for (int x = 1; x < width - 1; ++x)
            put(x, x - 1, x + 1);
        if (width > 1)
            put(width - 1, width - 2, 0);
    }
    return result;
}

} // namespace

QImage FilteredPicture(int kind, const QImage& source, int position)
{
    // A null picture comes back as it is, before its format or rows are touched.
    if (source.isNull())
        return source;
    const QImage picture = as24Bit(source);
    switch (kind) {
    case GrayLevel:
        return greyPicture(picture, -1);
    case Binary:
        // The clamp also keeps the mode: greyPicture reads a negative threshold as a request for
        // grey levels.
        return greyPicture(picture, std::clamp(position, 0, 255));
    case Complement:
        return complementPicture(picture, 255 - std::clamp(position, 0, 255));
    case EdgeDetection:
        return neighbourhoodPicture(picture, 8);
    case HighPass:
        return neighbourhoodPicture(picture, 9);
    default:
        return picture;
    }
}

void RunFilter(int kind, int position, const QImage& processSource, QImage& processWork, QImage& picture)
{
    if (kind == EdgeDetection || kind == HighPass) {
        processWork = FilteredPicture(kind, processSource, position);
        // `picture` must take the result before processWork is set back. Both assignments share
        // pixels, and `picture` keeps the filtered ones when processWork lets go of them.
        picture = processWork;
        processWork = processSource;
    } else {
        // The other kinds leave processWork alone. A kind without a filter makes `picture` the
        // source in 24-bit form.
        picture = FilteredPicture(kind, processSource, position);
    }
}

} // namespace filters
