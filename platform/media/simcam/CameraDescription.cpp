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

std::optional<QList<QSize>> parseFormats(const QString& value)
{
    static const QRegularExpression size("^(\\d{1,5})x(\\d{1,5})$");
    QList<QSize> formats;
    for (const QString& item : value.split(QRegularExpression("[\\s,;]+"), Qt::SkipEmptyParts)) {
        const auto match = size.match(item.toLower());
        if (!match.hasMatch())
            return std::nullopt;
        const QSize format(match.captured(1).toInt(), match.captured(2).toInt());
        // Even sizes only, and within what a USB microscope delivers.
        if (format.width() < 16 || format.height() < 16 || format.width() > 4096 || format.height() > 4096 ||
            format.width() % 2 || format.height() % 2)
            return std::nullopt;
        if (!formats.contains(format))
            formats.append(format);
    }
    if (formats.isEmpty())
        return std::nullopt;
    return formats;
}

} // namespace

std::optional<CameraDescription> readCameraDescription(const QString& file, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<CameraDescription> {
        if (error)
            *error = file + ": " + why;
        return std::nullopt;
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail("cannot be read");
    if (in.size() > 64 * 1024)
        return fail("is too large for a camera description");

    CameraDescription description;
    description.file = QFileInfo(file).absoluteFilePath();
    description.serial = QFileInfo(file).completeBaseName();

    int lineNumber = 0;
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
            return fail(QString("line %1 is not key=value").arg(lineNumber));
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == "name") {
            description.name = value;
        } else if (key == "serial") {
            description.serial = value;
        } else if (key == "formats") {
            const auto formats = parseFormats(value);
            if (!formats)
                return fail("formats must be sizes such as 640x480");
            description.formats = *formats;
        } else if (key == "pattern") {
            if (value.compare("field", Qt::CaseInsensitive) == 0)
                description.pattern = CameraDescription::Pattern::Field;
            else if (value.compare("card", Qt::CaseInsensitive) == 0)
                description.pattern = CameraDescription::Pattern::Card;
            else
                return fail("pattern must be field or card");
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
