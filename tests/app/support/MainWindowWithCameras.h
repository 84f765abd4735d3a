#pragma once

// The program's windows over simulated cameras: description files in a temporary folder,
// served by the given provider alone; the main window is disconnected before it is freed.

#include "ProgramWindows.h"

#include "app/MainForm.h"
#include "support/SimulatedCameras.h"

#include "camera/VideoCameraDS.h"
#include "platform/media/devices/SimulatedCameraProvider.h"
#include "platform/media/devices/VideoDevice.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

template <class Provider = media::SimulatedCameraProvider>
class MainWindowWithCameras : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        media::sim::registerSimulatedCameraElement();
        setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(folder.path()).constData(), 1);
        media::setDeviceProvidersForTesting({&provider});
    }
    void TearDown() override
    {
        if (MainForm) {
            MainForm->IsConnected = false;
            MainVideoCamera->DeviceDisConnect();
        }
        ProgramWindows::TearDown();
        media::resetDeviceProviders();
        unsetenv("KVALA_SIMULATED_CAMERAS");
    }

    // A camera described by `file` in the folder, 640 x 480, with any further lines.
    void plug(const QString& file, const QString& name, const QByteArray& more = {})
    {
        QFile description(folder.filePath(file));
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write("name=" + name.toUtf8() + "\nformats=640x480\n" + more);
    }
    // The main window shown and connected to a camera that films the stage micrometer; call
    // through ASSERT_NO_FATAL_FAILURE.
    void connectToMicrometer()
    {
        plug("scope.ini", "Scope", "pattern=field\n");
        createWindows();
        ASSERT_TRUE(graphtest::waitFor([] { return MainForm->IsDevicePresent; }));
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
        MainForm->Connect_BtnClick();
        ASSERT_TRUE(MainForm->IsConnected);
    }
    QTemporaryDir folder;
    Provider provider{folder.path()};
};
