/*
 * Converts between QImage and Windows bitmap bytes in two forms: whole files, and packed bitmaps
 * in memory that start at the info header. Reading a file goes strictly forward through header,
 * masks and palette, and checks the claimed sizes against the real file size before the image is
 * allocated. Writing goes through encode, which shares the header and row helpers with the packed
 * writers. The packed readers both depend on packedDibDimensions as their gate. File errors are
 * thrown, while packed decoding reports failure through its result.
 */
#include "platform/ui/BmpFile.h"

#include "platform/ui/Exception.h"
#include "platform/ui/PixelMath.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ui::bmp {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
// Far beyond any camera or scanner picture; a header claiming more is taken as damage.
constexpr std::int64_t MaxDimension = 65535;
constexpr std::int64_t MaxPixelBytes = std::int64_t(1) << 30;

[[noreturn]] void fail(const QString& fileName, const QString& reason)
{
    throw ui::Exception(QStringLiteral("\"%1\" is not a valid bitmap: %2").arg(fileName, reason));
}

std::uint16_t u16(const char* p) { return qFromLittleEndian<quint16>(p); }
std::uint32_t u32(const char* p) { return qFromLittleEndian<quint32>(p); }
std::int32_t s32(const char* p) { return qFromLittleEndian<qint32>(p); }

// Rounds a row up to whole 32-bit words. Width 5 at 24 bits is 120 bits; (120 + 31) / 32 gives 4
// words, so 16 bytes, of which 15 hold pixels.
std::int64_t rowBytes(std::int64_t width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// The 40-byte info header of a bitmap whose rows lie bottom-up after it.
void putInfoHeader(char* h, int width, int height, int bitsPerPixel, std::int64_t pixelBytes, int colours)
{
    // Fields not set below, such as the resolution, stay zero whatever the buffer held before.
    std::memset(h, 0, InfoHeaderSize);
    qToLittleEndian<quint32>(InfoHeaderSize, h);
    qToLittleEndian<qint32>(width, h + 4);
    qToLittleEndian<qint32>(height, h + 8);  // positive: bottom-up
    qToLittleEndian<quint16>(1, h + 12);
    qToLittleEndian<quint16>(static_cast<quint16>(bitsPerPixel), h + 14);
    qToLittleEndian<quint32>(BI_RGB, h + 16);
    qToLittleEndian<quint32>(static_cast<quint32>(pixelBytes), h + 20);
    qToLittleEndian<quint32>(static_cast<quint32>(colours), h + 32);
}

// The image's rows, bottom-up from `rows`, each padded with zeros to `stride` bytes.
void putRowsBottomUp(char* rows, const QImage& image, std::int64_t stride)
{
    // Only the bytes that carry pixels are copied. What QImage keeps in its own row padding is
    // unspecified, so the padding is written as zeros and equal pictures give equal bytes.
    const std::int64_t used = (static_cast<std::int64_t>(image.width()) * image.depth() + 7) / 8;
    for (int y = 0; y < image.height(); ++y) {
        // With height 3, image row 0 goes to rows + 2 * stride and row 2 goes to the start.
        char* row = rows + (image.height() - 1 - y) * stride;
        std::memcpy(row, image.constScanLine(y), static_cast<std::size_t>(used));
        std::memset(row + used, 0, static_cast<std::size_t>(stride - used));
    }
}

// Holds references to the caller's file and name, so it must not outlive them. Each read moves the
// file position, which is why the parts have to be asked for in file order.
struct Reader {
    QFile& file;
    const QString& name;

    QByteArray readExactly(qint64 size, const char* what)
    {
        QByteArray bytes = file.read(size);
        // A short read and a read error both end here, so callers can index the result up to size
        // without checking again.
        if (bytes.size() != size)
            fail(name, QStringLiteral("the file ends inside the %1").arg(QLatin1String(what)));
        return bytes;
    }
};

} // namespace

