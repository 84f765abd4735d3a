// The main window over a simulated camera: it is its camera view's host, a disconnect leaves
// nothing of the live camera behind, and closing disconnects even when the settings cannot
// be written.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/com/PropertyFrame.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TTntToolButton.h"
#include "support/MainWindowWithCameras.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>

namespace {

using graphtest::waitFor;

// Counts what the camera view asks of its window.
class RecordingMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    // The base class calls this through a const method, so the counter has to be mutable. The
    // answer false matters as well: with no ruler tool bar showing, a redraw of the rulers stays
    // pending, which the width test checks through RulersNeedRedraw.
    bool RulerToolBarVisible() const override
    {
        ++rulerQuestions;
        return false;
    }
    mutable int rulerQuestions = 0;
};

class MainWindowLive : public MainWindowWithCameras<> {
protected:
    // The frame driver and DrawState are program-wide and outlive a test, so both are put back
    // before the base class takes its part down.
    void TearDown() override
    {
        com::setPropertyFrameDriver({});
        DrawState.WorkingItem.FrameFrozen = 0;
        MainWindowWithCameras<>::TearDown();
    }

    // Declared before answers, whose handler appends here through this; members are destroyed in
    // reverse order, so the handler goes before the list it writes to.
    QStringList errors;
    ui::ScopedDialogAnswers answers{{[](const ui::MessageBoxQuestion&) { return 1; },
                                     [this](const QString& message) { errors << message; }}};
};

TEST_F(MainWindowLive, TheMainViewAsksItsWindowAboutTheRulersAfterTheWidthChanged)
{
    plug("scope.ini", "Scope", "formats=640x480 1280x1024\n");
    // Made directly instead of through createWindows, so that the program-wide MainForm is this
    // counting subclass; the next assertion confirms that it is.
    auto* form = new RecordingMainForm(QCoreApplication::instance());
    ASSERT_EQ(MainForm, form);
    EXPECT_EQ(MainVideoCamera->host(), static_cast<CameraViewHost*>(form));

    form->Connect_BtnClick();
    ASSERT_TRUE(form->IsConnected);
    // Connecting may already ask about the rulers, so only questions beyond this count belong to
    // the format change.
    const int afterConnect = form->rulerQuestions;
    // Installed before VideoFormatClick, because it acts on the property frame that the click
    // opens. An ASSERT that fails in here leaves only this lambda, and then OK is not pressed.
    com::setPropertyFrameDriver([](com::PropertyFrameSession& frame) {
        auto* list = frame.pageWidget(0)->findChild<QListWidget*>("Format_List");
        ASSERT_TRUE(list);
        const auto matches = list->findItems("1280 x 1024", Qt::MatchContains);
        ASSERT_FALSE(matches.isEmpty());
        list->setCurrentItem(matches.first());
        frame.pressOk();
    });

    form->VideoFormatClick();

    EXPECT_EQ(VideoWidth, 1280);
    EXPECT_GT(form->rulerQuestions, afterConnect);
    EXPECT_TRUE(RulersNeedRedraw) << "the rulers wait for their tool bar";
}

// The button's disconnect and a camera pulled out while connected both drop the frozen still
// and the measurement being drawn.
TEST_F(MainWindowLive, ADisconnectClearsTheMeasurementsAndTheFrozenStill)
{
    const struct {
        const char* how;
        bool unplug;
    } cases[] = {{"the connect button", false}, {"the camera pulled out", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        plug("scope.ini", "Scope");
        // The first round makes the window and the second reuses it, so a camera plugged in again
        // must also be noticed by a window already running; hence the wait for IsDevicePresent.
        if (!MainForm)
            createWindows();
        ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
        MainForm->Connect_BtnClick();
        ASSERT_TRUE(MainForm->IsConnected);
        // A pressed button under this name, the measured point and the non-zero DrawStage below
        // are traces of a measurement in progress; each must be gone after the disconnect.
        auto* lockFrame = new TTntToolButton(MainForm, MainForm->ClientArea);
        lockFrame->SetName("DrawRulerTB_LockFrame");
        lockFrame->SetDown(true);
        DrawState.WorkingItem.FrameFrozen = 1;
        DrawState.WorkingItem.p1 = {12, 34};
        DrawStage = 2;

        if (c.unplug) {
            // The simulated camera exists as long as its file does. The window learns of the
            // removal only while events are processed, so the checks wait until it has.
            QFile::remove(folder.filePath("scope.ini"));
            ASSERT_TRUE(waitFor([] { return !MainForm->IsDevicePresent; }));
        } else {
            MainForm->Connect_BtnClick();
        }

        EXPECT_FALSE(MainForm->IsConnected);
        EXPECT_FALSE(lockFrame->Down());
        EXPECT_EQ(DrawStage, 0);
        EXPECT_EQ(DrawState.WorkingItem.p1.x, 0);
        EXPECT_EQ(DrawState.WorkingItem.p1.y, 0);
        // Deleted before the next round, which would otherwise add a second child of the same name
        // to the window.
        delete lockFrame;
        DrawState.WorkingItem.FrameFrozen = 0;
    }
}

TEST_F(MainWindowLive, ClosingDisconnectsTheCameraEvenWhenTheSettingsCannotBeWritten)
{
    plug("scope.ini", "Scope");
    createWindows();
    MainForm->Show();
    MainForm->Connect_BtnClick();
    ASSERT_TRUE(MainVideoCamera->Connected);
    // A folder where the settings file goes: the write fails, even for root.
    const QString settingsFile = testenv::programFolder() + "/Sys/UserSysInfo.ini";
    // mkpath cannot make a folder where a regular file of that name exists, so the file goes
    // first.
    QFile::remove(settingsFile);
    ASSERT_TRUE(QDir().mkpath(settingsFile));

    MainForm->Close();

    // Exactly one message: the failed write is reported once, and the checks below show that the
    // close still ran to its end.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("UserSysInfo.ini")) << errors[0].toStdString();
    EXPECT_FALSE(MainVideoCamera->Connected);
    EXPECT_FALSE(MainForm->isVisible());
    // Left in place, the folder would block the settings file for whatever uses the same program
    // folder next.
    QDir(settingsFile).removeRecursively();
}

} // namespace
