/*
 * Opens the camera view's format and source dialogs on a simulated camera and checks what follows:
 * the restarted graph, the sizes, the drawing state and the brightness of the picture. A test
 * first installs a driver that answers the dialog, then calls the dialog method and looks at the
 * view and at globals such as DrawStage and ResolutionChanged. Those globals outlive the view, so
 * a test sets the ones whose change it checks.
 */
#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "support/CutTexts.h"
#include "support/SimulatedCameras.h"
#include "support/FakeHost.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/simcam/CameraControls.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QDialog>
#include <QSlider>
#include <QTemporaryDir>

using graphtest::waitFor;

namespace {

class PropertyDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480 1280x1024 1600x1200\npattern=card\n"));
        ASSERT_TRUE(view.SearchDevice());
        ASSERT_TRUE(view.DeviceConnect());
    }
    // A driver may hold references to a test's locals, so it must not stay installed after the
    // test.
    void TearDown() override { com::setPropertyFrameDriver({}); }

    QSize grabbedFrameSize()
    {
        // If no frame arrives, the image stays null and the size is 0 x 0, which no expected size
        // equals.
        QImage frame;
        waitFor([&] { return view.SnapshotGrabber->CurrentFrame(&frame); });
        return frame.size();
    }

    // Answers the format dialog by choosing the entry that names `size`; each of its texts
    // shows whole.
    void chooseFormat(const QString& size)
    {
        // `size` is captured by value because the driver runs after this function has returned.
        com::setPropertyFrameDriver([size](com::PropertyFrameSession& frame) {
            const QStringList cut = texts::cutTexts(frame.dialog());
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
            auto* list = frame.pageWidget(0)->findChild<QListWidget*>("Format_List");
            ASSERT_TRUE(list);
            const auto matches = list->findItems(size, Qt::MatchContains);
            ASSERT_FALSE(matches.isEmpty()) << size.toStdString();
            list->setCurrentItem(matches.first());
            frame.pressOk();
        });
    }

    // Answers the source dialog by moving its brightness slider up by `step`, then OK.
    static void raiseBrightnessInTheSourceDialog(int step)
    {
        com::setPropertyFrameDriver([step](com::PropertyFrameSession& frame) {
            auto* brightness = frame.pageWidget(0)->findChild<QSlider*>("Brightness_Slider");
            ASSERT_TRUE(brightness);
            // QSlider clamps to its maximum, so the step needs room above the current value; the
            // callers reset the camera to its defaults first.
            brightness->setValue(brightness->value() + step);
            frame.pressOk();
        });
    }

    // The order matters: the view is declared last and so destroyed first, while the host it
    // points to and the cameras still exist.
    graphtest::SimulatedCameras cameras;
    FakeHost host;
    TVideoCameraDS view{nullptr, &host};
};

TEST_F(PropertyDialogs, NewFormatRestartsTheGraphAtThatSize)
{
    host.rulerToolBarVisible = true;
    ResolutionChanged = false;
    // Not zero, so that the clearing can be seen.
    DrawStage = 1;
    chooseFormat("1280 x 1024");

    EXPECT_EQ(view.VideoFormatDlg(), 1);
    EXPECT_EQ(view.FilterGraph->State(), TFilterGraph::gsPlaying);
    EXPECT_EQ(VideoWidth, 1280);
    EXPECT_EQ(CaptureHeight, 1024);
    // A frozen still is released to the live size, which is the new one.
    EXPECT_EQ(LiveWidth, 1280);
    EXPECT_EQ(LiveHeight, 1024);
    EXPECT_TRUE(ResolutionChanged);
    EXPECT_EQ(DrawStage, 0); // the measurement drawing was cleared for the new size
    EXPECT_FALSE(RulersNeedRedraw); // redrawn, since the ruler tool bar is shown
    EXPECT_EQ(grabbedFrameSize(), QSize(1280, 1024));

    // The same width again is no change of resolution.
    ResolutionChanged = false;
    DrawStage = 1;
    chooseFormat("1280 x 1024");
    EXPECT_EQ(view.VideoFormatDlg(), 1);
    EXPECT_FALSE(ResolutionChanged);
    EXPECT_EQ(DrawStage, 1);
}

