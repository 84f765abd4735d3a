/*
 * Writes settings files byte for byte into a temporary folder, reads them through TTntIniFile and,
 * after WriteString, compares the raw bytes of the file, so that line ends, comments, order and
 * encoding are checked along with the values. Reading a value that cannot be found gives back the
 * caller's default, which lets the tests tell a missing key from an empty one. A write reaches the
 * file before WriteString returns, since the bytes are read while the writing object still exists.
 */
#include "platform/ui/TntIniFile.h"

#include "platform/ui/Exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

class TntIniFileTest : public testing::Test {
protected:
    // Only builds the name inside the temporary folder; nothing is created, so it also serves for
    // files and subfolders that must not exist.
    QString path(const QString& name = QStringLiteral("settings.ini")) const { return folder.filePath(name); }

    // Replaces the whole file. It opens without text mode, so "\n" and "\r\n" reach the disk as
    // given. The ASSERT macros need a void function, and a failure leaves this helper without
    // stopping the test that called it.
    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as empty, so a comparison with expected text fails
    // instead of crashing.
    static QByteArray readBytes(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Each test gets a fresh folder, removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

// One file with the things real settings files hold: text before any section, comments,
// blanks, repeated sections and keys, odd spacing and case.
const char kMixedFile[] =
    "stray=outside any section\n"
    "; a comment\n"
    "[Setting]\n"
    "  DefData.Corp  =   Acme Optics  \n"
    "DefData.Dir=Scope\n"
    "defdata.dir=second spelling\n"
    "DefData.Title=a=b=c\n"
    "Quoted=\"kept as written\"\n"
    "Empty=\n"
    "NoEquals\n"
    ";Commented=hidden\n"
    "\n"
    "[ setting ]\n"
    "DefData.Corp=from the repeated section\n"
    "Late=only in the repeated section\n"
    "[Language]\n"
    "DefData.Language=German\n";

TEST_F(TntIniFileTest, ReadsValuesAsTheOldProfileCallsDid)
{
    writeBytes(path(), kMixedFile);
    const TTntIniFile ini(path());

    // Names match without regard to case and the first match wins, so "defdata.dir" and the
    // repeated "[ setting ]" are not reached. A line splits at its first equals sign, so "a=b=c"
    // stays whole, and blanks around key and value are dropped. "Empty" is present and gives an
    // empty text, while "NoEquals" has no value and gives the default. Text before the first
    // header belongs to no section, not even to one with an empty name.
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Setting", "DefData.Corp", "Acme Optics"},
        {"SETTING", "defdata.corp", "Acme Optics"},
        {"Setting", "DefData.Dir", "Scope"},
        {"Setting", "DefData.Title", "a=b=c"},
        {"Setting", "Quoted", "\"kept as written\""},
        {"Setting", "Empty", ""},
        {"Setting", "NoEquals", "default"},
        {"Setting", ";Commented", "default"},
        {"Setting", "Commented", "default"},
        {"Setting", "Late", "default"},
        {"Setting", "stray", "default"},
        {"", "stray", "default"},
        {"Language", "DefData.Language", "German"},
        {"Missing", "DefData.Language", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("default")),
                  QString::fromUtf8(c.expected))
            << c.section << " / " << c.key;

    // "NoEquals" is listed although reading it gives the default. A key repeated in another case
    // appears once, in its first spelling, and comment lines are left out.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("setting")),
              (QStringList{"DefData.Corp", "DefData.Dir", "DefData.Title", "Quoted", "Empty", "NoEquals"}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("LANGUAGE")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Missing")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Setting"), QStringLiteral("defdata.title")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Setting"), QStringLiteral("Late")));
}

TEST_F(TntIniFileTest, SectionWithoutKeysCountsAsMissing)
{
    writeBytes(path(), "[Empty]\n; only a comment\n\n[Full]\nKey=1\n");
    const TTntIniFile ini(path());
    // A header alone does not make a section: with just comments and blank lines beneath it, there
    // are no keys to list and the section does not exist.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Empty")));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Empty")).isEmpty());
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("Full")));
}

TEST_F(TntIniFileTest, ReadsLongValuesUpToTheOldBufferSize)
{
    writeBytes(path(), "[S]\nLong=" + QByteArray(3000, 'x') + "\n");
    // A value that is too long is cut without an error: 2047 of the 3000 characters come back.
    EXPECT_EQ(TTntIniFile(path()).ReadString(QStringLiteral("S"), QStringLiteral("Long"), {}).size(), 2047);
}

