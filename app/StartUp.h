#pragma once

#include <memory>

namespace sys {
class TerminationSignals;
}
namespace ui {
class Application;
}

namespace startup {

// The splash window, centred on the screen for its time, then freed.
void ShowSplash(ui::Application& app);
// The program's twelve windows in their order; each lives until the program ends.
void CreateWindows(ui::Application& app);
// The whole program: splash, windows, message loop. What escapes start-up is shown in the
// exception box and ends the program with status 1.
int Run(ui::Application& app);
// While the result lives, SIGTERM, SIGINT and SIGHUP close the main window as its title bar
// would, so closing finishes what it finishes (a recording, the settings).
std::unique_ptr<sys::TerminationSignals> CloseMainWindowOnTerminationSignals();

} // namespace startup
