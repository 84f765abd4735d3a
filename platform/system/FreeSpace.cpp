/*
 * Finds the free space for a path by climbing to its nearest existing folder and asking for that
 * folder's storage, unless a replacement answer is set.
 */
#include "FreeSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace sys {
namespace {

std::optional<std::function<qint64(const QString&)>>& testAnswer()
{
    static std::optional<std::function<qint64(const QString&)>> answer;
    return answer;
}

} // namespace

qint64 FreeBytes(const QString& path)
{
    if (testAnswer())
        return (*testAnswer())(path);
    // The nearest folder that exists tells the file system.
    QFileInfo place(path);
    QDir folder = place.absoluteDir();
    // With only /data existing, /data/new/sub/clip.avi climbs from /data/new/sub through /data/new
    // to /data. The isRoot() test ends the loop, since the root has no parent to climb to.
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    const QStorageInfo storage(folder.absolutePath());
    if (!storage.isValid())
        return -1;
    return storage.bytesAvailable();
}

void SetFreeBytesForTesting(std::optional<std::function<qint64(const QString& path)>> answer)
{
    testAnswer() = std::move(answer);
}

} // namespace sys
