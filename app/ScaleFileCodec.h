// The text of the scale-data files: one value per line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace scales {

// The lines of a scale file's bytes. A byte-order mark decides the encoding (UTF-16 in either
// byte order, UTF-8); without one the bytes are UTF-8 when they are valid UTF-8 and
// Windows-1252 otherwise, as files saved by hand in an older editor are. Lines end with
// CR LF, LF or CR; a line break at the very end opens no further line.
QStringList decodeScaleLines(const QByteArray& bytes);

// The bytes the program writes: UTF-16 little-endian with a byte-order mark, every line
// ended by CR LF.
QByteArray encodeScaleLines(const QStringList& lines);

// Reads a whole file; throws ui::Exception naming the file when it cannot be read.
QStringList readScaleFile(const QString& path);

// Writes the file whole or not at all: the old file stays as it was when anything fails.
// Throws ui::Exception naming the file and the reason.
void writeScaleFile(const QString& path, const QStringList& lines);

} // namespace scales
