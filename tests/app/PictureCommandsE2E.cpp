// A snapshot from a connected simulated camera reaches the view picture and, with automatic
// saving on, the BMP library folder.

#include "app/Globalvar.h"
#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "support/MainWindowWithCameras.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Takes one picture from a simulated camera through the capture command and compares the saved
// file with what the view shows. The test plugs the camera in before creating the windows,
// connects, and waits until a frame can be read before capturing. The fixture fixes the clock,
// which makes the file name predictable, and collects error messages for the check after the
// capture.
class PictureCommandsLive : public MainWindowWithCameras<> {
protected:
    ui::ScopedFixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30))};
    QStringList errors;
    ui::ScopedDialogAnswers answers{{[](const ui::MessageBoxQuestion&) { return 1; },
                                     [this](const QString& message) { errors << message; }}};
};

TEST_F(PictureCommandsLive, AutomaticSnapshotOfTheCameraIsSavedAndShown)
{
    plug("scope.ini", "Scope", "pattern=card\n");
    createWindows();
    MainForm->Connect_BtnClick();
    ASSERT_TRUE(MainForm->IsConnected);
    // A frame may arrive some time after connecting, so the test polls until a snapshot succeeds
    // at the full width of 640.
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
    // BMP loses nothing, so the file must equal the view's bitmap, which stays 640 wide while the
    // control showing it measures 400 by 300.
    EXPECT_EQ(file.image(), MainForm->Image1->Picture()->Bitmap()->image());
    EXPECT_EQ(file.Width(), 640);
    EXPECT_EQ(MainForm->Image1->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(MainForm->Pictures().editCount(), 1);
    EXPECT_EQ(MainForm->PageControl1->ActivePageIndex(), 0);
}

} // namespace
