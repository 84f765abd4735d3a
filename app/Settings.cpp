#include "app/Settings.h"

#include "app/Globalvar.h"
#include "app/InterfaceLanguage.h"
#include "platform/system/Locale.h"
#include "platform/system/UserProfile.h"
#include "platform/ui/Exception.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TntIniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace settings {
namespace {

const QString kSetting = QStringLiteral("Setting");
const QString kInitial = QStringLiteral("Initial");
const QString kUser = QStringLiteral("User");
const QString kListPath = QStringLiteral("ListPath");
const QString kLanguage = QStringLiteral("Language");

const QString kInitKey = QStringLiteral("DefData.Init");
const QString kLanguageKey = QStringLiteral("DefData.Language");
const std::array<QString, 3> kFolderKeys = {QStringLiteral("DefData.BmpPath"), QStringLiteral("DefData.JpgPath"),
                                            QStringLiteral("DefData.AviPath")};

// The library folders' defaults below the data root, in the order BMP, JPG, AVI.
const std::array<QString, 3> kLibrarySubfolders = {QStringLiteral("DATA/Image/Bmp"), QStringLiteral("DATA/Image/Jpg"),
                                                   QStringLiteral("DATA/Video")};

// Parents come before their children: each is made one level at a time.
const std::array<QString, 6> kDataFolders = {QStringLiteral("DATA"),           QStringLiteral("DATA/Image"),
                                             QStringLiteral("DATA/Image/Bmp"), QStringLiteral("DATA/Image/Jpg"),
                                             QStringLiteral("DATA/Video"),     QStringLiteral("DATA/Image/Cover")};

// The stored language becomes part of the language file's path, and the file system tells
// "english" from "English"; only the exact names of the shipped files are taken.
bool isLanguageName(const QString& name)
{
    return std::any_of(InterfaceLanguages.begin(), InterfaceLanguages.end(),
                       [&name](const InterfaceLanguageEntry& language) { return name == QLatin1String(language.name); });
}

QString defaultLibraryFolder(std::size_t index) { return DataRootDir + kLibrarySubfolders[index]; }

// A folder that cannot be made is not reported here: the file operations in it report
// their own failure where they happen.
void makeFolderIfMissing(const QString& path)
{
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path);
}

// The start goes on whatever a write at start does; the user is told why the settings
// will not last.
void writeAtStartup(const StartupHooks& hooks, const std::function<void()>& write)
{
    try {
        write();
    } catch (const ui::Exception& error) {
        if (hooks.reportError)
            hooks.reportError(error);
    }
}

void applyLanguage(const StartupHooks& hooks, const QString& language)
{
    CommonData.CurrentLanguage = language;
    if (hooks.applyLanguage)
        hooks.applyLanguage(language);
}

} // namespace

QString UserSettingsFile() { return QDir(ui::programFolder()).filePath(QStringLiteral("Sys/UserSysInfo.ini")); }

QString DefaultSettingsFile() { return QDir(ui::programFolder()).filePath(QStringLiteral("Sys/DefSysInfo.ini")); }

