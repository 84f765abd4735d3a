/*
 * Looks for the home folder in the environment, then in the password database, skipping empty
 * variables; the result is empty when neither has one.
 */
#include "UserProfile.h"

#include <QFile>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace sys {

QString UserProfile()
{
    for (const char* name : {"USERPROFILE", "HOME"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return QFile::decodeName(value);
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return QFile::decodeName(entry->pw_dir);
    return {};
}

} // namespace sys
