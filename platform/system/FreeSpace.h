#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace sys {

// The bytes a user may still write on the file system that holds `path` (a file that need not
// exist yet); -1 when that cannot be told.
qint64 FreeBytes(const QString& path);

// Replaces the file systems' answer (tests); std::nullopt goes back to the real one.
void SetFreeBytesForTesting(std::optional<std::function<qint64(const QString& path)>> answer);

} // namespace sys
