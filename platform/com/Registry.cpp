#include "Registry.h"

#include <QCoreApplication>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace {

struct RegistryValue {
    DWORD type = REG_NONE;
    QByteArray data;
};

// One registry file as read. Key paths and value names are kept case-folded, so lookups
// ignore case; a path starts with the root's name ("hkey_local_machine\\software\\...").
struct RegistryData {
    QHash<QString, QHash<QString, RegistryValue>> keys;
};

const QString classesRootName = QStringLiteral("HKEY_CLASSES_ROOT");
const QString localMachineName = QStringLiteral("HKEY_LOCAL_MACHINE");

std::optional<QString> predefinedRootName(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT)
        return classesRootName.toCaseFolded();
    if (key == HKEY_LOCAL_MACHINE)
        return localMachineName.toCaseFolded();
    return std::nullopt;
}

// "A\\\\B\\" -> "a\\b": empty parts are dropped, case folded.
QString normalizedPath(const QString& path)
{
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\').toCaseFolded();
}

QString joinedPath(const QString& base, const QString& subKey)
{
    const QString tail = normalizedPath(subKey);
    return tail.isEmpty() ? base : base + u'\\' + tail;
}

// Reads a quoted string at `pos` (which holds the opening quote), undoing the \\ and \"
// escapes; moves `pos` past the closing quote.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\') {
            if (++pos >= line.size())
                return std::nullopt;
            const QChar escaped = line[pos];
            if (escaped != u'\\' && escaped != u'"')
                return std::nullopt;
            text += escaped;
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

QByteArray utf16WithTerminator(const QString& text)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

std::optional<RegistryValue> parseData(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u'"')) {
        const QString line = text.toString();
        qsizetype pos = 0;
        const auto string = readQuoted(line, pos);
        if (!string || !QStringView(line).mid(pos).trimmed().isEmpty())
            return std::nullopt;
        return RegistryValue{REG_SZ, utf16WithTerminator(*string)};
    }
    if (text.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = text.mid(6);
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8 || digits.startsWith(u'+') || digits.startsWith(u'-'))
            return std::nullopt;
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(value >> (8 * i));
        return RegistryValue{REG_DWORD, bytes};
    }
    if (text.startsWith(u"hex:", Qt::CaseInsensitive)) {
        QByteArray bytes;
        const QStringView list = text.mid(4).trimmed();
        if (list.isEmpty())
            return RegistryValue{REG_BINARY, bytes};
        for (const QStringView part : list.split(u',')) {
            const QStringView digits = part.trimmed();
            bool ok = false;
            const uint value = digits.toUInt(&ok, 16);
            if (!ok || digits.isEmpty() || digits.size() > 2 || digits.startsWith(u'+'))
                return std::nullopt;
            bytes.append(static_cast<char>(value));
        }
        return RegistryValue{REG_BINARY, bytes};
    }
    return std::nullopt;
}

// `"Name"=data` or `@=data`; the name case-folded, empty for the default value.
bool parseValueLine(const QString& line, QString& name, RegistryValue& value)
{
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        name.clear();
        pos = 1;
    } else {
        const auto quoted = readQuoted(line, pos);
        if (!quoted || quoted->isEmpty())
            return false;
        name = quoted->toCaseFolded();
    }
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != u'=')
        return false;
    const auto data = parseData(QStringView(line).mid(pos + 1));
    if (!data)
        return false;
    value = *data;
    return true;
}

// "[HKEY_LOCAL_MACHINE\Software\X]" -> "hkey_local_machine\\software\\x"; none for a
// root this registry does not have or a line that is no section.
std::optional<QString> parseSection(const QString& line)
{
    if (!line.startsWith(u'[') || !line.endsWith(u']'))
        return std::nullopt;
    const QString path = normalizedPath(line.mid(1, line.size() - 2).trimmed());
    const QString root = path.section(u'\\', 0, 0);
    if (root != classesRootName.toCaseFolded() && root != localMachineName.toCaseFolded())
        return std::nullopt;
    return path;
}

