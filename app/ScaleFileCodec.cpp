/*
 * Turns the bytes of a scale file into lines and lines back into bytes. Reading settles one
 * encoding for the whole file, decodes everything to Unicode, and only then looks for line ends,
 * so a byte of a UTF-16 unit cannot pass for a line break. Writing knows a single format, so a
 * file read in another encoding changes to that one when it is saved. Failures of the file itself
 * leave as ui::Exception; bytes that fit no encoding raise no error here.
 */
#include "app/ScaleFileCodec.h"

#include "platform/ui/Exception.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

namespace scales {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five bytes it leaves undefined
// keep their C1 code points, as the system's own conversion gives them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes)
{
    // One byte gives exactly one UTF-16 unit, so the length is final and the loop below fills the
    // whole uninitialized string.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would miss the range test. Byte 0x80
        // takes entry 0, the euro sign 0x20AC; 0xE9 lies above the table and keeps its value.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QString decodeText(const QByteArray& bytes)
{
    const auto starts = [&](std::initializer_list<unsigned char> mark) {
        // Tested first, so that the comparison does not index past the end of a file shorter than
        // the mark.
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (const unsigned char b : mark)
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        return true;
    };
    // The mark is taken off here; a second one right after it is the text's own character (a
    // name may begin with it) and stays, so that what the program writes reads back the same.
    const auto decode = [&](QStringConverter::Encoding encoding, qsizetype markSize) -> QString {
        return QStringDecoder(encoding, QStringConverter::Flag::ConvertInitialBom)(bytes.sliced(markSize));
    };
    if (starts({0xFF, 0xFE}))
        return decode(QStringConverter::Utf16LE, 2);
    if (starts({0xFE, 0xFF}))
        return decode(QStringConverter::Utf16BE, 2);
    if (starts({0xEF, 0xBB, 0xBF}))
        return decode(QStringConverter::Utf8, 3);
    // Stateless makes a sequence cut off at the end an error instead of a remainder held for a
    // next call. A text ending in the lone byte 0xE9 therefore goes on to the Windows-1252 branch.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

} // namespace

QStringList decodeScaleLines(const QByteArray& bytes)
{
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break: "a\r\n\r\nb" gives "a", an empty line and "b". Without the
        // skip, the LF would add an empty line and shift the lines after it.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QByteArray encodeScaleLines(const QStringList& lines)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString& line : lines) {
        for (const QChar c : line + QStringLiteral("\r\n")) {
            const char16_t unit = c.unicode();
            // Low byte first, whatever the byte order of the machine, to match the FF FE mark: the
            // digit 0 (0x0030) becomes 30 00.
            bytes.append(char(unit & 0xFF));
            bytes.append(char(unit >> 8));
        }
    }
    return bytes;
}

QStringList readScaleFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ui::Exception(QStringLiteral("Cannot open the scale file \"%1\": %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when it fails midway, so the error is checked before a
    // partial file can be decoded as a shorter one.
    if (file.error() != QFileDevice::NoError)
        throw ui::Exception(QStringLiteral("Cannot read the scale file \"%1\": %2").arg(path, file.errorString()));
    return decodeScaleLines(bytes);
}

void writeScaleFile(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    const QByteArray bytes = encodeScaleLines(lines);
    // The order matters: commit puts the new content in place of the old file, and is reached only
    // after a complete write. On an earlier failure the temporary file is discarded with the
    // object.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ui::Exception(QStringLiteral("Cannot write the scale file \"%1\": %2").arg(path, file.errorString()));
}

} // namespace scales