void SysInfoStartup(const StartupHooks& hooks)
{
    UserProfile = sys::UserProfile();

    TTntIniFile settingsFile(UserSettingsFile());
    DefaultData.Corp = settingsFile.ReadString(kSetting, QStringLiteral("DefData.Corp"), QString());
    DefaultData.Dir = settingsFile.ReadString(kSetting, QStringLiteral("DefData.Dir"), QString());

    // Empty folder words leave doubled separators, which name the profile folder itself.
    DataRootDir = UserProfile + u'/' + DefaultData.Corp + u'/';
    makeFolderIfMissing(DataRootDir);
    DataRootDir += DefaultData.Dir + u'/';
    makeFolderIfMissing(DataRootDir);

    ImageViewTempFile = DataRootDir + QStringLiteral("Temp.bmp");
    for (const QString& folder : kDataFolders)
        makeFolderIfMissing(DataRootDir + folder);
    for (std::size_t i = 0; i < kLibrarySubfolders.size(); ++i)
        LibraryFolders[i] = defaultLibraryFolder(i);

    DefaultData.Init = settingsFile.ReadString(kInitial, kInitKey, QString());
    DefaultData.User = settingsFile.ReadString(kUser, QStringLiteral("DefData.User"), QString());
    if (hooks.setApplicationTitle)
        hooks.setApplicationTitle(settingsFile.ReadString(kSetting, QStringLiteral("DefData.Title"), QString()));
    DefaultData.BmpPath = settingsFile.ReadString(kListPath, kFolderKeys[0], LibraryFolders[0]);
    DefaultData.JpgPath = settingsFile.ReadString(kListPath, kFolderKeys[1], LibraryFolders[1]);
    DefaultData.AviPath = settingsFile.ReadString(kListPath, kFolderKeys[2], LibraryFolders[2]);
    DefaultData.Language = settingsFile.ReadString(kLanguage, kLanguageKey, QString());
    if (!isLanguageName(DefaultData.Language))
        DefaultData.Language.clear();

    // A settings file made under another profile (copied, or the profile moved) holds
    // folders of that profile: start as for a new user. The file keeps its Init until the
    // next close.
    if (DefaultData.User != UserProfile) {
        DefaultData.Init = QStringLiteral("0");
        writeAtStartup(hooks,
                       [&] { settingsFile.WriteString(kUser, QStringLiteral("DefData.User"), UserProfile); });
    }

    if (DefaultData.Init == QLatin1String("1")) {
        LibraryFolders[0] = DefaultData.BmpPath;
        LibraryFolders[1] = DefaultData.JpgPath;
        LibraryFolders[2] = DefaultData.AviPath;
        if (DefaultData.Language.isEmpty())
            GetLocaleLanguage(DefaultData.Language);
        applyLanguage(hooks, DefaultData.Language);
    } else {
        GetLocaleLanguage(DefaultData.Language);
        applyLanguage(hooks, DefaultData.Language);
        writeAtStartup(hooks, [] { SysInfoDefaultSet(); });
    }
}

void SysInfoUserSet()
{
    TTntIniFile settingsFile(UserSettingsFile());
    settingsFile.WriteString(kInitial, kInitKey, QStringLiteral("1"));
    for (std::size_t i = 0; i < kFolderKeys.size(); ++i)
        settingsFile.WriteString(kListPath, kFolderKeys[i], LibraryFolders[i]);
    settingsFile.WriteString(kLanguage, kLanguageKey, CommonData.CurrentLanguage);
}

void SysInfoDefaultSet()
{
    TTntIniFile defaultsFile(DefaultSettingsFile());
    defaultsFile.WriteString(kInitial, kInitKey, QStringLiteral("0"));
    for (std::size_t i = 0; i < kFolderKeys.size(); ++i)
        defaultsFile.WriteString(kListPath, kFolderKeys[i], LibraryFolders[i]);
}

void SysInfoDefaultGet()
{
    const TTntIniFile defaultsFile(DefaultSettingsFile());
    DefaultData.Init = defaultsFile.ReadString(kInitial, kInitKey, QStringLiteral("0"));
    for (std::size_t i = 0; i < kFolderKeys.size(); ++i) {
        LibraryFolders[i] = defaultsFile.ReadString(kListPath, kFolderKeys[i], QString());
        if (LibraryFolders[i].isEmpty())
            LibraryFolders[i] = defaultLibraryFolder(i);
    }
}

void GetLocaleLanguage(QString& name)
{
    // Exact identifiers only: Austrian or Swiss German, Hong Kong Chinese and the like start
    // in English.
    const QString id = sys::LocaleLanguageId();
    if (id == QLatin1String("0404")) {
        name = QStringLiteral("ChineseTraditional");
        LocaleLanguageIndex = 1;
    } else if (id == QLatin1String("0804")) {
        name = QStringLiteral("ChineseSimplified");
        LocaleLanguageIndex = 2;
    } else if (id == QLatin1String("0411")) {
        name = QStringLiteral("Japanese");
        LocaleLanguageIndex = 3;
    } else if (id == QLatin1String("0407")) {
        name = QStringLiteral("German");
        LocaleLanguageIndex = 4;
    } else {
        name = QStringLiteral("English");
        LocaleLanguageIndex = 0;
    }
}

} // namespace settings
