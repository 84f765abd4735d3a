// The ruler tool bar on the simulated camera, as a person uses it: the switch bar's Draw
// button shows it under the video, the freeze button holds the frame, a line is drawn and the
// copy button puts the measured picture into the picture panel and onto the clipboard; a copy
// that cannot grab a frame leaves the panel's picture as it was.

#include "app/MainForm.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntToolButton.h"
#include "support/MainWindowWithCameras.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>

namespace {

using graphtest::waitFor;

class RulerToolBarLive : public MainWindowWithCameras<> {
protected:
    void TearDown() override
    {
        MainWindowWithCameras<>::TearDown();
        SetDefaultDrawingState();
        ShapeMenuIndex = 1;
        ShapeMenuType = dtLine;
    }
    // Every question about unsaved changes is answered Cancel.
    ui::ScopedDialogAnswers answers{[] {
        ui::DialogAnswers answers;
        answers.messageBox = [](const ui::MessageBoxQuestion&) { return int(mrCancel); };
        return answers;
    }()};
};

TEST_F(RulerToolBarLive, DrawOpensTheBarAndCopyShowsTheMeasuredPictureUnlessNoFrameCanBeGrabbed)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    TVideoCameraDS* view = MainVideoCamera;
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));

    MainForm->UpdateActions();
    ASSERT_TRUE(MainForm->VmrAvailable);
    ASSERT_FALSE(MainForm->ChangeMode_ToolBar->isHidden());
    MainForm->ChangeModeTB_Draw->click();
    MainForm->UpdateActions();
    EXPECT_TRUE(MainForm->RulerToolBarVisible());
    EXPECT_TRUE(MainForm->DrawRuler_ToolBar->isVisible());
    EXPECT_EQ(MainForm->DrawRuler_ToolBar->geometry(), QRect(0, 364, 400, 29));
    EXPECT_EQ(DrawState.DrawingDisabled, 0) << "Line is the shape at start";

    MainForm->DrawRulerTB_LockFrame->click();
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 1);
    QWidget* top = view->DrawingLayer;
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(50, 150));
    QTest::mouseMove(top, QPoint(150, 150));
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_GT(MeasureInfoSettings.LineLength, 0.0f);

    MainForm->DrawRulerTB_CopyImage->click();
    TBitmap* picture = MainForm->Image1->Picture()->Bitmap();
    ASSERT_EQ(QSize(picture->Width(), picture->Height()), QSize(640, 480)) << "the still's own size";
    ASSERT_TRUE(ui::Clipboard::HasBitmap());
    EXPECT_EQ(ui::Clipboard::GetBitmap().size(), QSize(640, 480));
    const QImage copied = picture->image().copy();

    // Back to the live picture during a recording: the grabber is out of the graph.
    MainForm->DrawRulerTB_LockFrame->click();
    EXPECT_EQ(DrawState.WorkingItem.FrameFrozen, 0);
    view->GrabberDetached = true;
    MainForm->DrawRulerTB_CopyImage->click();
    view->GrabberDetached = false;
    EXPECT_EQ(picture->image(), copied) << "the panel keeps the user's picture";
    EXPECT_EQ(DrawSaveImage, nullptr);

    // Leaving the measuring bar clears the drawing and turns drawing off.
    MainForm->ChangeModeTB_Compare->click();
    MainForm->UpdateActions();
    EXPECT_FALSE(MainForm->RulerToolBarVisible());
    EXPECT_EQ(DrawState.DrawingDisabled, 1);
}

} // namespace
