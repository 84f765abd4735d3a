/*
 * Plugs a simulated camera in by writing its description file into a watched folder and pulls it
 * out by deleting the file, with a search by the view after each step. The environment variable
 * names the folder and is set before the notifier and the view are used here.
 */
#include "camera/VideoCameraDS.h"

#include "platform/media/devices/DeviceChangeNotifier.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

using testenv::waitFor;

TEST(HotPlug, SearchFollowsACameraPluggedInAndPulledOut)
{
    const QString folder = testenv::root() + "/cameras";
    QDir().mkpath(folder);
    setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(folder).constData(), 1);
    media::sim::registerSimulatedCameraElement();

    int changes = 0;
    QObject::connect(media::DeviceChangeNotifier::instance(), &media::DeviceChangeNotifier::devicesChanged,
                     [&] { ++changes; });
    TVideoCameraDS view(nullptr);
    EXPECT_FALSE(view.SearchDevice());

    QFile description(folder + "/scope.ini");
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write("name=Hot Scope\nformats=640x480\n");
    description.close();
    // The notice arrives asynchronously, and the search must wait for it.
    ASSERT_TRUE(waitFor([&] { return changes == 1; }));
    ASSERT_TRUE(view.SearchDevice());
    // Kept for the end: after the removal the same slot must read -1, which marks it empty.
    const int slot = view.DeviceIndex;
    EXPECT_EQ(view.DeviceMap[slot], slot);
    EXPECT_EQ(view.DeviceNames[slot], "Hot Scope");
    EXPECT_TRUE(view.DeviceConnect());
    view.DeviceDisConnect();

    QFile::remove(folder + "/scope.ini");
    // The count runs on from the plugging, so 2 means exactly one more notice for the removal.
    ASSERT_TRUE(waitFor([&] { return changes == 2; }));
    EXPECT_FALSE(view.SearchDevice());
    EXPECT_EQ(view.DeviceMap[slot], -1);
    unsetenv("KVALA_SIMULATED_CAMERAS");
}

} // namespace
