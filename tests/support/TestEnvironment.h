#pragma once

#include <QString>

// A user of our own for a whole process: temporary home, data, cache, config, runtime and
// program folders, so that nothing the tests, the benchmarks or the screenshots do reaches
// the real ones.
namespace testenv {

// Sets the environment of the process while it lives (make it before anything reads the
// environment) and removes the folders again when it goes. One at a time.
class TemporaryUser {
public:
    TemporaryUser();
    ~TemporaryUser();
    TemporaryUser(const TemporaryUser&) = delete;
    TemporaryUser& operator=(const TemporaryUser&) = delete;
};

// The temporary root that holds the folders below.
QString root();
QString home();
QString programFolder();

// Lays the shipped files (Lang/, Bitmap/, Sys/) into the program folder, as the build lays
// them beside the program; files already there are kept.
void installProgramFiles();

// The settings a returning user left in the program folder: past the first start, the
// pictures kept in the home folder, the interface in `language`.
void writeReturningUserSettings(const QString& language);

// Plugs the simulated camera the program ships (resources/simulated-camera.ini) for the
// whole process, as scripts/run does. False when its description cannot be copied.
bool plugShippedCamera();

} // namespace testenv