TEST_F(TntIniFileTest, ReadsIntegersAndBooleans)
{
    writeBytes(path(),
               "[N]\nDec=42\nNeg=-17\nPlus=+5\nDollar=$1F\nHex=0x1f\nAllBits=$FFFFFFFF\nMax=2147483647\n"
               "Min=-2147483648\nTooBig=2147483648\nWord=twelve\nTrailing=12a\nInner=1 2\nEmpty=\n"
               "Zero=0\nOne=1\nTwo=2\nNegHexMin=-$80000000\nNegAllBits=-0xFFFFFFFF\n");
    const TTntIniFile ini(path());
    // The default -99 is none of the stored numbers, so getting it means the text was refused.
    // Decimal numbers must fit an int, and 2147483648 is one too many. Hexadecimal ones, written
    // with $ or 0x, are taken as 32 bits, so $1F is 31 and $FFFFFFFF is -1. The smallest int is
    // spelled as a subtraction because the literal 2147483648 does not fit an int.
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"Dec", 42},          {"Neg", -17},        {"Plus", 5},       {"Dollar", 31},
        {"Hex", 31},          {"AllBits", -1},     {"Max", 2147483647}, {"Min", -2147483647 - 1},
        {"TooBig", -99},      {"Word", -99},       {"Trailing", -99}, {"Inner", -99},
        {"Empty", -99},       {"Missing", -99},
        // A sign negates the 32 bits a hexadecimal number spells, without overflow.
        {"NegHexMin", -2147483647 - 1}, {"NegAllBits", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QString::fromUtf8(c.key), -99), c.expected) << c.key;

    // Where the file holds a number, the default is the opposite of the expected answer, so the
    // result must come from the file. Any number but zero counts as true, as 2 shows; "twelve" is
    // no number and gives the default.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("N"), QStringLiteral("Zero"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("N"), QStringLiteral("One"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("N"), QStringLiteral("Two"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("N"), QStringLiteral("Word"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("N"), QStringLiteral("Missing"), false));
}

TEST_F(TntIniFileTest, ReadingAMissingFileCreatesNothing)
{
    // The folder is missing as well as the file, so the checks below also catch a folder made
    // merely by opening or reading.
    const QString missing = path(QStringLiteral("Lang/German.ini"));
    const TTntIniFile ini(missing);
    EXPECT_EQ(ini.ReadString(QStringLiteral("German"), QStringLiteral("Font->Charset"),
                             QStringLiteral("EASTEUROPE_CHARSET")),
              QStringLiteral("EASTEUROPE_CHARSET"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("German")));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QDir(path(QStringLiteral("Lang"))).exists());
}

TEST_F(TntIniFileTest, WriteKeepsEveryOtherLineAndTheOrder)
{
    writeBytes(path(), "; settings of the program\r\n"
                       "[Setting]\r\n"
                       "DefData.Corp = Acme\r\n"
                       "\r\n"
                       "[ListPath]\r\n"
                       "; where the pictures go\r\n"
                       "defdata.bmppath=/old/bmp\r\n"
                       "DefData.BmpPath=/second/duplicate\r\n"
                       "DefData.JpgPath=/old/jpg\r\n"
                       "\r\n"
                       "; the language comes last\r\n"
                       "[Language]\r\n"
                       "DefData.Language=English\r\n");
    TTntIniFile ini(path());
    // Section and key are found without regard to case, and the line keeps its own spelling; just
    // the value changes. Of the two matching lines the first is changed, the one that reading also
    // finds.
    ini.WriteString(QStringLiteral("LISTPATH"), QStringLiteral("DefData.BmpPath"), QStringLiteral("/new/bmp"));
    // A new key goes below the last key of its section, ahead of the blank line and the comment
    // that lead to the next header. Put directly before "[Language]", it would separate that
    // comment from its section.
    ini.WriteString(QStringLiteral("ListPath"), QStringLiteral("DefData.AviPath"), QStringLiteral("/new/avi"));
    // A new section goes to the end, after one blank line. Its lines end in "\r\n" like the rest
    // of the file.
    ini.WriteString(QStringLiteral("Initial"), QStringLiteral("DefData.Init"), QStringLiteral("1"));

    EXPECT_EQ(readBytes(path()), QByteArray("; settings of the program\r\n"
                                            "[Setting]\r\n"
                                            "DefData.Corp = Acme\r\n"
                                            "\r\n"
                                            "[ListPath]\r\n"
                                            "; where the pictures go\r\n"
                                            "defdata.bmppath=/new/bmp\r\n"
                                            "DefData.BmpPath=/second/duplicate\r\n"
                                            "DefData.JpgPath=/old/jpg\r\n"
                                            "DefData.AviPath=/new/avi\r\n"
                                            "\r\n"
                                            "; the language comes last\r\n"
                                            "[Language]\r\n"
                                            "DefData.Language=English\r\n"
                                            "\r\n"
                                            "[Initial]\r\n"
                                            "DefData.Init=1\r\n"));
    // The object reads what it wrote, and so does a fresh one.
    for (const TTntIniFile& reader : {ini, TTntIniFile(path())}) {
        // The list holds a copy of the writing object and an object opened after the writes. Both
        // must find the changed line and not the duplicate below it.
        EXPECT_EQ(reader.ReadString(QStringLiteral("ListPath"), QStringLiteral("DefData.BmpPath"), {}),
                  QStringLiteral("/new/bmp"));
        EXPECT_EQ(reader.ReadString(QStringLiteral("Initial"), QStringLiteral("DefData.Init"), {}),
                  QStringLiteral("1"));
    }
}

