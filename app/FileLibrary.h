// The picture library's pieces that need no window: listing a tab's folder and the picture a
// thumbnail shows when its file gives none.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The full paths of the regular files in `dir` whose extension is `ext` in any case, hidden
// ones included; folders, devices and broken links are never listed, whatever their name.
// Sorted by the user's locale ignoring case (the capture order of the snapshot names), names
// that differ in case only by their exact text, so the order never depends on the file system.
// A missing or unreadable folder lists nothing.
QStringList FindFiles(const QString& dir, const QString& ext);

// The thumbnail cell's size: every thumbnail is squeezed to it.
inline constexpr int ThumbnailWidth = 128;
inline constexpr int ThumbnailHeight = 96;

// A gray cell with a cross, for a thumbnail whose file cannot be read: the slot stays filled
// (its hint and menu still reach the file) without a picture file of its own to go missing.
QImage PlaceholderThumbnail();
