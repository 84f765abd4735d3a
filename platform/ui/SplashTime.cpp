/*
 * Keeps the splash duration in one value shared by the program.
 */
#include "SplashTime.h"

namespace ui {
namespace {
int duration = 2000;
}

int splashDurationMs() { return duration; }
void setSplashDurationForTesting(int milliseconds) { duration = milliseconds; }

} // namespace ui