TEST_F(TntIniFileTest, NewKeyOfAnEmptySectionFollowsItsHeader)
{
    writeBytes(path(), "[User]\n\n[Language]\nDefData.Language=Japanese\n");
    // With no key to follow, the new line goes directly under the header, so the blank line still
    // separates the two sections.
    TTntIniFile(path()).WriteString(QStringLiteral("user"), QStringLiteral("DefData.User"), QStringLiteral("/home/a"));
    EXPECT_EQ(readBytes(path()), QByteArray("[User]\nDefData.User=/home/a\n\n[Language]\nDefData.Language=Japanese\n"));
}

TEST_F(TntIniFileTest, WriteCreatesAMissingFile)
{
    TTntIniFile ini(path());
    ini.WriteString(QStringLiteral("Initial"), QStringLiteral("DefData.Init"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("ListPath"), QStringLiteral("DefData.BmpPath"), QStringLiteral("/data/Bmp"));
    // The first section starts without a blank line, the second is set off by one. A new file gets
    // "\n" line ends and, as the next check shows, UTF-8 without a byte order mark.
    EXPECT_EQ(readBytes(path()), QByteArray("[Initial]\nDefData.Init=0\n\n[ListPath]\nDefData.BmpPath=/data/Bmp\n"));
    EXPECT_EQ(ini.FileEncoding(), TTntIniFile::Encoding::Utf8);
}

TEST_F(TntIniFileTest, WritesOfTwoObjectsOnOneFileBothSurvive)
{
    TTntIniFile first(path());
    // Both objects are opened before either writes. The second must therefore take in what the
    // file holds at the time of its write; saving what it saw on opening would erase section A.
    TTntIniFile second(path());
    first.WriteString(QStringLiteral("A"), QStringLiteral("Key"), QStringLiteral("1"));
    second.WriteString(QStringLiteral("B"), QStringLiteral("Key"), QStringLiteral("2"));
    const TTntIniFile reader(path());
    EXPECT_EQ(reader.ReadString(QStringLiteral("A"), QStringLiteral("Key"), {}), QStringLiteral("1"));
    EXPECT_EQ(reader.ReadString(QStringLiteral("B"), QStringLiteral("Key"), {}), QStringLiteral("2"));
}

// Each encoding is read, and a write gives back a file in the same encoding with the new
// line in place.
TEST_F(TntIniFileTest, ReadsAndWritesBackInTheFileEncoding)
{
    const QString before = QStringLiteral("[Japanese]\r\nOKBtn_Dlg=\u78ba\u8a8d\r\nCancelBtn_Dlg=\u30ad\u30e3\u30f3\u30bb\u30eb\r\n");
    const QString after = QStringLiteral("[Japanese]\r\nOKBtn_Dlg=\u306f\u3044\r\nCancelBtn_Dlg=\u30ad\u30e3\u30f3\u30bb\u30eb\r\n");
    // QStringEncoder writes no byte order mark by default, so the mark comes from the table.
    // Despite its name, the lambda also encodes the two UTF-8 cases.
    const auto utf16 = [](const QString& text, QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding);
        return QByteArray(encoder.encode(text));
    };
    const struct {
        const char* name;
        QByteArray bom;
        QStringConverter::Encoding encoding;
        TTntIniFile::Encoding expected;
    } cases[] = {
        {"UTF-8", {}, QStringConverter::Utf8, TTntIniFile::Encoding::Utf8},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8, TTntIniFile::Encoding::Utf8WithBom},
        {"UTF-16 LE", QByteArray("\xFF\xFE"), QStringConverter::Utf16LE, TTntIniFile::Encoding::Utf16LE},
        {"UTF-16 BE", QByteArray("\xFE\xFF"), QStringConverter::Utf16BE, TTntIniFile::Encoding::Utf16BE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten in each round, and a new object must recognise its encoding
        // from the bytes alone.
        writeBytes(path(), c.bom + utf16(before, c.encoding));
        TTntIniFile ini(path());
        EXPECT_EQ(ini.FileEncoding(), c.expected);
        EXPECT_EQ(ini.ReadString(QStringLiteral("japanese"), QStringLiteral("OKBtn_Dlg"), {}),
                  QStringLiteral("\u78ba\u8a8d"));
        ini.WriteString(QStringLiteral("Japanese"), QStringLiteral("OKBtn_Dlg"), QStringLiteral("\u306f\u3044"));
        // The two texts differ in one value, so equal bytes mean that the mark, the line ends and
        // the other key came through the write unchanged.
        EXPECT_EQ(readBytes(path()), c.bom + utf16(after, c.encoding));
    }
}

