// Settings, defaults and language files: every encoding the reader tells apart, any bytes.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/ui/TntIniFile.h"

KVALA_FUZZ_TARGET(ini_file)
{
    const QString path = fuzz::writeScratchFile(data, size);
    QStringList sections = fuzz::bracketedNames(QByteArray(reinterpret_cast<const char*>(data), size));
    sections.removeDuplicates();

    const TTntIniFile ini(path);
    QList<QStringList> keysBefore;
    QList<QStringList> valuesBefore;
    for (const QString& section : sections) {
        // Reads are indexed, so every key of even a language file is read and checked.
        const QStringList keys = ini.ReadSection(section);
        FUZZ_CHECK(ini.SectionExists(section) == !keys.isEmpty());
        if (!keys.isEmpty())
            FUZZ_CHECK(ini.ValueExists(section, keys.front()) && ini.ValueExists(section, keys.back()));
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
        FUZZ_CHECK(keysAgain == keysBefore[i]);
        for (qsizetype k = 0; k < keysBefore[i].size(); ++k)
            FUZZ_CHECK(again.ReadString(sections[i], keysBefore[i][k], QStringLiteral("\x01missing"))
                       == valuesBefore[i][k]);
    }
}
