// The program's persistent settings: Sys/UserSysInfo.ini (the user's folders, language and
// first-start mark) and Sys/DefSysInfo.ini (the folders of the first start, for Restore
// Default Path), both in the program's folder; and the data root under the user's profile.
// The values live in the program-wide records of Globalvar.h.
#pragma once

#include <QString>

#include <functional>

namespace ui {
class Exception;
}

namespace settings {

QString UserSettingsFile();
QString DefaultSettingsFile();

// What the start-up needs from the main window.
struct StartupHooks {
    std::function<void(const QString& title)> setApplicationTitle;
    // Applies an interface language by name (the main window's UpdateInterface).
    std::function<void(const QString& language)> applyLanguage;
    // A settings file that could not be written at start. The start goes on with the values
    // in memory, so a program folder the user cannot write to never keeps the program from
    // starting; the main window shows the error.
    std::function<void(const ui::Exception& error)> reportError;
};

// Reads the settings, builds the data root and its folders, sets the title and the library
// folders, chooses and applies the language; on a first start for this user it also writes
// the defaults file. Write failures go to hooks.reportError, never out of here.
void SysInfoStartup(const StartupHooks& hooks);

// Stores the library folders, the language and the initialised mark in the settings file.
// Throws ui::Exception naming the file when it cannot be written; at closing the main window
// shows that and closes all the same.
void SysInfoUserSet();

// Stores the current library folders as the defaults. Throws ui::Exception naming the file
// when it cannot be written.
void SysInfoDefaultSet();

// Takes the library folders and the initialised mark from the defaults file. A folder the
// file does not give (no file, no key, an empty value) is that folder's default under the
// data root, so a restore never leaves a library pointing at the file-system root.
void SysInfoDefaultGet();

// The language of the system locale, by name, and its index in LocaleLanguageIndex.
void GetLocaleLanguage(QString& name);

} // namespace settings
