// The settings files and the data root: what a start makes of the files it finds, what the
// close writes, and what Restore Default Path gets back.

#include "app/Settings.h"

#include "app/Globalvar.h"
#include "platform/ui/Exception.h"
#include "platform/ui/ProgramFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Something of the wrong kind in the path makes a write fail whatever the user's permissions, so
// these cases also work as root.
enum class Blocker {
    None,
    SysIsFile,            // a file named Sys where the program's Sys folder belongs
    SettingsFileIsFolder, // Sys/UserSysInfo.ini is a folder
};

// One row follows a whole run: the files found, the state after the start, the file after the
// close and the folders after the restore. The rows are filled by position, so a field added or
// moved here must be moved in each of them.
struct Case {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* what;
    const char* locale; // LC_ALL
    Blocker blocker;
    const char* settingsFile; // Sys/UserSysInfo.ini before the start; nullptr: none
    const char* defaultsFile; // Sys/DefSysInfo.ini before the start; nullptr: none

    // after the start
    const char* dataRoot;
    const char* title;
    const char* language;
    // Set when the locale chooses the language: 0 English, 1 traditional Chinese, 2 simplified
    // Chinese, 3 Japanese, 4 German. With a usable stored language it keeps its reset value, as in
    // the row that stores German under a Japanese locale and expects 0.
    int localeLanguageIndex;
    // "1" needs both a stored 1 and a stored profile path equal to the present one. A first start
    // stays at "0" for the whole session, and the close then writes 1 to the file.
    const char* init;
    // In the order Bmp, Jpg, Avi, as in LibraryFolders.
    std::array<const char*, 3> libraryFolders;
    // Relative to the program folder.
    QStringList reportedFiles;       // files named by the errors reported at start, in order
    const char* settingsAfterStart;  // nullptr: no file
    // A first start writes this file with the computed folders. An initialised start neither
    // creates it nor changes one that is there.
    const char* defaultsAfterStart;  // nullptr: no file

