// The calibration window over simulated cameras: the connect error it reports, and the
// ruler-scale dialog's calibration button handing the camera from the main view to the
// calibration view and back.

#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/RulerScaleDlg.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntRadioGroup.h"
#include "support/CalibrationWindows.h"
#include "support/ModalSteps.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

using graphtest::waitFor;

class Calibrating : public CalibrationWindows {
protected:
    // Delivers the event synchronously, so the window's activation handling has finished when this
    // returns and the test does not depend on the desktop giving the window focus.
    static void activate()
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(CalibrateWindow, &activation);
    }
};

// The camera is listed as present but its start fails, so each activation meets the same connect
// error. The test counts the boxes over two openings: three activations give one box, and closing
// followed by two more activations brings the total to two.
TEST_F(Calibrating, AFailingConnectIsReportedOncePerOpening)
{
    plug("a.ini", "Broken Scope", "fail_start=1\n");
    createWindows();
    ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
    QList<ui::MessageBoxQuestion> boxes;
    // Answers each message box in place of a user and records its question, so the length of the
    // list is the number of boxes raised. The list is captured by reference and is declared first
    // so that it outlives the handler.
    ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                         boxes << question;
                                         return 1;
                                     },
                                     {}});

    // Closing the error box activates the window again, which tries again, silently.
    for (int activation = 0; activation < 3; ++activation)
        activate();
    // This has to stop the test when it fails, because the next lines index the first box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, MessgeBoxData.ConnectFailed_MsgBox);
    EXPECT_EQ(boxes[0].caption, MessgeBoxData.ErrorTitle_MsgBox);
    EXPECT_FALSE(MainForm->IsConnected);
    EXPECT_FALSE(CalibrateWindow->CoverPanel->isHidden());

    // Closing ends the opening, so the first activation afterwards reports the error again and the
    // second is silent: 1 + 1 = 2 boxes.
    CalibrateWindow->Close();
    activate();
    activate();
    EXPECT_EQ(boxes.size(), 2);
}

