#pragma once

#include <QString>

namespace sys {

// The user's profile folder: $USERPROFILE when set, else $HOME, else the passwd home.
QString UserProfile();

} // namespace sys
