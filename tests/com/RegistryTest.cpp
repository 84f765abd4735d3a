/*
 * Checks the registry calls against a registry kept in a text file, from finding that file to
 * opening, querying and closing keys. A test points KVALA_REGISTRY at a file in a temporary folder
 * before it opens a key, and the key handle then serves the queries until it is closed. The tables
 * of expected results run once for each encoding of the same fixture text. The variable belongs to
 * the whole process, so it is cleared after each test.
 */
#include "platform/com/Registry.h"
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <vector>

namespace {

// What the camera driver's setup might leave, with the kinds of damage a hand-edited file
// gets. The continuation of "Table" and the broken lines are part of what is tested.
const char* const fixture = R"(Windows Registry Editor Version 5.00

; settings of the camera
[HKEY_LOCAL_MACHINE\Software\Maker Cam\CONTROL]
"Flip"=dword:00000001
"PacketSizeMax"=dword:0000000a
"Label"="Band \"50\" Hz\\"
"Table"=hex:01,02,ff,\
  10
@="default"
"Broken"=dword:xyz
"NoValue"=
this line means nothing
"Late"=dword:00000007

[HKEY_LOCAL_MACHINE\Software\Maker Cam\CONTROL
"Stray"=dword:00000001

[HKEY_CURRENT_USER\Software\Maker Cam\CONTROL]
"Elsewhere"=dword:00000001

[HKEY_LOCAL_MACHINE\Software\Maker Cam\Tevo]
)";

// The bytes of a REG_DWORD, lowest first: dword(10) gives 0A 00 00 00.
std::vector<BYTE> dword(DWORD value)
{
    return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

// The bytes of a REG_SZ: UTF-16, low byte first, with the terminating null counted. "default" has
// 7 characters and so gives (7 + 1) * 2 = 16 bytes.
std::vector<BYTE> utf16(const QString& text)
{
    std::vector<BYTE> bytes;
    for (const QChar c : text + QChar(0)) {
        bytes.push_back(BYTE(c.unicode() & 0xFF));
        bytes.push_back(BYTE(c.unicode() >> 8));
    }
    return bytes;
}

class Registry : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Runs after a failed assertion too, so no later test reads a file from a folder that is
    // already gone.
    void TearDown() override { qunsetenv("KVALA_REGISTRY"); }

    // The file is closed before the variable names it, so its content is flushed by the time a key
    // is opened. A failed open leaves this helper early, with the variable as it was.
    void useFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        qputenv("KVALA_REGISTRY", QFile::encodeName(path));
    }

    QTemporaryDir folder;
};

} // namespace

const std::vector<std::pair<const char*, QByteArray>>& encodings()
{
    // Built once from one text, so both passes expect the same keys and values. Only the UTF-16
    // copy starts with a byte-order mark.
    static const std::vector<std::pair<const char*, QByteArray>> files = {
        {"UTF-8", QByteArray(fixture)},
        {"UTF-16 with byte-order mark",
         QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(QString::fromUtf8(fixture))},
    };
    return files;
}

