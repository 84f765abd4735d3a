#pragma once

#include "camera/VideoCameraDS.h"
#include "FakeHost.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdlib>

// A camera view in an 800 x 600 window, with a fake host and the simulated cameras' folder.
// A test may turn the mixer off; it is on again for the next test.
class ViewInWindow : public testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(800, 600);
        view = new TVideoCameraDS(&parent, &host);
    }
    void TearDown() override { unsetenv("KVALA_NO_MIXER"); }

    graphtest::SimulatedCameras cameras;
    FakeHost host;
    QWidget parent;
    TVideoCameraDS* view = nullptr;  // owned by the window
};
