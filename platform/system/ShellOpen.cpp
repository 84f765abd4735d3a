/*
 * Hands local paths and URLs to the desktop through one function, ShellOpenUrl, so a replacement
 * set for tests receives both kinds.
 */
#include "platform/system/ShellOpen.h"

#include <QDesktopServices>

namespace sys {

namespace {

std::function<void(const QUrl&)>& testOpen()
{
    static std::function<void(const QUrl&)> open;
    return open;
}

} // namespace

void ShellOpen(const QString& path)
{
    ShellOpenUrl(QUrl::fromLocalFile(path));
}

void ShellOpenUrl(const QUrl& url)
{
    if (testOpen())
        testOpen()(url);
    else
        QDesktopServices::openUrl(url);
}

void setShellOpenForTesting(std::function<void(const QUrl&)> open) { testOpen() = std::move(open); }

} // namespace sys