// The counterpart of the test above: with the tool bar hidden the rulers are only marked for a
// later redraw.
TEST_F(PropertyDialogs, RulersWaitForTheirToolBarAfterAResolutionChange)
{
    host.rulerToolBarVisible = false;
    chooseFormat("1600 x 1200");
    EXPECT_EQ(view.VideoFormatDlg(), 1);
    EXPECT_TRUE(RulersNeedRedraw);
}

TEST_F(PropertyDialogs, SourceDialogChangesTheLivePictureAndKeepsTheGraphRunning)
{
    // These are the values the source dialog changes, reached by the camera's folder and not
    // through the view.
    auto controls = media::sim::controlsFor(cameras.folder() + "/scope");
    controls->resetToDefaults();
    QImage before;
    ASSERT_TRUE(waitFor([&] { return view.SnapshotGrabber->CurrentFrame(&before); }));

    raiseBrightnessInTheSourceDialog(40);
    EXPECT_EQ(view.VideoSourceDlg(), 1);
    EXPECT_EQ(view.FilterGraph->State(), TFilterGraph::gsPlaying);

    // The next frames come out brighter.
    const QRgb original = before.pixel(10, 10);
    // Frames made before the change may still arrive, hence the wait. 40 slider steps have to give
    // more than 20 levels of red, so no exact mapping is assumed.
    EXPECT_TRUE(waitFor([&] {
        QImage frame;
        return view.SnapshotGrabber->CurrentFrame(&frame) && qRed(frame.pixel(10, 10)) > qRed(original) + 20;
    }));
    controls->resetToDefaults();
}

TEST_F(PropertyDialogs, BothDialogsBelongToTheWindowSetAsOwnerElseToTheViewsWindow)
{
    QWidget owner;
    QWidget viewWindow;
    view.setParent(&viewWindow);
    struct Case {
        const char* what;
        QWidget* handle;
        QWidget* expectedOwner;
        int (TVideoCameraDS::*dialog)();
    };
    const Case cases[] = {
        {"format dialog, owner set", &owner, &owner, &TVideoCameraDS::VideoFormatDlg},
        {"source dialog, owner set", &owner, &owner, &TVideoCameraDS::VideoSourceDlg},
        {"source dialog, no owner", nullptr, &viewWindow, &TVideoCameraDS::VideoSourceDlg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.SetHandle(c.handle);
        // Null again for each case, so the owner found by the previous one cannot pass.
        QWidget* shownOwner = nullptr;
        com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
            shownOwner = com::propertyFrameOwner(frame.pageWidget(0));
            frame.pressCancel();
        });
        // The result is 1 after Cancel too, as it is after OK in the other tests.
        EXPECT_EQ((view.*c.dialog)(), 1);
        EXPECT_EQ(shownOwner, c.expectedOwner);
    }
    // `viewWindow` dies at the end of this test and a Qt parent deletes its children; the view is
    // a member of the fixture and has to be detached first.
    view.setParent(nullptr);
}

TEST_F(PropertyDialogs, TheSourceDialogStillAdjustsTheCameraWhileItRecords)
{
    auto controls = media::sim::controlsFor(cameras.folder() + "/scope");
    controls->resetToDefaults();
    const long before = controls->value(media::sim::Control::Brightness);
    QTemporaryDir folder;
    ASSERT_TRUE(view.VideoCaptureAvi(folder.filePath("take.avi"))) << view.RecordingFailure().toStdString();

    raiseBrightnessInTheSourceDialog(40);
    EXPECT_EQ(view.VideoSourceDlg(), 1);
    // Read from the control and not from a frame, since the snapshot grabber is detached during a
    // recording.
    EXPECT_EQ(controls->value(media::sim::Control::Brightness), before + 40);
    EXPECT_TRUE(view.VideoCaptureAviStop());
    controls->resetToDefaults();
}

} // namespace
