#pragma once

namespace ui {

// How long the splash window stays: 2000 ms, or what a test chose (0 skips the wait).
int splashDurationMs();
void setSplashDurationForTesting(int milliseconds);

} // namespace ui