QImage read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ui::Exception(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    const qint64 fileSize = file.size();
    Reader in{file, fileName};

    const QByteArray fileHeader = in.readExactly(FileHeaderSize, "file header");
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        fail(fileName, QStringLiteral("no bitmap signature"));
    // Widened to 64 bits so that adding the pixel size to it further down cannot wrap around.
    const std::int64_t pixelOffset = u32(fileHeader.constData() + 10);

    const std::uint32_t headerSize = u32(in.readExactly(4, "bitmap header").constData());
    // The later header versions start like the classic one; their extra fields matter not here.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        fail(fileName, QStringLiteral("unsupported header of %1 bytes").arg(headerSize));
    // Four zero bytes stand where the size field was already consumed, so the offsets below count
    // from the start of the header, as in putInfoHeader.
    const QByteArray header = QByteArray(4, '\0') + in.readExactly(headerSize - 4, "bitmap header");
    const char* h = header.constData();
    const std::int64_t width = s32(h + 4);
    const std::int64_t signedHeight = s32(h + 8);
    const int planes = u16(h + 12);
    const int bitsPerPixel = u16(h + 14);
    const std::uint32_t compression = u32(h + 16);
    const std::uint32_t colorsUsed = u32(h + 32);

    if (planes != 1)
        fail(fileName, QStringLiteral("%1 colour planes").arg(planes));
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        fail(fileName, QStringLiteral("unsupported %1 bits per pixel").arg(bitsPerPixel));
    const bool topDown = signedHeight < 0;
    // Negating in 64 bits matters: a stored height of -2147483648 has no positive counterpart in
    // 32 bits. Here it becomes 2147483648 and is refused by the limit below.
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension)
        fail(fileName, QStringLiteral("impossible size %1 x %2").arg(width).arg(signedHeight));

    // The first byte at which a palette or pixels may start, 14 + 40 = 54 with the classic header.
    std::int64_t afterHeader = FileHeaderSize + headerSize;
    if (compression == BI_BITFIELDS && bitsPerPixel == 32) {
        // Only the masks of the plain layout are accepted: they make it the same as BI_RGB.
        const QByteArray masks = headerSize >= 52 ? header.mid(40, 12) : in.readExactly(12, "colour masks");
        // After a 40-byte header the masks are 12 bytes of their own, moving the limit from 54 to
        // 66. Longer headers hold them at offset 40 and have counted them already.
        if (headerSize < 52)
            afterHeader += 12;
        const char* m = masks.constData();
        if (u32(m) != 0x00FF0000 || u32(m + 4) != 0x0000FF00 || u32(m + 8) != 0x000000FF)
            fail(fileName, QStringLiteral("unsupported colour masks"));
    } else if (compression != BI_RGB) {
        fail(fileName, QStringLiteral("unsupported compression %1").arg(compression));
    }
    // The lower bound also keeps the palette room computed below from going negative.
    if (pixelOffset < afterHeader || pixelOffset > fileSize)
        fail(fileName, QStringLiteral("pixel data offset %1 out of place").arg(pixelOffset));

    const std::int64_t stride = rowBytes(width, bitsPerPixel);
    const std::int64_t pixelBytes = stride * height;
    // Both sides are at most 65535 here, so the 64-bit product cannot have overflowed before this
    // comparison.
    if (pixelBytes > MaxPixelBytes)
        fail(fileName, QStringLiteral("too large (%1 x %2)").arg(width).arg(height));
    if (pixelOffset + pixelBytes > fileSize)
        fail(fileName, QStringLiteral("the pixel data is truncated"));

    QList<QRgb> palette;
    if (bitsPerPixel == 8) {
        // Whole 4-byte entries that fit before the pixels: with pixels at 1078 and the header
        // ending at 54, 1024 / 4 = 256.
        const std::int64_t room = (pixelOffset - afterHeader) / 4;
        // A stated count of zero means the full 256, cut to what fits: pixels at 118 leave room
        // for 16. An explicit count is not cut, and fails below if it does not fit.
        const std::int64_t count = colorsUsed == 0 ? std::min<std::int64_t>(256, room) : colorsUsed;
        if (count < 1 || count > 256)
            fail(fileName, QStringLiteral("a palette of %1 colours").arg(count));
        if (count > room)
            fail(fileName, QStringLiteral("the palette overlaps the pixel data"));
        const QByteArray entries = in.readExactly(count * 4, "palette");
        for (std::int64_t i = 0; i < count; ++i) {
            // Entries are stored blue, green, red and an ignored fourth byte. Reading them as
            // unsigned keeps values above 127 from turning negative.
            const auto* e = reinterpret_cast<const uchar*>(entries.constData() + i * 4);
            palette.append(qRgb(e[2], e[1], e[0]));
        }
    }

    // Format_BGR888 has the byte order of a 24-bit file row, so no channel has to be swapped.
    const QImage::Format format = bitsPerPixel == 8    ? QImage::Format_Indexed8
                                  : bitsPerPixel == 24 ? QImage::Format_BGR888
                                                       : QImage::Format_RGB32;
    QImage image(static_cast<int>(width), static_cast<int>(height), format);
    if (image.isNull())
        throw ui::Exception(QStringLiteral("Not enough memory to load \"%1\"").arg(fileName));
    if (bitsPerPixel == 8)
        image.setColorTable(palette);

    // The pixels need not follow the palette directly, so any gap is skipped by going to the
    // stated offset.
    if (!file.seek(pixelOffset))
        fail(fileName, QStringLiteral("the pixel data cannot be reached"));
    // QImage pads its rows to 4 bytes as the file does, so a row is read straight into place;
    // the copy through a row buffer only guards against a Qt that pads otherwise.
    const bool rowsMatch = image.bytesPerLine() == stride;
    QByteArray rowBuffer(rowsMatch ? 0 : stride, '\0');
    const std::int64_t used = (width * bitsPerPixel) / 8;
    for (std::int64_t row = 0; row < height; ++row) {
        // File row 0 of a bottom-up picture of height 3 lands in image row 2; top-down rows keep
        // their number.
        const int y = static_cast<int>(topDown ? row : height - 1 - row);
        char* into = rowsMatch ? reinterpret_cast<char*>(image.scanLine(y)) : rowBuffer.data();
        if (file.read(into, stride) != stride)
            fail(fileName, QStringLiteral("the pixel data is truncated"));
        if (!rowsMatch)
            std::memcpy(image.scanLine(y), rowBuffer.constData(), used);
    }

    // A full palette of 256 covers every possible byte, so only shorter ones need the scan. It
    // ensures that each index in the returned image has a colour.
    if (bitsPerPixel == 8 && palette.size() < 256) {
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (line[x] >= palette.size())
                    fail(fileName, QStringLiteral("colour index %1 past the palette of %2 colours at (%3, %4)")
                                       .arg(line[x]).arg(palette.size()).arg(x).arg(y));
        }
    }
    if (bitsPerPixel == 32) {
        // The fourth byte is unused in these files; Qt's 32-bit RGB wants it 0xFF.
        for (int y = 0; y < image.height(); ++y) {
            // On a little-endian machine the fourth byte of a pixel is its alpha; for x = 2 that
            // is line[11].
            uchar* line = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                line[x * 4 + 3] = 0xFF;
        }
    }
    return image;
}

