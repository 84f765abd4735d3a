#pragma once

#include <QString>

// Every test process runs inside its own temporary home, data, cache, runtime and
// program folders, so nothing a test does reaches the real ones.
namespace testenv {

// Sets the environment of the process; call before anything reads it.
void setUp();
// Removes the temporary folders again.
void tearDown();

// The temporary root that holds the folders below.
QString root();
QString home();
QString programFolder();

// Lays the shipped files (Lang/, Bitmap/, Sys/) into the program folder, as the build lays
// them beside the program; files already there are kept.
void installProgramFiles();

} // namespace testenv
