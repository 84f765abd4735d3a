#include "platform/system/RecycleBin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace sys {

bool MoveToRecycleBin(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo file(fileName);
    if ((!file.exists() && !file.isSymLink()) || file.isDir())
        return false;
    // Qt 6.4 builds the home trash in a relative "files/" folder of the working directory
    // when the data folder does not exist yet, so it is made first; without it, no trash.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return false;
    return QFile::moveToTrash(fileName);
}

} // namespace sys
