// The scale-data file: written by the program, but also edited by hand and carried between
// machines in whatever encoding an editor chose.
#include "tests/fuzz/FuzzTarget.h"

#include "app/ScaleFileCodec.h"
#include "app/ScaleRecords.h"
#include "platform/ui/Exception.h"

KVALA_FUZZ_TARGET(scale_file)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzz::writeScratchFile(data, size);
    QStringList lines;
    try {
        lines = scales::readScaleFile(path);
    } catch (const ui::Exception&) {
        FUZZ_CHECK(false);  // a file that exists can always be read
    }
    FUZZ_CHECK(lines == scales::decodeScaleLines(bytes));
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));

    // Every record either is refused with a message or comes out within its ranges.
    scales::ScaleRecords records;
    records.setFiles(QString(), path);
    FUZZ_CHECK(records.loadFile(path));
    FUZZ_CHECK(records.count() == lines.size() / scales::LinesPerRecord);
    for (int i = 0; i < records.count() && i < 64; ++i) {
        scales::ScaleRecord record;
        try {
            record = records.record(i);
        } catch (const ui::Exception&) {
            continue;
        }
        FUZZ_CHECK(record.horizontalValue >= 0 && record.horizontalValue <= scales::MaxLength);
        FUZZ_CHECK(record.verticalValue >= 0 && record.verticalValue <= scales::MaxLength);
        FUZZ_CHECK(record.horizontalPos >= 0 && record.horizontalPos <= 3);
        FUZZ_CHECK(record.verticalPos >= 0 && record.verticalPos <= 3);
        FUZZ_CHECK(record.horizontalOrigin >= 0 && record.horizontalOrigin <= 2);
        FUZZ_CHECK(record.verticalOrigin >= 0 && record.verticalOrigin <= 2);
        FUZZ_CHECK(record.color <= 0xFFFFFF);

        // What the program writes for it reads back as the same record, on nine lines.
        scales::ScaleRecords copy;
        copy.append(record);
        FUZZ_CHECK(copy.lines().size() == scales::LinesPerRecord);
        const QStringList reread = scales::decodeScaleLines(scales::encodeScaleLines(copy.lines()));
        FUZZ_CHECK(reread.size() == scales::LinesPerRecord);
        if (record.name.isValidUtf16())
            FUZZ_CHECK(reread == copy.lines());
    }
}
