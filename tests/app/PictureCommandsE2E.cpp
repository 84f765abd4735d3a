// A snapshot from a connected simulated camera reaches the view picture and, with automatic
// saving on, the BMP library folder.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/StartUp.h"

#include "camera/VideoCameraDS.h"
#include "platform/media/devices/SimulatedCameraProvider.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "support/SimulatedCameras.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

class PictureCommandsLive : public testing::Test {
protected:
    void SetUp() override
    {
        ui::setSplashDurationForTesting(0);
        testenv::installProgramFiles();
        QDir::setCurrent(QDir::tempPath());
        media::sim::registerSimulatedCameraElement();
        setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(folder.path()).constData(), 1);
        media::setDeviceProvidersForTesting({&provider});
    }
    void TearDown() override
    {
        if (MainForm) {
            MainForm->IsConnected = false;
            MainVideoCamera->DeviceDisConnect();
            MainForm->Free();
        }
        media::resetDeviceProviders();
        unsetenv("KVALA_SIMULATED_CAMERAS");
    }

    QTemporaryDir folder;
    media::SimulatedCameraProvider provider{folder.path()};
    ui::ScopedFixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30))};
    QStringList errors;
    ui::ScopedDialogAnswers answers{{[](const ui::MessageBoxQuestion&) { return 1; },
                                     [this](const QString& message) { errors << message; }}};
};

TEST_F(PictureCommandsLive, AutomaticSnapshotOfTheCameraIsSavedAndShown)
{
    QFile description(folder.filePath("scope.ini"));
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write("name=Scope\nformats=640x480\npattern=card\n");
    description.close();
    startup::CreateWindows(*static_cast<ui::Application*>(QCoreApplication::instance()));
    ASSERT_NE(MainForm, nullptr);
    MainForm->Connect_BtnClick();
    ASSERT_TRUE(MainForm->IsConnected);
    ASSERT_TRUE(graphtest::waitFor([] {
        TBitmap probe;
        return MainVideoCamera->VideoSnapShot(&probe, 0, 0) && probe.Width() == 640;
    }));
    for (const QString& name : QDir(LibraryFolders[0]).entryList(QDir::Files))
        QFile::remove(LibraryFolders[0] + "/" + name);

    MainForm->AutoSave->SetChecked(true);
    MainForm->PageControl1->SetActivePageIndex(0);
    MainForm->CaptureImage_BtnClick();

    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    const QString saved = LibraryFolders[0] + "/Bmp_20260315102030.bmp";
    ASSERT_TRUE(QFileInfo::exists(saved));
    TBitmap file;
    file.LoadFromFile(saved);
    EXPECT_EQ(file.image(), MainForm->Image1->Picture()->Bitmap()->image());
    EXPECT_EQ(file.Width(), 640);
    EXPECT_EQ(MainForm->Image1->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(MainForm->UndoRing.EditCount, 1);
    EXPECT_EQ(MainForm->PageControl1->ActivePageIndex(), 0);
}

} // namespace
