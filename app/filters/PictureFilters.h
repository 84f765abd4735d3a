#pragma once

// The five picture filters of the filter bar, apart from any window: grey level, complement,
// edge detection, binary and high pass over 24-bit pictures (rows of blue, green, red bytes,
// Format_BGR888), each computed afresh from the unfiltered picture.

#include <QImage>

#include <cstdint>

namespace filters {

// The filter shown, as the window keeps it in ImageProcessKind; no filter uses 4.
enum Kind : std::uint8_t {
    GrayLevel = 0,
    Complement = 1,
    EdgeDetection = 2,
    Binary = 3,
    HighPass = 5,
    NoFilter = 6,
};

// Y = trunc(0.299 R + 0.587 G + 0.114 B) as the old 80-bit evaluation gave it, exactly: the
// coefficients are those three doubles times 2^56, whose products and sums all fit 64 bits.
// They add up to 2^56 - 3, so a grey (v, v, v) gives v - 1 for v >= 1 (white 254).
constexpr std::uint8_t GreyValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<std::uint8_t>((21545220617340452ULL * red + 42297807700263696ULL * green +
                                      8214565720323785ULL * blue) >> 56);
}

// The filtered picture of `source` (converted to 24-bit first when it is not), a new image;
// `position` is the scroll bar's, used by complement (|255 - position - c| per channel) and
// binary (white where Y > position). Edge detection and high pass take the 3 x 3 block around
// each pixel of the grey picture, neighbours wrapping around the picture's edges (a picture one
// pixel wide or high is its own neighbour). Any other kind gives the source itself.
QImage FilteredPicture(int kind, const QImage& source, int position);

// One run as the window does it, without the repaint: `picture` takes the result, and
// `processWork`, the neighbourhood filters' work picture, holds `processSource` again
// afterwards. The pictures share pixels where nothing is written.
void RunFilter(int kind, int position, const QImage& processSource, QImage& processWork, QImage& picture);

} // namespace filters