TEST_F(TntIniFileTest, FileThatIsNotUtf8KeepsItsBytes)
{
    // "Größe" in Latin-1, as an old editor would have saved it.
    writeBytes(path(), "[German]\nSize=Gr\xF6\xDF" "e\nOther=1\n");
    TTntIniFile ini(path());
    // The bytes F6 DF are not valid UTF-8, so the file is read as Latin-1, where each byte is the
    // character of the same number.
    EXPECT_EQ(ini.ReadString(QStringLiteral("German"), QStringLiteral("Size"), {}), QStringLiteral("Gr\u00f6\u00dfe"));
    ini.WriteString(QStringLiteral("German"), QStringLiteral("Other"), QStringLiteral("2"));
    // The new value fits Latin-1, so the old bytes stay. The literal is split before "e" because
    // that letter is a hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(readBytes(path()), QByteArray("[German]\nSize=Gr\xF6\xDF" "e\nOther=2\n"));

    // A character Latin-1 cannot hold turns the file into UTF-8 rather than losing it.
    ini.WriteString(QStringLiteral("German"), QStringLiteral("Other"), QStringLiteral("\u20ac"));
    // The whole file changes encoding, not just the new line: F6 becomes C3 B6 and DF becomes C3
    // 9F. No byte order mark is added.
    EXPECT_EQ(readBytes(path()), QByteArray("[German]\nSize=Gr\xC3\xB6\xC3\x9F" "e\nOther=\xE2\x82\xAC\n"));
}

TEST_F(TntIniFileTest, FailedWriteThrowsNamingTheFileAndKeepsIt)
{
    // A plain file holds the name the folder would need, so the folder cannot be made. Unlike
    // withdrawn permissions, this also stops a user with full rights.
    writeBytes(path(QStringLiteral("Sys")), "a file where the folder should be");
    const QString unwritable = path(QStringLiteral("Sys/UserSysInfo.ini"));
    TTntIniFile ini(unwritable);
    // Caught by hand and not with EXPECT_THROW, because the message is checked too: it must
    // contain the path that could not be written.
    try {
        ini.WriteString(QStringLiteral("Initial"), QStringLiteral("DefData.Init"), QStringLiteral("1"));
        FAIL() << "the write did not throw";
    } catch (const ui::Exception& error) {
        EXPECT_TRUE(error.Message().contains(unwritable)) << error.what();
    }
    EXPECT_EQ(readBytes(path(QStringLiteral("Sys"))), QByteArray("a file where the folder should be"));

    // A folder in place of the file: it is neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.ini"))));
    // Opening and reading a folder raise no error and give the default, as for a missing file; the
    // failure comes with the write.
    TTntIniFile folderIni(path(QStringLiteral("folder.ini")));
    EXPECT_EQ(folderIni.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_THROW(folderIni.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")), ui::Exception);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.ini"))).isDir());
}

} // namespace
