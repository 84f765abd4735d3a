// The scale-data file without a window: its encodings and the rules of its nine-line records.

#include "app/ScaleFileCodec.h"
#include "app/ScaleRecords.h"

#include "platform/media/simcam/MicroscopeField.h"
#include "platform/ui/Exception.h"

#include "support/ScaleLines.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <optional>

namespace {

// The encoder puts the byte-order mark in front of the text. The encoding parameter decides the
// result, so the UTF-8 case goes through here too.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
}

// Bypasses the codec, so a test can put down bytes that are not valid scale text. An ASSERT that
// fails here returns from this helper only; the calling test runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Builds the lines of whole records, the first two under the default names. From index 2 on, the
// name, number and length all follow from the index: index 4 is "Scale 5" with number 5 and length
// 500. A count below 2 still gives two records.
QStringList records(int count)
{
    QStringList lines =
        scaleRecordLines("Default L Magnification", 1, 100) + scaleRecordLines(scales::DefaultHighName, 2, 100);
    for (int k = 2; k < count; ++k)
        lines += scaleRecordLines(QStringLiteral("Scale %1").arg(k + 1), k + 1, 100 * (k + 1));
    return lines;
}

TEST(ScaleFileCodec, ReadsEveryEncodingAFileMayComeIn)
{
    const QString name = QStringLiteral("Maßstab µ€");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each of the three line endings occurs inside the text, and the last one closes line "3"
    // without starting an empty fifth line.
    const QString text = name + "\r\n1\n2\r3\r\n";
    // The Windows-1252 row is not valid UTF-8, because byte DF opens a two-byte sequence that the
    // letter "s" cannot finish. The decoder therefore has to fall back. Byte 80 is the euro sign
    // in Windows-1252 but a control character in Latin-1, which tells those two apart.
    const Case cases[] = {
        {"UTF-16 LE with its mark", utf16(text, QStringConverter::Utf16LE)},
        {"UTF-16 BE with its mark", utf16(text, QStringConverter::Utf16BE)},
        {"UTF-8 with its mark", utf16(text, QStringConverter::Utf8)},
        {"UTF-8 without a mark", text.toUtf8()},
        {"Windows-1252", QByteArray("Ma\xDFstab \xB5\x80\r\n1\n2\r3\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scales::decodeScaleLines(c.bytes), (QStringList{name, "1", "2", "3"}));
    }
    // An empty line in the middle must survive, since a record's fields are found by their line
    // position. Dropping it would shift the fields after it.
    EXPECT_EQ(scales::decodeScaleLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(scales::decodeScaleLines("").isEmpty());
}

TEST(ScaleFileCodec, WritesUtf16LittleEndianWithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scales.txt");
    scales::writeScaleFile(path, {"Näme", "12"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length is given because the literal contains zero bytes: 2 for the mark, 8 for the name,
    // 4 for its line end, 4 for "12" and 4 for the last line end make 22. "\0001" is a zero byte
    // followed by the digit 1; a shorter escape would swallow the digit.
    EXPECT_EQ(file.readAll(), QByteArray("\xFF\xFEN\0\xE4\0m\0e\0\r\0\n\0001\0002\0\r\0\n\0", 22));
    EXPECT_EQ(scales::readScaleFile(path), (QStringList{"Näme", "12"}));

    // A name that begins with the byte-order mark's character keeps it: only the file's own
    // mark is taken off.
    const QString marked = QString(QChar(0xFEFF)) + "Näme";
    // The file now begins FF FE FF FE, so a reader that strips marks repeatedly would lose the
    // name's first character.
    scales::writeScaleFile(path, {marked, "12"});
    EXPECT_EQ(scales::readScaleFile(path), (QStringList{marked, "12"}));
}

TEST(ScaleFileCodec, AFailedWriteThrowsAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("DATA");
    writeBytes(blocker, "not a folder");
    // As root a read-only folder is still writable: a file where the folder should be fails.
    try {
        scales::writeScaleFile(blocker + "/ScaleData_Temp.txt", {"x"});
        FAIL() << "the write succeeded";
    } catch (const ui::Exception& e) {
        // The message has to name the path that could not be written.
        EXPECT_TRUE(e.Message().contains(blocker + "/ScaleData_Temp.txt")) << e.what();
    }
    // A missing file raises an error and is not taken for an empty list of lines.
    EXPECT_THROW(scales::readScaleFile(dir.filePath("missing.txt")), ui::Exception);
}

// Points a ScaleRecords at two paths in a temporary folder. GoogleTest builds a new fixture for
// each test, so neither file exists until the test writes it.
class ScaleRecordsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        scaleRecords.setFiles(dir.filePath("DefScaleData.ini"), dir.filePath("ScaleData_Temp.txt"));
    }
    // Goes through the codec, so the result is well-formed text even when the lines make bad
    // records. Damaged bytes are written with writeBytes.
    void writeFile(const QString& path, const QStringList& lines) { scales::writeScaleFile(path, lines); }

    QTemporaryDir dir;
    scales::ScaleRecords scaleRecords;
};

// A line that is not a plain whole number makes record() throw, while a number outside its field's
// range is moved to the nearest limit. Loading succeeds in both cases; the bad line shows up when
// its record is read.
TEST_F(ScaleRecordsTest, BadLinesAreRefusedOrHeldToTheirRange)
{
    struct Case {
        const char* name;
        // Counted from 0: name, number, horizontal and vertical length, horizontal and vertical
        // position, horizontal and vertical origin, colour.
        int line;      // within record 2
        QString text;
        bool refused;
        // A pointer to member lets one table check different fields. It stays null in the refused
        // rows, which do not reach the line that uses it.
        int scales::ScaleRecord::*field = nullptr;
        int expected = 0;
    };
    // The rows show lengths held to 0 and 9999, positions to 0 and 3, and origins to at most 2.
    // "2e9" is refused, although the same value written out in digits is accepted and becomes
    // 9999.
    const Case cases[] = {
        {"non-numeric length", 2, "12a", true},
        {"exponent", 3, "2e9", true},
        {"empty colour", 8, "", true},
        {"number beyond any int", 1, "99999999999", false, &scales::ScaleRecord::number, 2147483647},
        {"length of 2e9 written out", 2, "2000000000", false, &scales::ScaleRecord::horizontalValue, 9999},
        {"negative length", 3, "-5", false, &scales::ScaleRecord::verticalValue, 0},
        {"position 7", 4, "7", false, &scales::ScaleRecord::horizontalPos, 3},
        {"position -1", 5, "-1", false, &scales::ScaleRecord::verticalPos, 0},
        {"origin 5", 6, "5", false, &scales::ScaleRecord::horizontalOrigin, 2},
        {"blanks around", 7, " 1 ", false, &scales::ScaleRecord::verticalOrigin, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = records(3);
        lines[2 * scales::LinesPerRecord + c.line] = c.text;
        writeFile(scaleRecords.workingFile(), lines);
        // One bad record among readable ones does not count as a damaged file, so no repair takes
        // place.
        ASSERT_FALSE(scaleRecords.loadAtStart().saveWorkingFile);
        if (c.refused) {
            try {
                scaleRecords.record(2);
                ADD_FAILURE() << "accepted";
            } catch (const ui::Exception& e) {
                // The message gives the line as counted from 1 in the whole file: the colour of
                // record 2 is 2 * 9 + 8 + 1 = 27.
                EXPECT_TRUE(e.Message().contains(QString::number(2 * scales::LinesPerRecord + c.line + 1))) << e.what();
            }
        } else {
            EXPECT_EQ(scaleRecords.record(2).*c.field, c.expected);
        }
    }
    // The last row's file has three records, so index 3 is one past the end.
    EXPECT_THROW(scaleRecords.record(3), ui::Exception);
}

TEST_F(ScaleRecordsTest, ANameIsStoredOnOneLine)
{
    writeFile(scaleRecords.workingFile(), records(2));
    ASSERT_FALSE(scaleRecords.loadAtStart().saveWorkingFile);
    scales::ScaleRecord pasted;
    // A line break kept in the name would push the record's other fields down a line in the file.
    // Each control character becomes one blank, so "\r\n" turns into two and the tab and \x01 into
    // one each.
    pasted.name = "two\r\nlines\tand\x01more";
    pasted.number = 3;
    pasted.horizontalValue = 640;
    scaleRecords.append(pasted);
    scaleRecords.save();
    // Reading the saved file back shows that the name took up one line: the count is 3 and the
    // length after it is still 640.
    ASSERT_TRUE(scaleRecords.loadFile(scaleRecords.workingFile()));
    ASSERT_EQ(scaleRecords.count(), 3);
    EXPECT_EQ(scaleRecords.record(2).name, "two  lines and more");
    EXPECT_EQ(scaleRecords.record(2).horizontalValue, 640);

    // The same replacement applies to a rename, visible in the names without saving first.
    EXPECT_TRUE(scaleRecords.rename(2, "a\nb"));
    EXPECT_EQ(scaleRecords.names().last(), "a b");
}

TEST_F(ScaleRecordsTest, DeletingRenumbersTheRecordsAfterIt)
{
    writeFile(scaleRecords.workingFile(), records(5));
    ASSERT_FALSE(scaleRecords.loadAtStart().saveWorkingFile);
    // The two default records cannot be removed or renamed, and index 5 is past the end of five
    // records. These calls answer false and do not throw.
    EXPECT_FALSE(scaleRecords.remove(1));
    EXPECT_FALSE(scaleRecords.rename(0, "Mine"));
    EXPECT_FALSE(scaleRecords.remove(5));

    // Index 3 is "Scale 4". "Scale 5" moves into its place and takes number 4, but keeps its own
    // name and its length of 500. The record before the gap keeps number 3.
    ASSERT_TRUE(scaleRecords.remove(3));
    EXPECT_EQ(scaleRecords.names(), (QStringList{"Default L Magnification", scales::DefaultHighName, "Scale 3", "Scale 5"}));
    EXPECT_EQ(scaleRecords.record(3).number, 4);
    EXPECT_EQ(scaleRecords.record(3).horizontalValue, 500);
    EXPECT_EQ(scaleRecords.record(2).number, 3);
}

TEST_F(ScaleRecordsTest, AnOutdatedWorkingFileIsReplacedOnlyFromAValidDefaultFile)
{
    QStringList outdated = records(3);
    // This is the name line of record 1, the only difference from records(3).
    outdated[scales::LinesPerRecord] = "Default Height Magnification";
    struct Case {
        const char* name;
        std::optional<QStringList> defaults;
        bool replaced;
    };
    const Case cases[] = {
        {"valid default file", records(2), true},
        {"no default file", std::nullopt, false},
        {"default file failing the check itself", outdated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so the previous row's default file has to go, or the row
        // without one would find it.
        QFile::remove(scaleRecords.defaultFile());
        if (c.defaults)
            writeFile(scaleRecords.defaultFile(), *c.defaults);
        writeFile(scaleRecords.workingFile(), outdated);
        // Loading does not report or repair an outdated name; that takes the separate call to
        // replaceOutdated() afterwards.
        ASSERT_FALSE(scaleRecords.loadAtStart().saveWorkingFile);
        EXPECT_EQ(scaleRecords.replaceOutdated(), c.replaced);
        // A refused replacement leaves the loaded lines untouched.
        EXPECT_EQ(scaleRecords.lines(), c.replaced ? records(2) : outdated);
        EXPECT_TRUE(QFile::exists(scaleRecords.workingFile()));
    }
}

TEST_F(ScaleRecordsTest, StartsFromTheDefaultFileOnlyWhenThereIsNoWorkingFile)
{
    // With neither file present there is nothing to load, and the start throws.
    EXPECT_THROW(scaleRecords.loadAtStart(), ui::Exception);
    writeFile(scaleRecords.defaultFile(), records(2));
    EXPECT_TRUE(scaleRecords.loadAtStart().saveWorkingFile);
    EXPECT_EQ(scaleRecords.count(), 2);
    writeFile(scaleRecords.workingFile(), records(4));
    // Both files exist now. The count of 4 shows that the working file was read, as the default
    // file holds 2 records.
    EXPECT_FALSE(scaleRecords.loadAtStart().saveWorkingFile);
    EXPECT_EQ(scaleRecords.count(), 4);
}

TEST_F(ScaleRecordsTest, ADamagedWorkingFileIsKeptAsideAndRepairedAtStart)
{
    using Load = scales::ScaleRecords::StartLoad;
    const QString working = scaleRecords.workingFile();
    QStringList unreadable = records(3);
    // Spoils the horizontal length in all three records. A single unreadable record would not make
    // the start replace the file.
    for (int k = 0; k < 3; ++k)
        unreadable[k * scales::LinesPerRecord + 2] = "wide";
    QStringList cut = records(3);
    // Leaves 23 of 27 lines, so record 3 keeps five of its nine and is dropped.
    cut.erase(cut.end() - 4, cut.end());
    struct Case {
        const char* name;
        QByteArray bytes;
        Load::Repair repair;
        QStringList lines;  // the buffer afterwards
    };
    // In the cut row the expected lines equal the defaults, so the repair value alone tells a
    // dropped record from a replaced file. Trailing blank lines need no repair and do not reach
    // the buffer.
    const Case cases[] = {
        {"random bytes", randomScaleFileBytes(), Load::ReplacedByDefaults, records(2)},
        {"the byte-order mark alone", QByteArray("\xFF\xFE"), Load::ReplacedByDefaults, records(2)},
        {"no record readable", scales::encodeScaleLines(unreadable), Load::ReplacedByDefaults, records(2)},
        {"cut inside record 3", scales::encodeScaleLines(cut), Load::CutRecordDropped, records(2)},
        {"blank lines after the last record", scales::encodeScaleLines(records(3) + QStringList{"", " "}), Load::None,
         records(3)},
    };
    writeFile(scaleRecords.defaultFile(), records(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the previous row would make this one go to another name.
        QFile::remove(working + ".bad");
        writeBytes(working, c.bytes);
        const Load load = scaleRecords.loadAtStart();
        EXPECT_EQ(load.repair, c.repair);
        EXPECT_EQ(scaleRecords.lines(), c.lines);
        EXPECT_EQ(load.saveWorkingFile, c.repair != Load::None);
        if (c.repair == Load::None) {
            EXPECT_TRUE(load.keptCopy.isEmpty());
            EXPECT_FALSE(QFile::exists(working + ".bad"));
            continue;
        }
        EXPECT_EQ(load.keptCopy, working + ".bad");
        QFile kept(load.keptCopy);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy must match byte for byte, not merely decode to the same lines.
        EXPECT_EQ(kept.readAll(), c.bytes);
    }

    // A second damaged file does not take the place of the first one's copy.
    const QByteArray firstCopy = randomScaleFileBytes(100);
    writeBytes(working + ".bad", firstCopy);
    writeBytes(working, randomScaleFileBytes());
    EXPECT_EQ(scaleRecords.loadAtStart().keptCopy, working + ".bad2");
    QFile first(working + ".bad");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), firstCopy);

    // Without defaults to replace it, the damaged file stays as it is and the start says why.
    QFile::remove(scaleRecords.defaultFile());
    QFile::remove(working + ".bad2");
    writeBytes(working, randomScaleFileBytes());
    EXPECT_THROW(scaleRecords.loadAtStart(), ui::Exception);
    // No copy is made when the start fails, so repeated failed starts do not pile up files.
    EXPECT_FALSE(QFile::exists(working + ".bad2"));
    QFile left(working);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    // The comparison relies on randomScaleFileBytes() giving the same bytes on every call.
    EXPECT_EQ(left.readAll(), randomScaleFileBytes());
}

// A new user without a camera measures the simulated micrometer correctly with record 0.
TEST(ShippedScales, RecordZeroSpansTheSimulatedFieldAt640x480)
{
    scales::ScaleRecords shipped;
    ASSERT_TRUE(shipped.loadFile(QStringLiteral(KVALA_SOURCE_DIR "/resources/Sys/DefScaleData.ini")));
    ASSERT_EQ(shipped.count(), 2);
    // Dividing the picture's size by the pixels per division gives the lengths the records should
    // hold, cut to whole numbers. At 3 pixels per division, 640 would give 213 and 480 would give
    // 160.
    const double pixelsPerHundredth = media::sim::micrometerDivisionPixels({640, 480});
    const scales::ScaleRecord low = shipped.record(0);
    EXPECT_EQ(low.name, "Default L Magnification");
    EXPECT_EQ(low.horizontalValue, int(640 / pixelsPerHundredth));
    EXPECT_EQ(low.verticalValue, int(480 / pixelsPerHundredth));
    const scales::ScaleRecord high = shipped.record(1);
    EXPECT_EQ(high.name, scales::DefaultHighName);
    for (const scales::ScaleRecord& r : {low, high}) {
        EXPECT_EQ(r.horizontalPos, 3);
        EXPECT_EQ(r.verticalPos, 1);
        EXPECT_EQ(r.horizontalOrigin, 0);
        EXPECT_EQ(r.verticalOrigin, 0);
        EXPECT_EQ(r.color, 255u);
    }
}

} // namespace
