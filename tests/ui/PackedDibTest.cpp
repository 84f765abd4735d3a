/*
 * Checks the packed form of a 24-bit bitmap: a 40-byte header followed directly by the rows, with
 * no file header in front. packed() encodes a test pattern into a byte vector; the tests then read
 * single header fields, or change some, and decode the result. Refused input has to give a null
 * picture, or false and an untouched target.
 */
#include "platform/ui/BmpFile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include <functional>
#include <vector>

namespace {

// Every byte of every pixel different, so a swapped channel, row or column shows.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    // The largest picture here is 5 x 4, whose last byte is 3 * 40 + 14 + 1 = 135, so nothing
    // wraps. Values start at 1, so no pattern byte can pass for zero padding.
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int i = 0; i < width * 3; ++i)
            line[i] = static_cast<uchar>(y * 40 + i + 1);
    }
    return image;
}

std::vector<std::uint8_t> packed(const QImage& image)
{
    // The buffer starts out non-zero, so padding the encoder forgets to write shows up as 0x5A and
    // not as a lucky zero.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ui::bmp::packedDibSize(image.width(), image.height())),
                                    0x5A);
    ui::bmp::encodePackedDib(image, bytes.data());
    return bytes;
}

std::int32_t at32(const std::vector<std::uint8_t>& b, int at) { return qFromLittleEndian<qint32>(b.data() + at); }

TEST(PackedDib, RoundTripsWithBottomUpRowsAndZeroPadding)
{
    // Widths whose rows need 0, 3, 2 and 1 bytes of padding.
    for (int width : {4, 1, 2, 5}) {
        SCOPED_TRACE(width);
        const QImage image = pattern(width, 3);
        // Rows are rounded up to a multiple of four bytes: width 5 has 15 bytes of pixels and a
        // stride of 16.
        const std::int64_t stride = (width * 3 + 3) / 4 * 4;
        const std::vector<std::uint8_t> bytes = packed(image);
        ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), 40 + stride * 3);
        // Header fields by offset: 0 the header's own size, 4 the width, 8 the height, 14 the bits
        // per pixel. A positive height means that the rows are stored bottom-up.
        EXPECT_EQ(at32(bytes, 0), 40);
        EXPECT_EQ(at32(bytes, 4), width);
        EXPECT_EQ(at32(bytes, 8), 3);
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.data() + 14), 24);
        // The first row stored is the picture's bottom row.
        EXPECT_EQ(bytes[40], image.constScanLine(2)[0]);
        for (int row = 0; row < 3; ++row)
            for (std::int64_t pad = width * 3; pad < stride; ++pad)
                EXPECT_EQ(bytes[static_cast<std::size_t>(40 + row * stride + pad)], 0) << row << "," << pad;

        const QImage decoded = ui::bmp::decodePackedDib(bytes.data(), bytes.size());
        EXPECT_EQ(decoded.format(), QImage::Format_BGR888);
        EXPECT_EQ(decoded, image);
    }
}

TEST(PackedDib, ReadsTopDownRows)
{
    const QImage image = pattern(3, 2);
    std::vector<std::uint8_t> bytes = packed(image);
    // Only the sign of the height changes. The stored rows still begin with the picture's bottom
    // row, which now counts as the top one, so the picture comes out upside down.
    qToLittleEndian<qint32>(-2, bytes.data() + 8);
    EXPECT_EQ(ui::bmp::decodePackedDib(bytes.data(), bytes.size()), image.mirrored(false, true));
}

TEST(PackedDib, DamagedHeadersAndShortBuffersGiveNoPicture)
{
    struct Damage {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    const auto put32 = [](std::vector<std::uint8_t>& b, int at, std::uint32_t v) { qToLittleEndian(v, b.data() + at); };
    const auto put16 = [](std::vector<std::uint8_t>& b, int at, std::uint16_t v) { qToLittleEndian(v, b.data() + at); };
    // The damage is applied to a 5 x 4 bitmap of 40 + 4 * 16 = 104 bytes. "rows-cut" drops just
    // the last padding byte, and even that is refused. 0x80000000 is the height that has no
    // positive counterpart in 32 bits. Offsets 12, 14 and 16 hold the planes, the bits per pixel
    // and the compression.
    const Damage cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header-cut", [](auto& b) { b.resize(39); }},
        {"rows-cut", [](auto& b) { b.pop_back(); }},
        {"other-header", [&](auto& b) { put32(b, 0, 12); }},
        {"zero-width", [&](auto& b) { put32(b, 4, 0); }},
        {"negative-width", [&](auto& b) { put32(b, 4, 0xFFFFFFFF); }},
        {"zero-height", [&](auto& b) { put32(b, 8, 0); }},
        {"most-negative-height", [&](auto& b) { put32(b, 8, 0x80000000); }},
        // Rows far beyond the buffer: refused before anything is allocated or read.
        {"huge", [&](auto& b) { put32(b, 4, 60000); put32(b, 8, 60000); }},
        {"two-planes", [&](auto& b) { put16(b, 12, 2); }},
        {"32-bit", [&](auto& b) { put16(b, 14, 32); }},
        {"compressed", [&](auto& b) { put32(b, 16, 1); }},
    };
    for (const Damage& damage : cases) {
        std::vector<std::uint8_t> bytes = packed(pattern(5, 4));
        damage.apply(bytes);
        EXPECT_TRUE(ui::bmp::decodePackedDib(bytes.data(), bytes.size()).isNull()) << damage.name;
    }
    // The size alone would be enough for a header, so the pointer has to be checked too.
    EXPECT_TRUE(ui::bmp::decodePackedDib(nullptr, 100).isNull());
}

TEST(PackedDib, DecodingIntoAPictureOfTheSameSizeReusesItsPixels)
{
    QImage target(5, 4, QImage::Format_BGR888);
    target.fill(Qt::black);
    // constBits() never detaches, so comparing this address later shows what the decoder did and
    // not what the test caused.
    const uchar* pixels = target.constBits();
    const QImage first = pattern(5, 4);
    const std::vector<std::uint8_t> bytes = packed(first);
    ASSERT_TRUE(ui::bmp::decodePackedDibInto(bytes.data(), bytes.size(), target));
    EXPECT_EQ(target, first);
    EXPECT_EQ(target.constBits(), pixels);

    // Another size or format gets a picture of its own; a damaged bitmap leaves the target.
    QImage other(2, 2, QImage::Format_RGB32);
    ASSERT_TRUE(ui::bmp::decodePackedDibInto(bytes.data(), bytes.size(), other));
    EXPECT_EQ(other, first);
    std::vector<std::uint8_t> damaged = bytes;
    // One byte short of the header, so neither the size nor the pixels can be read.
    damaged.resize(39);
    EXPECT_FALSE(ui::bmp::decodePackedDibInto(damaged.data(), damaged.size(), target));
    EXPECT_EQ(target, first);
    EXPECT_EQ(ui::bmp::packedDibDimensions(bytes.data(), bytes.size()), QSize(5, 4));
    EXPECT_TRUE(ui::bmp::packedDibDimensions(damaged.data(), damaged.size()).isEmpty());
}

} // namespace
