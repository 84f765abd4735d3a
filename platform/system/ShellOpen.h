#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace sys {

// The shell's "open" verb on a local file or folder: the desktop's own program for it (the
// file browser for a folder) opens it. The path goes as a file URL, never through a shell
// string, so blanks, "#" and any characters reach the program as they are. Whether anything
// opened is not reported: the desktop shows its own errors.
void ShellOpen(const QString& path);

// The shell's "open" verb on a URL as it stands: the desktop's handler for its scheme opens
// it. Callers decide which URLs may go there.
void ShellOpenUrl(const QUrl& url);

// Takes the desktop's place for tests: gets the URL instead; an empty function restores the
// desktop.
void setShellOpenForTesting(std::function<void(const QUrl&)> open);

} // namespace sys