// The file's lines, with the continuation lines of long hex lists (a trailing backslash)
// joined into one. Only hex lists continue, so a broken line of another kind cannot
// swallow the line after it.
QStringList logicalLines(const QString& text)
{
    static const QRegularExpression hexValue(QStringLiteral("=\\s*hex:"), QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    QString pending;
    for (const QStringView raw : QStringView(text).split(u'\n')) {
        QString line = raw.trimmed().toString();
        if (line.endsWith(u'\\') && (pending + line).contains(hexValue)) {
            line.chop(1);
            pending += line;
            continue;
        }
        lines.append(pending + line);
        pending.clear();
    }
    if (!pending.isEmpty())
        lines.append(pending);
    return lines;
}

std::shared_ptr<const RegistryData> readRegistry(const QString& path)
{
    auto data = std::make_shared<RegistryData>();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return data;
    const QByteArray bytes = file.readAll();
    // Exported registry files are UTF-16 with a byte-order mark; hand-written ones UTF-8.
    QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8),
                          QStringConverter::Flag::Stateless);
    const QString text = decode(bytes);

    QHash<QString, RegistryValue>* current = nullptr;
    for (const QString& line : logicalLines(text)) {
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const auto section = parseSection(line);
            current = nullptr;
            if (!section)
                continue;
            // Importing a key creates the keys above it, so they exist here as well.
            QString ancestor = *section;
            while (ancestor.contains(u'\\')) {
                ancestor = ancestor.section(u'\\', 0, -2);
                data->keys[ancestor];
            }
            current = &data->keys[*section];
            continue;
        }
        QString name;
        RegistryValue value;
        if (current && parseValueLine(line, name, value))
            current->insert(name, value);
    }
    return data;
}

} // namespace

// What an opened key holds: the file as read when its root was opened, and its path there.
struct HKEY__ {
    std::shared_ptr<const RegistryData> data;
    QString path;
};

namespace {

// Keys opened and not yet closed, so that a stale or foreign handle is refused instead of
// being read through.
std::mutex openKeysMutex;
std::unordered_set<HKEY> openKeys;

struct ResolvedKey {
    std::shared_ptr<const RegistryData> data;
    QString path;
};

std::optional<ResolvedKey> resolve(HKEY key)
{
    if (const auto root = predefinedRootName(key))
        return ResolvedKey{readRegistry(com::registryFilePath()), *root};
    std::lock_guard lock(openKeysMutex);
    if (!openKeys.contains(key))
        return std::nullopt;
    return ResolvedKey{key->data, key->path};
}

} // namespace

LSTATUS RegOpenKeyEx(HKEY key, const QString& subKey, DWORD, REGSAM access, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    constexpr REGSAM viewFlags = 0x0300; // the 32- and 64-bit views are one here
    if (access & ~(KEY_READ | viewFlags))
        return ERROR_ACCESS_DENIED;
    const auto base = resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    // The roots exist even in an empty registry; every other key needs its section.
    const QString path = joinedPath(base->path, subKey);
    if (path.contains(u'\\') && !base->data->keys.contains(path))
        return ERROR_FILE_NOT_FOUND;
    auto* opened = new HKEY__{base->data, path};
    std::lock_guard lock(openKeysMutex);
    openKeys.insert(opened);
    *result = opened;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY key, const QString& valueName, DWORD* reserved, DWORD* type, BYTE* data,
                        DWORD* dataSize)
{
    if (reserved || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    const auto resolved = resolve(key);
    if (!resolved)
        return ERROR_INVALID_HANDLE;
    const auto values = resolved->data->keys.constFind(resolved->path);
    if (values == resolved->data->keys.constEnd())
        return ERROR_FILE_NOT_FOUND;
    const auto value = values->constFind(valueName.toCaseFolded());
    if (value == values->constEnd())
        return ERROR_FILE_NOT_FOUND;

    if (type)
        *type = value->type;
    const auto needed = static_cast<DWORD>(value->data.size());
    if (data) {
        if (*dataSize < needed) {
            *dataSize = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value->data.constData(), needed);
    }
    if (dataSize)
        *dataSize = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (predefinedRootName(key))
        return ERROR_SUCCESS;
    {
        std::lock_guard lock(openKeysMutex);
        if (openKeys.erase(key) == 0)
            return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

namespace com {

QString registryFilePath()
{
    const QString overridden = qEnvironmentVariable("KVALA_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/registry.reg");
}

} // namespace com
