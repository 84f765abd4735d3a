#include "FrameTurn.h"

#include <cstring>

namespace media {
namespace {

constexpr int kPixelBytes = 3;

void mirrorRowPlain(std::uint8_t* to, const std::uint8_t* from, int width, int done)
{
    const std::uint8_t* pixel = from + static_cast<size_t>(width - 1 - done) * kPixelBytes;
    to += static_cast<size_t>(done) * kPixelBytes;
    for (int x = done; x < width; ++x, to += kPixelBytes, pixel -= kPixelBytes) {
        to[0] = pixel[0];
        to[1] = pixel[1];
        to[2] = pixel[2];
    }
}

// GCC's vector shuffle; clang (the fuzz builds) takes the plain loop.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));

// Five pixels at a time with one byte shuffle. The 16-byte load starts a byte before the
// five pixels and the store writes a byte past them, which the next step overwrites; the
// loop stops early enough that neither leaves the row.
__attribute__((target("ssse3"))) void mirrorRowShuffled(std::uint8_t* to, const std::uint8_t* from, int width)
{
    const Bytes16 reverseFive = {13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, 0};
    int x = 0;
    for (; x + 6 <= width; x += 5) {
        Bytes16 five;
        std::memcpy(&five, from + static_cast<size_t>(width - 5 - x) * kPixelBytes - 1, sizeof five);
        const Bytes16 turned = __builtin_shuffle(five, reverseFive);
        std::memcpy(to + static_cast<size_t>(x) * kPixelBytes, &turned, sizeof turned);
    }
    mirrorRowPlain(to, from, width, x);
}

void mirrorRow(std::uint8_t* to, const std::uint8_t* from, int width)
{
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles)
        mirrorRowShuffled(to, from, width);
    else
        mirrorRowPlain(to, from, width, 0);
}
#else
void mirrorRow(std::uint8_t* to, const std::uint8_t* from, int width)
{
    mirrorRowPlain(to, from, width, 0);
}
#endif

} // namespace

void copyTurned(const QImage& source, QImage& target, bool mirrored, bool upsideDown)
{
    const int width = source.width();
    const int height = source.height();
    const size_t rowBytes = static_cast<size_t>(width) * kPixelBytes;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = source.constScanLine(upsideDown ? height - 1 - y : y);
        std::uint8_t* to = target.scanLine(y);
        if (mirrored)
            mirrorRow(to, from, width);
        else
            std::memcpy(to, from, rowBytes);
    }
}

} // namespace media