TEST_F(Registry, KeysExistWithTheirSectionsOrSectionsBelowThem)
{
    struct Row {
        const char* subKey;
        bool exists;
    };
    // Case and a trailing backslash make no difference. "Software" and "Software\Maker Cam" have
    // no section of their own and exist through those below them. "Software\Maker Ca" is only the
    // beginning of a section's text, not a whole path component, so it must not be found.
    const Row rows[] = {
        {"Software\\Maker Cam\\CONTROL", true},
        {"software\\MAKER CAM\\control\\", true},
        {"Software\\Maker Cam\\Tevo", true},
        {"Software\\Maker Cam", true},
        {"Software", true},
        {"", true},
        {"Software\\Maker Ca", false},
        {"Software\\Maker Cam\\CONTROL\\Deeper", false},
        {"Software\\Maker Cam\\Missing", false},
    };
    for (const auto& [encoding, content] : encodings()) {
        useFile(folder.filePath("registry.reg"), content);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(encoding) + ": " + row.subKey);
            HKEY key = nullptr;
            const LSTATUS status = RegOpenKeyEx(HKEY_LOCAL_MACHINE, row.subKey, 0, KEY_READ, &key);
            EXPECT_EQ(status, row.exists ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
            // The handle starts as null, so this also checks that a failed open leaves it null.
            EXPECT_EQ(key != nullptr, row.exists);
            if (key) {
                EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
            }
        }
        // The same path under the other root is another key.
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Software\\Maker Cam", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(Registry, ReadsTheValuesOfAKeyInEitherEncoding)
{
    struct Row {
        const char* name;
        // Goes in as the size of the buffer, so a row can offer too little room on purpose.
        DWORD bufferSize;
        LSTATUS status;
        DWORD type;
        // For ERROR_MORE_DATA only the length of this is compared, as the size the caller needs.
        std::vector<BYTE> value;
    };
    // Value names ignore case, and the empty name reads the "@" line. "Table" joins its two lines
    // into four bytes. "Late" stands below the broken lines, so finding it shows that they do not
    // end the section.
    const Row rows[] = {
        {"Flip", 4, ERROR_SUCCESS, REG_DWORD, dword(1)},
        {"packetSIZEmax", 4, ERROR_SUCCESS, REG_DWORD, dword(10)},
        {"Label", 64, ERROR_SUCCESS, REG_SZ, utf16("Band \"50\" Hz\\")},
        {"Table", 8, ERROR_SUCCESS, REG_BINARY, {0x01, 0x02, 0xFF, 0x10}},
        {"", 64, ERROR_SUCCESS, REG_SZ, utf16("default")},
        {"Late", 4, ERROR_SUCCESS, REG_DWORD, dword(7)},
        // Too small a buffer gets the type and the size it needs.
        {"Flip", 3, ERROR_MORE_DATA, REG_DWORD, dword(1)},
        {"Label", 27, ERROR_MORE_DATA, REG_SZ, utf16("Band \"50\" Hz\\")},
        // Broken lines, and the lines below a broken section, give no values.
        {"Broken", 4, ERROR_FILE_NOT_FOUND, 0, {}},
        {"NoValue", 4, ERROR_FILE_NOT_FOUND, 0, {}},
        {"Stray", 4, ERROR_FILE_NOT_FOUND, 0, {}},
        {"Elsewhere", 4, ERROR_FILE_NOT_FOUND, 0, {}},
        {"Missing", 4, ERROR_FILE_NOT_FOUND, 0, {}},
    };
    for (const auto& [encoding, content] : encodings()) {
        useFile(folder.filePath("registry.reg"), content);
        HKEY key = nullptr;
        // Stops the test on failure, since every query below needs this handle.
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Maker Cam\\CONTROL", 0, KEY_QUERY_VALUE, &key),
                  ERROR_SUCCESS);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(encoding) + ": \"" + row.name + "\"");
            DWORD type = 0;
            // Holds the room in the buffer on the way in and the size of the value on the way out.
            DWORD size = row.bufferSize;
            // Filled with a byte other than zero, so that zeros the query should have written, as
            // in 01 00 00 00, cannot be there by chance.
            std::vector<BYTE> buffer(row.bufferSize, 0xCD);
            ASSERT_EQ(RegQueryValueEx(key, row.name, nullptr, &type, buffer.data(), &size), row.status);
            EXPECT_EQ(type, row.type);
            // A value that is not found has no size or bytes to compare; its type was just checked
            // to be still 0.
            if (row.status == ERROR_FILE_NOT_FOUND)
                continue;
            // Holds for a short buffer too: "Label" has 13 characters, so it needs (13 + 1) * 2 =
            // 28 bytes, and the row that offers 27 gets 28 back.
            EXPECT_EQ(size, row.value.size());
            if (row.status == ERROR_SUCCESS) {
                // Only the first bytes belong to the value: "Label" fills 28 of its 64, and the
                // rest is still filler.
                EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + size), row.value);
            }
        }
        // Without a buffer, only the size.
        DWORD size = 0;
        // A size of 0 with no buffer is a question, not a short buffer, so the answer is success
        // and not ERROR_MORE_DATA.
        EXPECT_EQ(RegQueryValueEx(key, "label", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, utf16("Band \"50\" Hz\\").size());
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
}

TEST_F(Registry, OpensBelowAnOpenedKeyAndRefusesWritingAndStaleHandles)
{
    useFile(folder.filePath("registry.reg"), fixture);
    HKEY maker = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Maker Cam", 0, KEY_READ, &maker), ERROR_SUCCESS);
    HKEY control = nullptr;
    // The path is relative to the opened key, so this reaches the same section as the full path
    // from the root.
    ASSERT_EQ(RegOpenKeyEx(maker, "control", 0, KEY_QUERY_VALUE, &control), ERROR_SUCCESS);
    DWORD flip = 0;
    DWORD size = sizeof flip;
    EXPECT_EQ(RegQueryValueEx(control, "Flip", nullptr, nullptr, reinterpret_cast<BYTE*>(&flip), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(flip, 1u);

    constexpr REGSAM setValue = 0x0002;
    HKEY written = nullptr;
    // Asking for write access fails at the open, and no handle is given out.
    EXPECT_EQ(RegOpenKeyEx(maker, "control", 0, setValue, &written), ERROR_ACCESS_DENIED);
    EXPECT_EQ(written, nullptr);
    DWORD reserved = 0;
    // The reserved parameter must be null; a pointer to a zero is refused as well.
    EXPECT_EQ(RegQueryValueEx(control, "Flip", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(RegCloseKey(control), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(maker), ERROR_SUCCESS);
    // No key is opened between the two closes, so the old handle value cannot have been given out
    // again. A root key is not opened by the caller, yet closing it succeeds.
    EXPECT_EQ(RegCloseKey(maker), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(maker, "Flip", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(Registry, AMissingFileIsAnEmptyRegistry)
{
    qputenv("KVALA_REGISTRY", QFile::encodeName(folder.filePath("none.reg")));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The root opens even with nothing in it; only keys and values below it are missing.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, LivesNextToTheProgramUnlessTheEnvironmentSaysOtherwise)
{
    // Cleared here as well, since the variable may be set in the environment the tests are started
    // from.
    qunsetenv("KVALA_REGISTRY");
    EXPECT_EQ(com::registryFilePath(), QCoreApplication::applicationDirPath() + "/registry.reg");

    useFile(folder.filePath("elsewhere.reg"), "[HKEY_LOCAL_MACHINE\\Software\\There]\n");
    // The path follows the variable when it changes within one process.
    EXPECT_EQ(com::registryFilePath(), folder.filePath("elsewhere.reg"));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\There", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Here", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}
