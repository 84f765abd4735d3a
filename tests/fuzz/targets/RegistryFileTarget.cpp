// The registry file the camera driver's setup leaves, and what the camera pages read from it.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/com/Registry.h"
#include "platform/media/controls/VendorPages.h"

#include <QRegularExpression>

#include <cstdlib>
#include <vector>

namespace {

// Every way of reading one value agrees on its type and size.
void checkValue(HKEY key, const QString& name)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Passing no data buffer asks for the type and size alone. A value that the key does not hold
    // ends the check here, as most names are tried on keys that lack them.
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return;
    FUZZ_CHECK(type == REG_SZ || type == REG_DWORD || type == REG_BINARY);
    if (type == REG_DWORD)
        FUZZ_CHECK(size == 4);
    // The extra byte keeps its 0xAB only if the read stays within the reported size. It also keeps
    // the buffer non-empty for a value of size 0.
    std::vector<BYTE> data(size + 1, 0xAB);
    DWORD fullSize = size;
    DWORD fullType = REG_NONE;
    FUZZ_CHECK(RegQueryValueEx(key, name, nullptr, &fullType, data.data(), &fullSize) == ERROR_SUCCESS);
    FUZZ_CHECK(fullType == type && fullSize == size && data[size] == 0xAB);
    // String data ends in a two-byte zero, so even an empty string reports 2 bytes, and an odd
    // size is an error.
    if (type == REG_SZ)
        FUZZ_CHECK(size >= 2 && size % 2 == 0 && data[size - 1] == 0 && data[size - 2] == 0);
    // A buffer one byte short must be refused and still report the full size. An empty value is
    // left out because size - 1 would wrap round to the largest DWORD.
    if (size > 0) {
        DWORD shortSize = size - 1;
        FUZZ_CHECK(RegQueryValueEx(key, name, nullptr, &fullType, data.data(), &shortSize) == ERROR_MORE_DATA);
        FUZZ_CHECK(shortSize == size);
    }
}

} // namespace

KVALA_FUZZ_TARGET(registry_file)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Set before the first key is opened, so that the lookups below read this input.
    setenv("KVALA_REGISTRY", qPrintable(fuzz::writeScratchFile(data, size)), 1);

    // The keys and values the program reads, and those the input names.
    QStringList keys{QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Kvala\\CameraPages\\vid_04fc&pid_3058"),
                     QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvane ZRC9142\\CONTROL"),
                     QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{14B6AB23-5420-11D5-BEBF-00606733A9BE}\\InprocServer32")};
    keys += fuzz::bracketedNames(bytes);
    QStringList values{QString(), QStringLiteral("Handlers"), QStringLiteral("Pages"), QStringLiteral("Flip"),
                       QStringLiteral("PacketSizeMax")};
    // Quoted text lands at the odd indices: "Flip"="1" splits into an empty string, Flip, =, 1 and
    // an empty string, so Flip and 1 are both tried as names. With five names fixed, the input
    // adds at most eleven.
    const QStringList quoted = QString::fromUtf8(bytes).split(u'"');
    for (qsizetype i = 1; i < quoted.size() && values.size() < 16; i += 2)
        values.append(quoted[i]);

    for (const QString& path : keys) {
        // Without a backslash the whole path is the root name and the subkey is empty. Roots other
        // than HKEY_CLASSES_ROOT, unknown ones included, are looked up under HKEY_LOCAL_MACHINE.
        const qsizetype slash = path.indexOf(u'\\');
        const QString rootName = path.left(slash < 0 ? path.size() : slash);
        const HKEY root = rootName.compare(QStringLiteral("HKEY_CLASSES_ROOT"), Qt::CaseInsensitive) == 0
                              ? HKEY_CLASSES_ROOT
                              : HKEY_LOCAL_MACHINE;
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, slash < 0 ? QString() : path.mid(slash + 1), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            // A failed open must not leave a handle behind, since nothing would close it.
            FUZZ_CHECK(key == nullptr);
            continue;
        }
        for (const QString& value : values)
            checkValue(key, value);
        FUZZ_CHECK(RegCloseKey(key) == ERROR_SUCCESS);

        // A camera model's classes: each one a class identifier that spells itself back.
        static const QRegularExpression model(QStringLiteral("vid_[0-9a-f]{4}&pid_[0-9a-f]{4}"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (const auto match = model.match(path); match.hasMatch()) {
            const media::VendorClasses classes =
                media::vendorClassesFor(QStringLiteral("\\\\?\\usb#%1&mi_00#fuzz#{0}").arg(match.captured()));
            for (const QList<CLSID>& list : {classes.handlers, classes.pages})
                for (const CLSID& clsid : list)
                    FUZZ_CHECK(GUID::fromString(clsid.toString()) == clsid);
        }
    }
}