QByteArray encode(const QImage& source)
{
    // The copy shares its pixels with source, and they are only read here. The three formats kept
    // as they are match those read returns, so its pictures keep their depth; other formats lose
    // any alpha in the conversion.
    QImage image = source;
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_BGR888
        && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_BGR888);

    const int bitsPerPixel = image.depth();
    QList<QRgb> palette;
    if (bitsPerPixel == 8) {
        palette = image.colorTable();
        // Indices past the table would make a file no reader accepts: give them black.
        int highest = 0;
        // The table must reach the highest index in use: 10 colours with a highest index of 12 get
        // 3 black entries, making 13. Since highest starts at 0, there is at least one entry,
        // which read requires.
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            highest = std::max<int>(highest, *std::max_element(line, line + image.width()));
        }
        while (palette.size() <= highest)
            palette.append(qRgb(0, 0, 0));
    }

    const std::int64_t stride = rowBytes(image.width(), bitsPerPixel);
    const std::int64_t pixelOffset = FileHeaderSize + InfoHeaderSize + palette.size() * 4;
    const std::int64_t fileSize = pixelOffset + stride * image.height();

    // The zero fill also supplies the reserved header fields and the fourth byte of each palette
    // entry, which are not written below.
    QByteArray bytes(fileSize, '\0');
    char* p = bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(fileSize), p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(pixelOffset), p + 10);
    char* h = p + FileHeaderSize;
    putInfoHeader(h, image.width(), image.height(), bitsPerPixel, stride * image.height(),
                  static_cast<int>(palette.size()));
    char* entry = h + InfoHeaderSize;
    for (QRgb c : palette) {
        entry[0] = static_cast<char>(qBlue(c));
        entry[1] = static_cast<char>(qGreen(c));
        entry[2] = static_cast<char>(qRed(c));
        entry += 4;
    }
    putRowsBottomUp(p + pixelOffset, image, stride);
    return bytes;
}

