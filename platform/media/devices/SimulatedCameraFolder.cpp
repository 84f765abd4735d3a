/*
 * Resolves the simulated cameras' folder from the environment and lists the description files in
 * it. An empty folder string stands for no simulation, and the listing turns it into an empty
 * list.
 */
#include "SimulatedCameraFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace media {

QString simulatedCamerasFolder()
{
    const char* value = std::getenv("KVALA_SIMULATED_CAMERAS");
    if (!value || !*value)
        return {};
    const QFileInfo folder(QFile::decodeName(value));
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

QStringList simulatedCameraFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    // By name, byte for byte, so the order does not depend on the locale.
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    QStringList files;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // Skips names such as ".cam", "cam~" and "#cam#"; a leading '#' alone, as in "#cam", does
        // not exclude a file.
        if (name.startsWith('.') || name.endsWith('~') || (name.startsWith('#') && name.endsWith('#')))
            continue;
        files.append(entry.absoluteFilePath());
    }
    return files;
}

} // namespace media
