/*
 * Turns a device path into the class lists registered for its camera model. The USB ids in the
 * path name a registry key, whose two text values are read and split into class identifiers.
 * Failures yield empty lists, not errors, so callers cannot tell an unknown model from one with
 * nothing registered.
 */
#include "VendorPages.h"

#include "platform/com/Registry.h"

#include <QRegularExpression>

#include <vector>

namespace media {
namespace {

const QString kCameraPagesKey = QStringLiteral("Software\\Kvala\\CameraPages\\");

// A string value of an opened key; empty when it is missing or holds no text.
QString stringValue(HKEY key, const QString& name)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call asks for the size, the second for the bytes. The type is tested both times
    // because the value may change in between.
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return {};
    std::vector<BYTE> data(size);
    if (RegQueryValueEx(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS || type != REG_SZ)
        return {};
    QString text;
    // Bytes pair up low byte first: 41 00 becomes 0x0041, "A". Testing i + 1 < size skips an odd
    // last byte and avoids the wrap of size - 1 at 0.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

// Keeps the order of the entries, and any duplicates.
QList<CLSID> classList(const QString& text)
{
    QList<CLSID> classes;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts))
        if (const auto clsid = GUID::fromString(entry.trimmed()))
            classes.append(*clsid);
    return classes;
}

} // namespace

QString cameraModelKey(const QString& devicePath)
{
    static const QRegularExpression ids(QStringLiteral("vid_([0-9a-f]{4})&pid_([0-9a-f]{4})"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = ids.match(devicePath);
    if (!match.hasMatch())
        return {};
    // "VID_12AB&PID_34CD" in a path gives "vid_12ab&pid_34cd".
    return QStringLiteral("vid_%1&pid_%2").arg(match.captured(1), match.captured(2)).toLower();
}

VendorClasses vendorClassesFor(const QString& devicePath)
{
    const QString model = cameraModelKey(devicePath);
    if (model.isEmpty())
        return {};
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kCameraPagesKey + model, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    VendorClasses classes{classList(stringValue(key, QStringLiteral("Handlers"))),
                          classList(stringValue(key, QStringLiteral("Pages")))};
    RegCloseKey(key);
    return classes;
}

} // namespace media
