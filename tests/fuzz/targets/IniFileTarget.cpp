// Settings, defaults and language files: every encoding the reader tells apart, any bytes.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/ui/TntIniFile.h"

namespace {

// Every read scans the file's lines from the top, so reading each key of a large file is
// quadratic and a language file would outlast the time an input may take. Keys spread
// over the section take the same paths.
QStringList sampled(const QStringList& keys)
{
    constexpr qsizetype kSample = 24;
    if (keys.size() <= kSample)
        return keys;
    QStringList some;
    for (qsizetype i = 0; i < kSample; ++i)
        some.append(keys[i * (keys.size() - 1) / (kSample - 1)]);
    return some;
}

} // namespace

KVALA_FUZZ_TARGET(ini_file)
{
    const QString path = fuzz::writeScratchFile(data, size);
    const QStringList sections = fuzz::bracketedNames(QByteArray(reinterpret_cast<const char*>(data), size));

    const TTntIniFile ini(path);
    QList<QStringList> keysBefore;
    QList<QStringList> valuesBefore;
    for (const QString& section : sections) {
        const QStringList all = ini.ReadSection(section);
        FUZZ_CHECK(ini.SectionExists(section) == !all.isEmpty());
        if (!all.isEmpty())
            FUZZ_CHECK(ini.ValueExists(section, all.front()) && ini.ValueExists(section, all.back()));
        const QStringList keys = sampled(all);
        QStringList values;
        for (const QString& key : keys) {
            values.append(ini.ReadString(section, key, QStringLiteral("\x01missing")));
            FUZZ_CHECK(values.back().size() <= 2047);
            ini.ReadInteger(section, key, 0); // any text: no overflow on the way to a number
        }
        keysBefore.append(keys);
        valuesBefore.append(values);
    }

    // A write keeps the file's encoding and every other section as it read.
    const QString written = QStringLiteral("written = value");
    TTntIniFile(path).WriteString(QStringLiteral("Fuzz"), QStringLiteral("Probe"), written);
    const TTntIniFile again(path);
    FUZZ_CHECK(again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Probe"), QString()) == written);
    FUZZ_CHECK(again.FileEncoding() == ini.FileEncoding());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections[i].compare(QStringLiteral("Fuzz"), Qt::CaseInsensitive) == 0)
            continue;
        const QStringList keysAgain = again.ReadSection(sections[i]);
        FUZZ_CHECK(sampled(keysAgain) == keysBefore[i]);
        for (qsizetype k = 0; k < keysBefore[i].size(); ++k)
            FUZZ_CHECK(again.ReadString(sections[i], keysBefore[i][k], QStringLiteral("\x01missing"))
                       == valuesBefore[i][k]);
    }
}
