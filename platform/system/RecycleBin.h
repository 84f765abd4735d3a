#pragma once

#include <QString>

namespace sys {

// Moves one file to the user's freedesktop trash, from where the desktop can restore it.
// The name is taken literally: no shell, no wildcards. False, leaving the file where it
// is, when it is missing, is a folder, or the trash refuses it; the file is never
// deleted for good instead.
bool MoveToRecycleBin(const QString& fileName);

} // namespace sys
