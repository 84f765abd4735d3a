#include "CameraDescription.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace media::sim {
namespace {

bool parseBool(const QString& value, bool* ok)
{
    const QString v = value.toLower();
    *ok = true;
    if (v == "1" || v == "true" || v == "yes" || v == "on")
        return true;
    if (v == "0" || v == "false" || v == "no" || v == "off")
        return false;
    *ok = false;
    return false;
}

// The sizes of a "formats" line, or why it holds none a camera could deliver.
std::optional<QList<QSize>> parseFormats(const QString& value, QString* why)
{
    static const QRegularExpression size("^(\\d{1,5})x(\\d{1,5})$");
    QList<QSize> formats;
    for (const QString& item : value.split(QRegularExpression("[\\s,;]+"), Qt::SkipEmptyParts)) {
        const auto match = size.match(item.toLower());
        if (!match.hasMatch()) {
            *why = QString("formats: \"%1\" is not a size such as 640x480").arg(item);
            return std::nullopt;
        }
        const QSize format(match.captured(1).toInt(), match.captured(2).toInt());
        // Even sizes only, and within what a USB microscope delivers.
        if (format.width() < 16 || format.height() < 16 || format.width() > 4096 || format.height() > 4096 ||
            format.width() % 2 || format.height() % 2) {
            *why = QString("formats: %1 is not a supported size (even sizes from 16x16 to 4096x4096)").arg(item);
            return std::nullopt;
        }
        if (!formats.contains(format))
            formats.append(format);
    }
    if (formats.isEmpty()) {
        *why = "formats names no size";
        return std::nullopt;
    }
    return formats;
}

std::optional<CameraDescription::PixelFormat> parsePixelFormat(const QString& value)
{
    using PixelFormat = CameraDescription::PixelFormat;
    const QString v = value.toUpper();
    if (v == "BGR")
        return PixelFormat::Bgr;
    if (v == "YUY2")
        return PixelFormat::Yuy2;
    if (v == "I420")
        return PixelFormat::I420;
    if (v == "MJPEG")
        return PixelFormat::Mjpeg;
    return std::nullopt;
}

} // namespace

std::optional<CameraDescription> readCameraDescription(const QString& file, QString* error)
{
    // "file: why", or "file:line: why" for a fault in one line.
    int lineNumber = 0;
    auto fail = [&](const QString& why) -> std::optional<CameraDescription> {
        if (error)
            *error = (lineNumber > 0 ? QString("%1:%2: ").arg(file).arg(lineNumber) : file + ": ") + why;
        return std::nullopt;
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail("cannot be read");
    if (in.size() > 64 * 1024)
        return fail("too large for a camera description");

    CameraDescription description;
    description.file = QFileInfo(file).absoluteFilePath();
    description.serial = QFileInfo(file).completeBaseName();

    for (const QByteArray& raw : in.readAll().split('\n')) {
        ++lineNumber;
        QString line = QString::fromUtf8(raw);
        if (const int hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int eq = line.indexOf('=');
        if (eq <= 0)
            return fail("not a key=value line");
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == "name") {
            description.name = value;
        } else if (key == "serial") {
            description.serial = value;
        } else if (key == "formats") {
            QString why;
            const auto formats = parseFormats(value, &why);
            if (!formats)
                return fail(why);
            description.formats = *formats;
        } else if (key == "pattern") {
            if (value.compare("field", Qt::CaseInsensitive) == 0)
                description.pattern = CameraDescription::Pattern::Field;
            else if (value.compare("card", Qt::CaseInsensitive) == 0)
                description.pattern = CameraDescription::Pattern::Card;
            else
                return fail("pattern must be field or card");
        } else if (key == "pixel_format") {
            const auto format = parsePixelFormat(value);
            if (!format)
                return fail("pixel_format must be BGR, YUY2, I420 or MJPEG");
            description.pixelFormat = *format;
        } else if (key == "interleaved") {
            description.interleaved = parseBool(value, &ok);
        } else if (key == "preview_pin") {
            description.previewPin = parseBool(value, &ok);
        } else if (key == "fail_start") {
            description.failStart = parseBool(value, &ok);
        }
        if (!ok)
            return fail(key + " must be 0 or 1");
    }
    return description;
}

} // namespace media::sim
