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
    const QUrl url = QUrl::fromLocalFile(path);
    if (testOpen())
        testOpen()(url);
    else
        QDesktopServices::openUrl(url);
}

void setShellOpenForTesting(std::function<void(const QUrl&)> open) { testOpen() = std::move(open); }

} // namespace sys
