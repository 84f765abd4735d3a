#pragma once

#include <QString>
#include <QStringList>

namespace media {

// The folder KVALA_SIMULATED_CAMERAS names, read anew at each call; empty when the variable is
// unset or does not name a folder.
QString simulatedCamerasFolder();

// The camera description files in a folder, as absolute paths sorted by file name. Hidden files
// and editor leftovers (backups, autosaves) are no cameras.
QStringList simulatedCameraFiles(const QString& folder);

} // namespace media
