#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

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

} // namespace ui::bmp
