/*
 * Opens the format and source dialogs of a connected view and pulls the simulated camera out while
 * each is open. A property frame driver plays the user from inside the blocking open call: it
 * changes a setting, unplugs the camera and presses Apply and OK. Both presses must be refused
 * with a message, and the dialog must close by itself once the device change is heard. The camera
 * is plugged in again between the two dialogs.
 */
#include "camera/VideoCameraDS.h"
#include "support/FakeHost.h"
#include "support/SimulatedCameras.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/devices/DeviceChangeNotifier.h"
#include "platform/media/graph/TFilterGraph.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QSlider>

#include <cstdlib>

using graphtest::waitFor;

namespace {

// The camera is pulled out while one of its dialogs is open.
class UnplugDuringDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // The device notifier watches the folder the environment names.
        setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(cameras.folder()).constData(), 1);
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480 1280x1024\npattern=card\n"));
        ASSERT_TRUE(view.SearchDevice());
        ASSERT_TRUE(view.DeviceConnect());
    }
    void TearDown() override
    {
        // The driver holds references to local variables of the test, so it is dropped before a
        // later dialog could call it.
        com::setPropertyFrameDriver({});
        unsetenv("KVALA_SIMULATED_CAMERAS");
    }

    // Members are destroyed in reverse order, so the view goes before the host it points to and
    // before the cameras.
    graphtest::SimulatedCameras cameras;
    FakeHost host;
    TVideoCameraDS view{nullptr, &host};
};

// Moves from row 0 to row 1, or from another row to 0, so there is a change to apply; this needs
// the two formats plugged in by SetUp.
void chooseOtherFormat(com::PropertyFrameSession& frame)
{
    auto* list = frame.pageWidget(0)->findChild<QListWidget*>("Format_List");
    ASSERT_TRUE(list);
    list->setCurrentRow(list->currentRow() == 0 ? 1 : 0);
}

// QSlider keeps values within its range, so this is a change only if the slider starts below its
// maximum.
void brighten(com::PropertyFrameSession& frame)
{
    auto* brightness = frame.pageWidget(0)->findChild<QSlider*>("Brightness_Slider");
    ASSERT_TRUE(brightness);
    brightness->setValue(brightness->value() + 40);
}

TEST_F(UnplugDuringDialogs, ApplyIsRefusedAsNotFoundAndTheDialogCloses)
{
    struct Dialog {
        const char* name;
        int (TVideoCameraDS::*open)();
        void (*change)(com::PropertyFrameSession&);
    };
    const Dialog dialogs[] = {
        {"Video Format", &TVideoCameraDS::VideoFormatDlg, chooseOtherFormat},
        {"Video Source", &TVideoCameraDS::VideoSourceDlg, brighten},
    };
    int changes = 0;
    // Serves as the connection's context: it is destroyed before changes, which ends the
    // connection while the variable still exists.
    QObject counter;
    QObject::connect(media::DeviceChangeNotifier::instance(), &media::DeviceChangeNotifier::devicesChanged, &counter,
                     [&] { ++changes; });
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // The first dialog uses the camera from SetUp, while the count is still 0.
        if (changes > 0) {
            // Plugged back in, and heard so, before the next dialog opens.
            ASSERT_TRUE(cameras.plug("scope", "formats=640x480 1280x1024\npattern=card\n"));
            const int heard = changes;
            ASSERT_TRUE(waitFor([&] { return changes > heard; }));
        }
        bool shown = false;
        com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
            shown = true;
            dialog.change(frame);
            cameras.unplug("scope");

            // Pressed before the device change is heard: the camera is gone all the same.
            for (auto press : {&com::PropertyFrameSession::pressApply, &com::PropertyFrameSession::pressOk}) {
                (frame.*press)();
                // A refused press keeps the frame open and Apply enabled, so the second button
                // meets the same state as the first.
                EXPECT_TRUE(frame.isOpen());
                EXPECT_TRUE(frame.isApplyEnabled());
                EXPECT_EQ(frame.failureText(), "The camera was not found. Plug it in and open this dialog again.");
            }

            // Nothing more is pressed here; the wait gives the device change time to arrive and
            // close the frame.
            EXPECT_TRUE(waitFor([&] { return !frame.isOpen(); }));
        });
        // Starts at -1, so that the 0 expected below can only come from the dialog call.
        int result = -1;
        EXPECT_NO_THROW(result = (view.*dialog.open)());
        EXPECT_TRUE(shown);
        if (dialog.open == &TVideoCameraDS::VideoFormatDlg) {
            // Nothing is rebuilt over a camera that is not there.
            EXPECT_EQ(result, 0);
            EXPECT_NE(view.FilterGraph->State(), TFilterGraph::gsPlaying);
        }
    }
}

} // namespace