// Three sources of state are given different values beforehand: the live drawing state, its saved
// copy and the dialog's ruler choices. The values seen during and after the calibration then tell
// which source was used.
TEST_F(Calibrating, TheButtonLendsTheCameraToTheCalibrationAndRestoresTheDrawing)
{
    plug("scope.ini", "Scope", "pattern=field\n");
    createWindows();
    ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
    MainForm->Connect_BtnClick();
    ASSERT_TRUE(MainForm->IsConnected);
    ASSERT_TRUE(MainVideoCamera->Connected);

    // The user's drawing state, with a saved twin that differs from it.
    OverlapMode = true;
    DrawState.DrawingDisabled = 1;
    DrawState.WorkingItem.DrawType = dtRectangle;
    DrawState.WorkingItem.RulerHidden = 1;
    // Copies everything first and then changes three fields. A restore that took its values from
    // the saved copy would bring back the ellipse and the visible rulers, and the loop at the end
    // would fail.
    DrawStateTemp = DrawState;
    DrawStateTemp.DrawingDisabled = 0;
    DrawStateTemp.WorkingItem.DrawType = dtEllipse;
    DrawStateTemp.WorkingItem.RulerHidden = 0;
    // Rulers stored in the scale, and other ones chosen in the dialog.
    ActiveRulerScale.HorizontalPos = 3;
    ActiveRulerScale.VerticalPos = 1;
    ActiveRulerScale.HorizontalOrigin = 0;
    ActiveRulerScale.VerticalOrigin = 0;
    // The choices 2, 2, 1, 2 differ from the stored 3, 1, 0, 0 in each position, so no match can
    // come about by chance.
    SetRulerDlg->HorizontalPos_RG->SetItemIndex(2);
    SetRulerDlg->VerticalPos_RG->SetItemIndex(2);
    SetRulerDlg->HorizontalOrigin_RG->SetItemIndex(1);
    SetRulerDlg->VerticalOrigin_RG->SetItemIndex(2);

    // The flags start at the opposite of what is expected, so the checks fail if the step inside
    // the calibration window never runs.
    struct Seen {
        bool mainConnected = true;
        bool calibrationConnected = false;
        bool coverHidden = false;
        int rulers[4] = {};
        bool overlap = true;
        std::int32_t drawType = 0;
    } seen;
    // Has to be registered before the button is pressed, because that call returns only once the
    // calibration window has closed.
    whenReady([] { return CalibrateWindow->isVisible() && CalibrateVideoCamera->Connected; },
              [&] {
                  seen.mainConnected = MainVideoCamera->Connected;
                  // The main form's flag is true here although the main view is disconnected: it
                  // also covers the camera while the calibration view holds it.
                  seen.calibrationConnected = MainForm->IsConnected;
                  seen.coverHidden = CalibrateWindow->CoverPanel->isHidden();
                  const RulerScaleControl& scale = ActiveRulerScale;
                  const int rulers[4] = {scale.HorizontalPos, scale.VerticalPos, scale.HorizontalOrigin,
                                         scale.VerticalOrigin};
                  std::copy(rulers, rulers + 4, seen.rulers);
                  seen.overlap = OverlapMode;
                  seen.drawType = DrawState.WorkingItem.DrawType;
                  // 100 hundredths are 1.00 mm, and 1.00 mm over 64 pixels is 0.015625 mm per
                  // pixel. Times 640 x 480 that is 10.00 x 7.50 mm, held in hundredths as 1000 and
                  // 750. The real length goes in first because the scale is worked out when the
                  // line's length is reported.
                  CalibrateWindow->CSpinEdit_RealLength->SetValue(100);
                  // No line is dragged: the length is stored in the drawing state and reported by
                  // hand, which keeps the result independent of mouse positions.
                  DrawState.WorkingItem.MeasuredLength = 64;
                  CalibrateWindow->CalibrationLengthChanged(64);
                  CalibrateWindow->Btn_QuitDlg->click();
              },
              [] { CalibrateWindow->QuitCalibrate(); });
    SetRulerDlg->SemiAutomaticBtnClick();

    // While calibrating: the calibration view had the camera, the dialog's rulers, a line.
    EXPECT_FALSE(seen.mainConnected);
    EXPECT_TRUE(seen.calibrationConnected);
    EXPECT_TRUE(seen.coverHidden);
    EXPECT_EQ(std::vector<int>(seen.rulers, seen.rulers + 4), (std::vector<int>{2, 2, 1, 2}));
    EXPECT_FALSE(seen.overlap);
    EXPECT_EQ(seen.drawType, dtLine);

    // Afterwards: the main view has it back, the drawing state is the user's in both copies.
    EXPECT_FALSE(CalibrateVideoCamera->Connected);
    EXPECT_TRUE(MainForm->IsConnected);
    EXPECT_TRUE(MainVideoCamera->Connected);
    EXPECT_EQ(ActiveRulerScale.CalibrationMode, 0);
    EXPECT_TRUE(OverlapMode);
    for (const DrawStateData* state : {&DrawState, &DrawStateTemp}) {
        EXPECT_EQ(state->DrawingDisabled, 1);
        EXPECT_EQ(state->WorkingItem.DrawType, dtRectangle);
        EXPECT_EQ(state->WorkingItem.RulerHidden, 1);
    }
    // The ruler positions go back to the stored ones, not to the dialog's choices that were in
    // force during the calibration, while the measured lengths below are kept.
    EXPECT_EQ(ActiveRulerScale.HorizontalPos, 3);
    EXPECT_EQ(ActiveRulerScale.VerticalPos, 1);
    EXPECT_EQ(ActiveRulerScale.HorizontalOrigin, 0);
    EXPECT_EQ(ActiveRulerScale.VerticalOrigin, 0);

    // The measured lengths are in the scale and the dialog's fields, not yet in the file.
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 1000);
    EXPECT_EQ(ActiveRulerScale.VerticalValue, 750);
    EXPECT_EQ(SetRulerDlg->hCSpinEdit->Value(), 1000);
    EXPECT_EQ(SetRulerDlg->vCSpinEdit->Value(), 750);
    EXPECT_TRUE(SetRulerDlg->SaveBtn->isEnabled());
}

// The main view is never connected here, so the calibration window takes a camera that is merely
// present. With the device gone there is nothing to hand back, and both views must end up
// disconnected.
TEST_F(Calibrating, UnpluggingTheCameraEndsTheCalibration)
{
    plug("scope.ini", "Scope", "pattern=field\n");
    createWindows();
    ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));

    bool unplugged = false;
    whenReady([] { return CalibrateWindow->isVisible() && CalibrateVideoCamera->Connected; },
              [&] {
                  // Deleting the camera's description file is what unplugs it. The result is kept,
                  // since a failed deletion would leave the camera present and make the later
                  // checks misleading.
                  unplugged = QFile::remove(folder.filePath("scope.ini"));
                  // The device change closes the window from the message loop.
              },
              [] { CalibrateWindow->QuitCalibrate(); });
    SetRulerDlg->SemiAutomaticBtnClick();

    EXPECT_TRUE(unplugged);
    EXPECT_FALSE(CalibrateWindow->isVisible());
    EXPECT_FALSE(CalibrateVideoCamera->Connected);
    EXPECT_FALSE(MainForm->IsConnected);
    EXPECT_FALSE(MainForm->IsDevicePresent);
    EXPECT_EQ(ActiveRulerScale.CalibrationMode, 0);
}

} // namespace