std::int64_t packedDibSize(std::int64_t width, std::int64_t height)
{
    return InfoHeaderSize + ui::rowStride24(width) * height;
}

// The length of out is not passed, so the caller must provide packedDibSize bytes for this image's
// width and height.
void encodePackedDib(const QImage& image, std::uint8_t* out)
{
    const QImage picture =
        image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
    char* h = reinterpret_cast<char*>(out);
    const std::int64_t stride = ui::rowStride24(picture.width());
    putInfoHeader(h, picture.width(), picture.height(), 24, stride * picture.height(), 0);
    putRowsBottomUp(h + InfoHeaderSize, picture, stride);
}

std::uint8_t* preparePackedDib(std::uint8_t* out, int width, int height)
{
    const std::int64_t stride = ui::rowStride24(width);
    const std::int64_t used = static_cast<std::int64_t>(width) * 3;
    putInfoHeader(reinterpret_cast<char*>(out), width, height, 24, stride * height, 0);
    std::uint8_t* rows = out + InfoHeaderSize;
    // Padding is cleared here because the caller is expected to write only the width * 3 pixel
    // bytes of each row.
    if (stride > used)
        for (int y = 0; y < height; ++y)
            std::memset(rows + y * stride + used, 0, static_cast<std::size_t>(stride - used));
    // The top row is last in memory, so the caller steps back by stride for each next row. Height
    // must be at least 1, or the result would lie before the rows.
    return rows + static_cast<std::int64_t>(height - 1) * stride;
}

QSize packedDibDimensions(const std::uint8_t* data, std::size_t size)
{
    // The length comes first because the fields read below lie inside the 40 bytes.
    if (!data || size < InfoHeaderSize)
        return QSize();
    const char* h = reinterpret_cast<const char*>(data);
    const std::int64_t width = s32(h + 4);
    const std::int64_t signedHeight = s32(h + 8);
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (u32(h) != InfoHeaderSize || u16(h + 12) != 1 || u16(h + 14) != 24 || u32(h + 16) != BI_RGB)
        return QSize();
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension)
        return QSize();
    // The checks above keep the sum positive and far from overflow, so the unsigned comparison
    // holds. Extra bytes after the rows are accepted.
    if (static_cast<std::uint64_t>(InfoHeaderSize + ui::rowStride24(width) * height) > size)
        return QSize();
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

bool decodePackedDibInto(const std::uint8_t* data, std::size_t size, QImage& target)
{
    const QSize dimensions = packedDibDimensions(data, size);
    if (dimensions.isEmpty())
        return false;
    if (target.size() != dimensions || target.format() != QImage::Format_BGR888) {
        // Built apart from target, so a failed allocation leaves the caller's picture as it was.
        QImage fresh(dimensions, QImage::Format_BGR888);
        if (fresh.isNull())
            return false;
        target = std::move(fresh);
    }
    const bool topDown = s32(reinterpret_cast<const char*>(data) + 8) < 0;
    const int height = dimensions.height();
    const std::int64_t stride = ui::rowStride24(dimensions.width());
    const auto used = static_cast<std::size_t>(dimensions.width()) * 3;
    const std::uint8_t* rows = data + InfoHeaderSize;
    // Rows are copied one by one because their order may be reversed and the image's row length
    // need not equal stride. If target shares its pixels with another QImage, scanLine first gives
    // it its own copy.
    for (int row = 0; row < height; ++row)
        std::memcpy(target.scanLine(topDown ? row : height - 1 - row), rows + stride * row, used);
    return true;
}

QImage decodePackedDib(const std::uint8_t* data, std::size_t size)
{
    // Stays null when decoding fails, which is how the caller learns of it.
    QImage image;
    decodePackedDibInto(data, size, image);
    return image;
}

void write(const QImage& image, const QString& fileName)
{
    if (image.isNull())
        throw ui::Exception(QStringLiteral("Cannot save an empty bitmap as \"%1\"").arg(fileName));
    const QByteArray bytes = encode(image);
    QSaveFile file(fileName);
    // The order matters: QSaveFile collects the bytes in a temporary file and only commit replaces
    // the target. A failed open or short write skips commit, so an existing file keeps its
    // content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ui::Exception(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, file.errorString()));
}

} // namespace ui::bmp
