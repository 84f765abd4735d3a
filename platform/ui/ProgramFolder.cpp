/*
 * Gives the application's own folder unless a non-empty override is set; setting an empty one
 * brings it back.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace ui {
namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { overridden() = folder; }

} // namespace ui
