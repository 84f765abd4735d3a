#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace ui::bmp {

// Reads a Windows bitmap file: 8-bit with palette, 24-bit and 32-bit, bottom-up or top-down.
// The result is Format_Indexed8, Format_BGR888 or Format_RGB32. Anything else, and every
// damaged or hostile file, raises ui::Exception naming the file; nothing is allocated
// beyond what the file really holds.
QImage read(const QString& fileName);

// The file's bytes of a bitmap: 8-bit (with its palette), 24-bit or 32-bit as the image is,
// other formats as 24-bit; rows bottom-up, padded to 4 bytes.
QByteArray encode(const QImage& image);

// Writes encode(image) whole or not at all; a failure raises ui::Exception naming the file.
void write(const QImage& image, const QString& fileName);

// A 24-bit bitmap held in memory without its file header: the 40-byte info header, then
// the rows bottom-up, padded to 4 bytes. packedDibSize is the bytes it takes;
// encodePackedDib writes that many bytes of `image` (as 24-bit) to `out`.
std::int64_t packedDibSize(std::int64_t width, std::int64_t height);
void encodePackedDib(const QImage& image, std::uint8_t* out);
// For a caller that writes the rows itself: the header of a width x height packed bitmap at
// `out`, each row's padding zeroed; returns where the top row starts. The rows below it lie
// ui::rowStride24(width) bytes apart, each one lower in memory (bottom-up).
std::uint8_t* preparePackedDib(std::uint8_t* out, int width, int height);

// Reads a 24-bit bitmap held in memory without its file header: the 40-byte info header,
// then the rows (bottom-up, or top-down for a negative height) padded to 4 bytes. The
// result is Format_BGR888; a null image when the header is not such a bitmap or the rows
// it states do not fit in `size` bytes.
QImage decodePackedDib(const std::uint8_t* data, std::size_t size);

// The size of the picture such a bitmap holds; an empty size where decodePackedDib would
// give a null image.
QSize packedDibDimensions(const std::uint8_t* data, std::size_t size);

// Decodes into `target`, reusing its pixels when it already is a Format_BGR888 picture of
// that size, so that a caller decoding frame after frame allocates nothing. False, leaving
// `target` alone, where decodePackedDib would give a null image.
bool decodePackedDibInto(const std::uint8_t* data, std::size_t size, QImage& target);

} // namespace ui::bmp
