#include "app/FileLibrary.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

QStringList FindFiles(const QString& dir, const QString& ext)
{
    QStringList paths;
    if (dir.isEmpty())
        return paths;  // QDir("") would be the working folder
    QDir folder(dir);
    // Without QDir::System no socket, pipe, device or broken link; without QDir::Dirs no
    // folder, even one named like a picture. Name filters ignore case unless told otherwise.
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral("*.") + ext}, QDir::Files | QDir::Hidden);
    paths.reserve(entries.size());
    for (const QFileInfo& entry : entries)
        paths.append(entry.filePath());

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(paths.begin(), paths.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return paths;
}

QImage PlaceholderThumbnail()
{
    QImage cell(ThumbnailWidth, ThumbnailHeight, QImage::Format_RGB32);
    cell.fill(QColor(192, 192, 192));
    QPainter painter(&cell);
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(0, 0, ThumbnailWidth - 1, ThumbnailHeight - 1);
    painter.drawLine(0, 0, ThumbnailWidth - 1, ThumbnailHeight - 1);
    painter.drawLine(0, ThumbnailHeight - 1, ThumbnailWidth - 1, 0);
    return cell;
}