    const char* settingsAfterClose;  // nullptr: the close's write fails, naming the file
    // Taken from the defaults file where it has a folder, otherwise computed from the data root.
    std::array<const char*, 3> restoredFolders;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// In the texts: %HOME% the profile folder (%HOME_UPPER% in upper case); %BMP%, %JPG% and %AVI%
// the default library folders below the expected data root.
const char* const kFirstStartDefaults =
    "[Initial]\nDefData.Init=0\n\n"
    "[ListPath]\nDefData.BmpPath=%BMP%\nDefData.JpgPath=%JPG%\nDefData.AviPath=%AVI%\n";

// Serves as input and as the expected text after start and close, so a session that changes
// nothing must reproduce it exactly, blank lines and order included.
const char* const kInitialisedWithFolders = "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\nDefData.Title=Kvala\n\n"
                                            "[Initial]\nDefData.Init=1\n\n"
                                            "[User]\nDefData.User=%HOME%\n\n"
                                            "[ListPath]\nDefData.BmpPath=/srv/gone/bmp\nDefData.JpgPath=/srv/gone/jpg\n"
                                            "DefData.AviPath=/srv/gone/avi\n\n"
                                            "[Language]\nDefData.Language=German\n";

// Stands for resources/Sys/UserSysInfo.ini as shipped.
const char* const kShippedFile = "%SHIPPED%";

// The expected texts show how the file is updated: a key already there changes in place, and
// missing sections are added at the end. In UnknownStoredLanguage, [Language] therefore stays
// third and [ListPath] follows it, while in NoSettingsFile the close adds three sections after
// [User].
const Case kCases[] = {
    {"NoSettingsFile", "no settings file: empty folder words put DATA in the profile folder, the locale chooses",
     "ja_JP.UTF-8", Blocker::None, nullptr, nullptr,
     "%HOME%///", "", "Japanese", 3, "0", {"%BMP%", "%JPG%", "%AVI%"}, {},
     "[User]\nDefData.User=%HOME%\n",
     kFirstStartDefaults,
     "[User]\nDefData.User=%HOME%\n\n[Initial]\nDefData.Init=1\n\n"
     "[ListPath]\nDefData.BmpPath=%BMP%\nDefData.JpgPath=%JPG%\nDefData.AviPath=%AVI%\n\n"
     "[Language]\nDefData.Language=Japanese\n",
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"ShippedFileFirstStart", "the shipped file at the first start; Austrian German is not German",
     "de_AT.UTF-8", Blocker::None, kShippedFile, nullptr,
     "%HOME%/Quorba/Kvala/", "Kvala", "English", 0, "0", {"%BMP%", "%JPG%", "%AVI%"}, {},
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\nDefData.Title=Kvala\n\n[User]\nDefData.User=%HOME%\n",
     kFirstStartDefaults,
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\nDefData.Title=Kvala\n\n[User]\nDefData.User=%HOME%\n\n"
     "[Initial]\nDefData.Init=1\n\n"
     "[ListPath]\nDefData.BmpPath=%BMP%\nDefData.JpgPath=%JPG%\nDefData.AviPath=%AVI%\n\n"
     "[Language]\nDefData.Language=English\n",
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"InitialisedWithFoldersAndLanguage",
     "initialised with folders and language: vanished folders kept, locale index untouched, "
     "no defaults file so the restore computes them",
     "ja_JP.UTF-8", Blocker::None, kInitialisedWithFolders, nullptr,
     "%HOME%/Quorba/Kvala/", "Kvala", "German", 0, "1", {"/srv/gone/bmp", "/srv/gone/jpg", "/srv/gone/avi"}, {},
     kInitialisedWithFolders,
     nullptr,
     kInitialisedWithFolders,
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"InitialisedWithoutLanguage", "initialised with an empty language: the locale's language, the stored folders",
     "zh_TW.UTF-8", Blocker::None,
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\n\n[Initial]\nDefData.Init=1\n\n[User]\nDefData.User=%HOME%\n\n"
     "[ListPath]\nDefData.BmpPath=/data/bmp\nDefData.JpgPath=/data/jpg\nDefData.AviPath=/data/avi\n\n"
     "[Language]\nDefData.Language=\n",
     nullptr,
     "%HOME%/Quorba/Kvala/", "", "ChineseTraditional", 1, "1", {"/data/bmp", "/data/jpg", "/data/avi"}, {},
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\n\n[Initial]\nDefData.Init=1\n\n[User]\nDefData.User=%HOME%\n\n"
     "[ListPath]\nDefData.BmpPath=/data/bmp\nDefData.JpgPath=/data/jpg\nDefData.AviPath=/data/avi\n\n"
     "[Language]\nDefData.Language=\n",
     nullptr,
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\n\n[Initial]\nDefData.Init=1\n\n[User]\nDefData.User=%HOME%\n\n"
     "[ListPath]\nDefData.BmpPath=/data/bmp\nDefData.JpgPath=/data/jpg\nDefData.AviPath=/data/avi\n\n"
     "[Language]\nDefData.Language=ChineseTraditional\n",
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"OtherProfilePath", "a file of another profile path, here one differing only in case, counts as a first start",
     "zh_CN.UTF-8", Blocker::None,
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\n\n[Initial]\nDefData.Init=1\n\n"
     "[User]\nDefData.User=%HOME_UPPER%\n\n"
     "[ListPath]\nDefData.BmpPath=/data/bmp\nDefData.JpgPath=/data/jpg\nDefData.AviPath=/data/avi\n\n"
     "[Language]\nDefData.Language=German\n",
     nullptr,
     "%HOME%/Quorba/Kvala/", "", "ChineseSimplified", 2, "0", {"%BMP%", "%JPG%", "%AVI%"}, {},
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\n\n[Initial]\nDefData.Init=1\n\n[User]\nDefData.User=%HOME%\n\n"
     "[ListPath]\nDefData.BmpPath=/data/bmp\nDefData.JpgPath=/data/jpg\nDefData.AviPath=/data/avi\n\n"
     "[Language]\nDefData.Language=German\n",
     kFirstStartDefaults,
     "[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\n\n[Initial]\nDefData.Init=1\n\n[User]\nDefData.User=%HOME%\n\n"
     "[ListPath]\nDefData.BmpPath=%BMP%\nDefData.JpgPath=%JPG%\nDefData.AviPath=%AVI%\n\n"
     "[Language]\nDefData.Language=ChineseSimplified\n",
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"UnknownStoredLanguage", "an unknown stored language, wrong case included, counts as none",
     "de_DE.UTF-8", Blocker::None,
     "[Initial]\nDefData.Init=1\n[User]\nDefData.User=%HOME%\n[Language]\nDefData.Language=english\n",
     nullptr,
     "%HOME%///", "", "German", 4, "1", {"%BMP%", "%JPG%", "%AVI%"}, {},
     "[Initial]\nDefData.Init=1\n[User]\nDefData.User=%HOME%\n[Language]\nDefData.Language=english\n",
     nullptr,
     "[Initial]\nDefData.Init=1\n[User]\nDefData.User=%HOME%\n[Language]\nDefData.Language=German\n\n"
     "[ListPath]\nDefData.BmpPath=%BMP%\nDefData.JpgPath=%JPG%\nDefData.AviPath=%AVI%\n",
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"SysIsAFile", "a file where the Sys folder belongs: both writes at start reported, the start goes on, "
     "the close's write fails",
     "C", Blocker::SysIsFile, nullptr, nullptr,
     "%HOME%///", "", "English", 0, "0", {"%BMP%", "%JPG%", "%AVI%"},
     {"Sys/UserSysInfo.ini", "Sys/DefSysInfo.ini"},
     nullptr, nullptr, nullptr,
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"SettingsFileIsAFolder", "the settings file is a folder: its writes fail, the defaults file is still written",
     "ja_JP.UTF-8", Blocker::SettingsFileIsFolder, nullptr, nullptr,
     "%HOME%///", "", "Japanese", 3, "0", {"%BMP%", "%JPG%", "%AVI%"},
     {"Sys/UserSysInfo.ini"},
     nullptr, kFirstStartDefaults, nullptr,
     {"%BMP%", "%JPG%", "%AVI%"}},

    {"DefaultsFileLacksFolders", "a defaults file lacking folders: the restore computes the missing and empty ones",
     "C", Blocker::None, kInitialisedWithFolders,
     "[ListPath]\nDefData.BmpPath=/srv/first/bmp\nDefData.JpgPath=\n",
     "%HOME%/Quorba/Kvala/", "Kvala", "German", 0, "1", {"/srv/gone/bmp", "/srv/gone/jpg", "/srv/gone/avi"}, {},
     kInitialisedWithFolders,
     "[ListPath]\nDefData.BmpPath=/srv/first/bmp\nDefData.JpgPath=\n",
     kInitialisedWithFolders,
     {"/srv/first/bmp", "%JPG%", "%AVI%"}},
};

// Taken from the source tree, so a change to the shipped file is tested without a second copy to
// keep in step.
QString shippedSettingsFile() { return QStringLiteral(KVALA_SOURCE_DIR "/resources/Sys/UserSysInfo.ini"); }

QString programFile(const QString& relative) { return QDir(ui::programFolder()).filePath(relative); }

// Keeps a missing file apart from an empty one. The isFile() check makes a folder of that name
// count as no file, which the row with a folder in place of the settings file relies on.
std::optional<QString> fileText(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// Opening for writing empties an existing file first. A failed ASSERT leaves this helper only, not
// the test.
void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toUtf8());
}

