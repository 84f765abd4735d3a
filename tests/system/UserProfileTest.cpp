/*
 * Checks the order in which the profile folder is looked up: USERPROFILE, then HOME, then a
 * fallback that needs neither.
 */
#include "platform/system/UserProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Restores one variable at scope end; `had` tells a variable that was unset from one that was
// empty.
struct EnvGuard {
    explicit EnvGuard(const char* n) : name(n)
    {
        if (const char* v = getenv(n)) { had = true; old = v; }
    }
    ~EnvGuard() { had ? (void)setenv(name, old.c_str(), 1) : (void)unsetenv(name); }
    const char* name;
    bool had = false;
    std::string old;
};

TEST(UserProfile, PrefersUserProfileThenHome)
{
    EnvGuard profile("USERPROFILE"), home("HOME");
    setenv("USERPROFILE", "/tmp/profile", 1);
    setenv("HOME", "/tmp/home", 1);
    EXPECT_EQ(sys::UserProfile(), "/tmp/profile");
    unsetenv("USERPROFILE");
    EXPECT_EQ(sys::UserProfile(), "/tmp/home");
    unsetenv("HOME");
    EXPECT_FALSE(sys::UserProfile().isEmpty()); // the passwd entry
}

} // namespace
