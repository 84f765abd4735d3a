#include "TestEnvironment.h"

#include "platform/ui/Application.h"
#include "platform/ui/ProgramFolder.h"

#include <gmock/gmock.h>
#include <gst/gst.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Test discovery and headless runs have no display: give Qt one that needs none.
    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    testing::InitGoogleMock(&argc, argv);
    const testenv::TemporaryUser user;

    ui::Application app(argc, argv);
    gst_init(nullptr, nullptr);
    ui::setProgramFolder(testenv::programFolder());

    return RUN_ALL_TESTS();
}
