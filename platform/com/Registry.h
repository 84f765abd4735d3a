#pragma once

#include "platform/com/HResult.h"
#include "platform/com/WinTypes.h"

#include <QString>

#include <cstdint>

// The registry as the camera driver's setup leaves it: read from one text file in the
// syntax of exported registry files (.reg), never written. A section "[HKEY_...\Key]"
// makes the key and the keys above it exist; below it, lines
//   "Name"=dword:0000000a     "Name"="text"     "Name"=hex:01,02     @="default value"
// give its values. Key and value names ignore case. A line that does not parse is
// skipped (a section that does not parse skips its values too), and a missing file reads
// as an empty registry.
//
// The file is read again on each open from a predefined root, so an opened key sees the
// file as it was when it was opened.

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_READ = 0x20019;

// Opens `subKey` (backslash-separated, may be empty) below `key`, which is a predefined
// root or a key opened before. ERROR_FILE_NOT_FOUND when the key does not exist;
// ERROR_ACCESS_DENIED when `access` asks for more than reading. `options` is ignored.
LSTATUS RegOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM access, PHKEY result);

// Reads the value `valueName` of `key`; an empty name is the key's default value.
// `*type` gets REG_DWORD (4 bytes, little-endian), REG_SZ (UTF-16 with its terminating
// zero) or REG_BINARY. With `data`, `*dataSize` is the buffer's size: when the value does
// not fit, ERROR_MORE_DATA and `*dataSize` the size it needs. Without `data`, `*dataSize`
// just gets that size. ERROR_FILE_NOT_FOUND when the value does not exist; `reserved`
// must be null.
LSTATUS RegQueryValueEx(HKEY key, const QString& valueName, DWORD* reserved, DWORD* type, BYTE* data,
                        DWORD* dataSize);

// Closing a predefined root does nothing.
LSTATUS RegCloseKey(HKEY key);

namespace com {

// The registry file: $KVALA_REGISTRY when set, else registry.reg next to the program.
QString registryFilePath();

} // namespace com