// Sets LC_ALL for the lifetime of the object and then puts the earlier state back, also when an
// ASSERT ends the test early. LC_ALL takes precedence over LANG and the other LC_ variables, so
// the machine's own locale does not decide the result.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale)
    {
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = getenv("LC_ALL"))
            saved_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale()
    {
        // A variable that was not set before is removed again; setting it to an empty text would
        // be a different state.
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> saved_;
};

// The code under test keeps its state in globals and in files below the home and program folders,
// so the rows would affect each other without the reset in SetUp().
class Settings : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // Deletes the whole home folder, so testenv::home() must be a folder made for the tests.
        ASSERT_TRUE(QDir(testenv::home()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(testenv::home()));
        const QString sys = programFile("Sys");
        // Sys may be a plain file left by one row or a folder left by another. Each of the two
        // calls handles one kind, so their results are not checked.
        QFile::remove(sys);
        QDir(sys).removeRecursively();

        DefaultData = {};
        UserProfile.clear();
        DataRootDir.clear();
        for (QString& folder : LibraryFolders)
            folder.clear();
        ImageViewTempFile.clear();
        CommonData = {};
        // Rows with a stored language expect this index untouched, which shows only if it starts
        // at a known value.
        LocaleLanguageIndex = 0;
    }

    // The placeholders of the table's texts.
    QString expand(const char* text) const
    {
        const QString home = testenv::home();
        QString result = QString::fromUtf8(text);
        // The row with the upper-case profile path is a real test only while the home path
        // contains a lower-case letter.
        result.replace("%HOME_UPPER%", home.toUpper());
        result.replace("%HOME%", home);
        // The folders depend on the current row's data root. With "%HOME%///" the result keeps all
        // three slashes, since the paths are compared as plain text.
        const QString root = QString::fromUtf8(GetParam().dataRoot).replace("%HOME%", home);
        result.replace("%BMP%", root + "DATA/Image/Bmp");
        result.replace("%JPG%", root + "DATA/Image/Jpg");
        result.replace("%AVI%", root + "DATA/Video");
        return result;
    }

    // Compares the whole text, so an extra key, a changed order or a lost blank line fails as
    // well. Null expects that no regular file is there; the file's text is put in the message only
    // on failure, when there is one.
    void expectFile(const QString& path, const char* expected) const
    {
        const std::optional<QString> text = fileText(path);
        if (!expected) {
            EXPECT_FALSE(text) << path.toStdString() << " holds:\n" << text->toStdString();
            return;
        }
        ASSERT_TRUE(text) << path.toStdString() << " missing";
        EXPECT_EQ(text->toStdString(), expand(expected).toStdString()) << path.toStdString();
    }

    void expectLibraryFolders(const std::array<const char*, 3>& expected) const
    {
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(LibraryFolders[i].toStdString(), expand(expected[i]).toStdString()) << "library folder " << i;
    }
};

