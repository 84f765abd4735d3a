/*
 * Packs pictures into one icon file in memory and then saves it in a single step. Each picture is
 * first encoded on its own, as PNG from 256 px width up and as a bitmap below that, because the
 * directory at the front of the file needs every encoded size before any data is placed. The
 * header, the directory and the encoded pictures then follow in the same order, all numbers low
 * byte first.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QSaveFile>

#include <cstdint>

namespace artwork {

namespace {

void put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

QByteArray pngEntry(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// BITMAPINFOHEADER with twice the height (colour rows, then mask rows), 32-bit BGRA rows
// bottom-up, then the 1-bit AND mask (set where the picture is fully transparent), each mask
// row padded to 4 bytes.
QByteArray bitmapEntry(const QImage& source)
{
    // Gives straight, not premultiplied, colour in 32-bit pixels, which the QRgb casts on the scan
    // lines below rely on.
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width();
    const int height = picture.height();
    // Rounds the row up to whole 32-bit groups: 16 px need 4 bytes, 48 px need 8.
    const int maskStride = ((width + 31) / 32) * 4;

    QByteArray out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(width * height * 4 + maskStride * height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
            out.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

} // namespace

bool writeIcoFile(const QString& fileName, const std::vector<QImage>& pictures)
{
    std::vector<QByteArray> entries;
    for (const QImage& picture : pictures)
        entries.push_back(picture.width() >= 256 ? pngEntry(picture) : bitmapEntry(picture));

    QByteArray out;
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, static_cast<std::uint16_t>(entries.size()));
    // Data starts after the 6-byte header and 16 bytes per directory entry, so at 54 for three
    // pictures.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int side = pictures[i].width();
        out.append(static_cast<char>(side >= 256 ? 0 : side));  // 0 stands for 256
        out.append(static_cast<char>(side >= 256 ? 0 : side));
        out.append('\0');  // no palette
        out.append('\0');
        put16(out, 1);     // planes
        put16(out, 32);    // bits per pixel
        put32(out, static_cast<std::uint32_t>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);

    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // reports an earlier failed write.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}

} // namespace artwork
