// The bars under the live video on the simulated camera's still test card, as a person uses
// them: the video-control bar fitted to the camera's ranges and setting it, the flips, and
// the frames as the renderer shows them with the marks and the compare picture over them.

#include "app/CalibrateDlg.h"
#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "camera/VideoOverlay.h"
#include "platform/com/CameraControlInterfaces.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"
#include "support/MainWindowWithCameras.h"
#include "support/MicrometerPictures.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

using graphtest::waitFor;

class LiveToolBarsLive : public MainWindowWithCameras<> {
protected:
    void TearDown() override
    {
        MainWindowWithCameras<>::TearDown();
        CurrentFlipMode = 3;
        CrossLineColor = clRed;
    }
    // The window shown and connected to a camera showing the still test card; call through
    // ASSERT_NO_FATAL_FAILURE.
    void connectToTestCard()
    {
        plug("card.ini", "Card", "pattern=card\n");
        createWindows();
        ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
        MainForm->Connect_BtnClick();
        ASSERT_TRUE(MainForm->IsConnected);
        ASSERT_TRUE(waitFor([] { return MainVideoCamera->VideoWindow->GetRenderedImage(nullptr); }));
        MainForm->UpdateActions();
        ASSERT_TRUE(MainForm->VmrAvailable);
    }
    // A switch button pressed as the user does, and the bars shown as the idle update shows them.
    void switchTo(TTntToolButton* button)
    {
        button->click();
        MainForm->UpdateActions();
    }
    static QImage rendered()
    {
        QImage frame;
        EXPECT_TRUE(MainVideoCamera->VideoWindow->GetRenderedImage(&frame));
        return frame;
    }
    // Waits until the renderer shows a frame that passes `test`; the last frame seen in `last`.
    static bool waitForFrame(const std::function<bool(const QImage&)>& test, QImage* last = nullptr)
    {
        QImage frame;
        const bool seen = waitFor([&] {
            frame = rendered();
            return !frame.isNull() && test(frame);
        });
        if (last)
            *last = frame;
        return seen;
    }
    static long cameraValue(long property, long* flags = nullptr)
    {
        long value = 0, mode = 0;
        if (property == CameraControl_Exposure) {
            IAMCameraControl* control = nullptr;
            EXPECT_EQ(CapData.Source->QueryCameraControl(&control), S_OK);
            if (control) // borrowed from the camera filter, which keeps it
                EXPECT_EQ(control->Get(property, &value, &mode), S_OK);
        } else {
            IAMVideoProcAmp* procAmp = nullptr;
            EXPECT_EQ(CapData.Source->QueryVideoProcAmp(&procAmp), S_OK);
            if (procAmp)
                EXPECT_EQ(procAmp->Get(property, &value, &mode), S_OK);
        }
        if (flags)
            *flags = mode;
        return value;
    }
};

QColor topLeft(const QImage& frame) { return frame.pixelColor(8, 8); }

TEST_F(LiveToolBarsLive, TheVideoControlBarFitsTheCameraAndEveryOpeningPutsItsDefaultsBack)
{
    ASSERT_NO_FATAL_FAILURE(connectToTestCard());
    TMainForm& form = *MainForm;
    const media::sim::Bgr card = media::sim::testCardColour(media::sim::Quadrant::TopLeft);
    const QColor plain(card.r, card.g, card.b);

    switchTo(form.ChangeModeTB_VideoCtrl);
    ASSERT_FALSE(form.VideoCtrl_ToolBar->isHidden());
    EXPECT_EQ(form.VideoCtrl_ToolBar->geometry(), QRect(0, 364, 400, 29));
    for (TTntToolButton* button : {form.VideoCtrlTB_Brightness, form.VideoCtrlTB_Contrast, form.VideoCtrlTB_Exposure})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    TTntTrackBar* brightness = form.VideoCtrlTB_BrightnessTKB;
    EXPECT_EQ(std::pair(brightness->minimum(), brightness->maximum()), std::pair(-64, 64));
    EXPECT_EQ(brightness->value(), 0);
    EXPECT_EQ(std::pair(form.VideoCtrlTB_ContrastTKB->minimum(), form.VideoCtrlTB_ContrastTKB->value()), std::pair(0, 32));
    long flags = 0;
    EXPECT_EQ(cameraValue(CameraControl_Exposure, &flags), -6);
    EXPECT_EQ(flags, CameraControl_Flags_Auto);

    // The track bar opens with its button; the user's move sets the camera.
    form.VideoCtrlTB_Brightness->click();
    form.UpdateActions();
    ASSERT_TRUE(brightness->isEnabled());
    brightness->setValue(40);
    EXPECT_EQ(cameraValue(VideoProcAmp_Brightness), 40);
    const QColor brighter(std::min(card.r + 40, 255), std::min(card.g + 40, 255), std::min(card.b + 40, 255));
    QImage frame;
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == brighter; }, &frame))
        << topLeft(frame).name().toStdString();
    saveScreenshotIfAsked("KVALA_VIDEO_CONTROL_SCREENSHOT", form);

    // Exposure by hand: manual at the default, then at the bar's position; released, automatic.
    form.VideoCtrlTB_Exposure->click();
    EXPECT_EQ(cameraValue(CameraControl_Exposure, &flags), -6);
    EXPECT_EQ(flags, CameraControl_Flags_Manual);
    form.UpdateActions();
    form.VideoCtrlTB_ExposureTKB->setValue(-4);
    EXPECT_EQ(cameraValue(CameraControl_Exposure, &flags), -4);
    EXPECT_EQ(flags, CameraControl_Flags_Manual);
    form.VideoCtrlTB_Exposure->click();
    EXPECT_EQ(cameraValue(CameraControl_Exposure, &flags), -6);
    EXPECT_EQ(flags, CameraControl_Flags_Auto);

    // Leaving and coming back puts brightness back to its default.
    switchTo(form.ChangeModeTB_Cross);
    switchTo(form.ChangeModeTB_VideoCtrl);
    EXPECT_EQ(cameraValue(VideoProcAmp_Brightness), 0);
    EXPECT_EQ(brightness->value(), 0);
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == plain; }, &frame))
        << topLeft(frame).name().toStdString();
}

TEST_F(LiveToolBarsLive, TheBarsFlipTheVideoAndRememberItWhileTheMediaBarsMappingDiffers)
{
    ASSERT_NO_FATAL_FAILURE(connectToTestCard());
    TMainForm& form = *MainForm;
    switchTo(form.ChangeModeTB_VideoCtrl);
    form.VideoCtrlTB_LeftOthers->click();
    EXPECT_EQ(MainVideoCamera->ViewFlipMode, fmRotated180);
    EXPECT_EQ(CurrentFlipMode, fmRotated180);
    // Turned half round: the bottom-right quadrant shows at the top left.
    const media::sim::Bgr corner = media::sim::testCardColour(media::sim::Quadrant::BottomRight);
    QImage frame;
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == QColor(corner.r, corner.g, corner.b); },
                             &frame))
        << topLeft(frame).name().toStdString();

    form.MediaLeftOthers_BtnClick();
    EXPECT_EQ(MainVideoCamera->ViewFlipMode, fmMirrored);
    EXPECT_EQ(CurrentFlipMode, fmRotated180);
    form.VideoCtrlTB_RightOthers->click();
    EXPECT_EQ(MainVideoCamera->ViewFlipMode, fmNormal);
}

} // namespace