// The steps build on each other: the start fills the globals, the close writes them out, and the
// restore then replaces the folders in memory.
TEST_P(Settings, StartCloseAndRestore)
{
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    // Must come before the start, which reads the locale to choose a language.
    const ScopedLocale locale(c.locale);
    const QString settingsPath = programFile("Sys/UserSysInfo.ini");
    const QString defaultsPath = programFile("Sys/DefSysInfo.ini");

    if (c.blocker == Blocker::SysIsFile) {
        writeFile(programFile("Sys"), "not a folder\n");
    } else {
        ASSERT_TRUE(QDir().mkpath(programFile("Sys")));
        if (c.blocker == Blocker::SettingsFileIsFolder) {
            ASSERT_TRUE(QDir().mkpath(settingsPath));
        }
    }
    // Compares addresses, not texts: a row has to use the constant kShippedFile itself. The copy
    // needs the target to be absent, which SetUp() provides.
    if (c.settingsFile == kShippedFile) {
        ASSERT_TRUE(QFile::copy(shippedSettingsFile(), settingsPath));
    } else if (c.settingsFile) {
        writeFile(settingsPath, expand(c.settingsFile));
    }
    if (c.defaultsFile)
        writeFile(defaultsPath, expand(c.defaultsFile));

    // Lists, so that a callback called twice or not at all fails the comparison. An empty title is
    // still expected to be passed on once.
    QStringList titles;
    QStringList appliedLanguages;
    QStringList errors;
    // A failed write during the start reaches reportError and does not end the start, so the
    // checks below hold for the blocked rows too.
    settings::SysInfoStartup({
        .setApplicationTitle = [&](const QString& title) { titles << title; },
        .applyLanguage = [&](const QString& language) { appliedLanguages << language; },
        .reportError = [&](const ui::Exception& error) { errors << error.Message(); },
    });

    // The root is the home folder, a slash, the Corp word, a slash, the Dir word and a slash.
    // "Quorba" and "Kvala" give "%HOME%/Quorba/Kvala/"; two empty words leave the three slashes of
    // "%HOME%///".
    const QString root = expand(c.dataRoot);
    EXPECT_EQ(UserProfile, testenv::home());
    EXPECT_EQ(DataRootDir.toStdString(), root.toStdString());
    EXPECT_EQ(ImageViewTempFile.toStdString(), (root + "Temp.bmp").toStdString());
    for (const char* folder :
         {"DATA", "DATA/Image", "DATA/Image/Bmp", "DATA/Image/Jpg", "DATA/Video", "DATA/Image/Cover"})
        EXPECT_TRUE(QFileInfo(root + folder).isDir()) << folder;
    EXPECT_EQ(titles, QStringList{c.title});
    EXPECT_EQ(appliedLanguages, QStringList{c.language});
    EXPECT_EQ(CommonData.CurrentLanguage, c.language);
    EXPECT_EQ(LocaleLanguageIndex, c.localeLanguageIndex);
    EXPECT_EQ(DefaultData.Init, c.init);
    expectLibraryFolders(c.libraryFolders);
    // Ends the test on a different count, since the loop below uses the same index in both lists.
    ASSERT_EQ(errors.size(), c.reportedFiles.size()) << errors.join('\n').toStdString();
    for (qsizetype i = 0; i < errors.size(); ++i)
        EXPECT_TRUE(errors[i].contains(programFile(c.reportedFiles[i]))) << errors[i].toStdString();
    expectFile(settingsPath, c.settingsAfterStart);
    expectFile(defaultsPath, c.defaultsAfterStart);

    if (c.settingsAfterClose) {
        EXPECT_NO_THROW(settings::SysInfoUserSet());
        expectFile(settingsPath, c.settingsAfterClose);
    } else {
        try {
            // Unlike the start, the close passes a failed write to its caller as an exception.
            settings::SysInfoUserSet();
            ADD_FAILURE() << "the settings were written";
        } catch (const ui::Exception& error) {
            EXPECT_TRUE(error.Message().contains(settingsPath)) << error.Message().toStdString();
        }
    }

    // The restore ignores the folders in the settings file: the rows storing /srv/gone get
    // computed ones back. In DefaultsFileLacksFolders the Bmp folder comes from the defaults file,
    // while the empty Jpg and the missing Avi entry are computed. Init is "0" afterwards even
    // where the session began with "1".
    settings::SysInfoDefaultGet();
    EXPECT_EQ(DefaultData.Init, "0");
    expectLibraryFolders(c.restoredFolders);
}

// Names each test after its row, as in Files/Settings.StartCloseAndRestore/NoSettingsFile, so one
// row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, Settings, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.name);
});

} // namespace
