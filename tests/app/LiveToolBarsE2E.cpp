// The bars under the live video on the simulated camera's still test card, as a person uses
// them: the video-control bar fitted to the camera's ranges and setting it, the flips, and
// the frames as the renderer shows them with the marks and the compare picture over them.

#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "camera/VideoOverlay.h"
#include "platform/com/CameraControlInterfaces.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"
#include "support/MainWindowWithCameras.h"
#include "support/MicrometerPictures.h"
#include "support/SimulatedCameras.h"
#include "support/VideoClips.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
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
    // The window as it shows now, saved where the variable names (for a person to look at).
    static void screenshot(const char* variable)
    {
        MainForm->repaint();
        QCoreApplication::processEvents();
        saveScreenshotIfAsked(variable, *MainForm);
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
            if (control) { // borrowed from the camera filter, which keeps it
                EXPECT_EQ(control->Get(property, &value, &mode), S_OK);
            }
        } else {
            IAMVideoProcAmp* procAmp = nullptr;
            EXPECT_EQ(CapData.Source->QueryVideoProcAmp(&procAmp), S_OK);
            if (procAmp) {
                EXPECT_EQ(procAmp->Get(property, &value, &mode), S_OK);
            }
        }
        if (flags)
            *flags = mode;
        return value;
    }
};

QColor topLeft(const QImage& frame) { return frame.pixelColor(8, 8); }

// The marks' red somewhere in the box of the frame.
bool redIn(const QImage& frame, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (frame.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
        }
    }
    return false;
}

// Each channel of `seen` within `tolerance` of the mean of `a` and `b`.
bool isMeanOf(const QColor& seen, const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(seen.red() - (a.red() + b.red()) / 2) <= tolerance &&
           std::abs(seen.green() - (a.green() + b.green()) / 2) <= tolerance &&
           std::abs(seen.blue() - (a.blue() + b.blue()) / 2) <= tolerance;
}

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
    screenshot("KVALA_VIDEO_CONTROL_SCREENSHOT");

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

// The media bar turns only the player's picture, by a mapping of its own; the camera comes
// back turned as the video-control bar says.
TEST_F(LiveToolBarsLive, TheMediaBarTurnsOnlyThePlayersPictureAndTheCameraComesBackAsTheBarSays)
{
    ASSERT_NO_FATAL_FAILURE(connectToTestCard());
    TMainForm& form = *MainForm;
    switchTo(form.ChangeModeTB_VideoCtrl);
    form.VideoCtrlTB_LeftOthers->click();
    ASSERT_EQ(MainVideoCamera->ViewFlipMode, fmRotated180);
    ASSERT_TRUE(QDir().mkpath(LibraryFolders[2]));
    const QString clip = LibraryFolders[2] + "/clip.avi";
    ASSERT_TRUE(testenv::makeVideoClip(clip, "0xff2050d0"));

    form.PlayerVideoCom(clip);
    ASSERT_TRUE(form.IsPlaying);
    form.UpdateActions();
    // Shown as recorded, as the pressed normal button says.
    EXPECT_TRUE(form.MediaRightOthers_Btn->Down());
    EXPECT_EQ(MainVideoCamera->ViewFlipMode, fmNormal);
    const struct {
        TTntToolButton* button;
        int mode;
    } flips[] = {{form.MediaRightSelf_Btn, fmUpsideDown},
                 {form.MediaLeftSelf_Btn, fmRotated180},
                 {form.MediaRightOthers_Btn, fmNormal},
                 {form.MediaLeftOthers_Btn, fmMirrored}};
    for (const auto& flip : flips) {
        SCOPED_TRACE(flip.button->Name().toStdString());
        ASSERT_TRUE(flip.button->Enabled());
        flip.button->click();
        EXPECT_EQ(MainVideoCamera->ViewFlipMode, flip.mode);
        EXPECT_EQ(CurrentFlipMode, fmRotated180);
    }

    form.MediaExit_Btn->click();
    form.Connect_BtnClick();
    ASSERT_TRUE(form.IsConnected);
    EXPECT_EQ(MainVideoCamera->ViewFlipMode, fmRotated180);
    EXPECT_TRUE(form.VideoCtrlTB_LeftOthers->Down());
    const media::sim::Bgr corner = media::sim::testCardColour(media::sim::Quadrant::BottomRight);
    QImage frame;
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == QColor(corner.r, corner.g, corner.b); },
                             &frame))
        << topLeft(frame).name().toStdString();
}

TEST_F(LiveToolBarsLive, CrossAndCircleShowTogetherAndGoWhenReleasedClearedOrLeft)
{
    ASSERT_NO_FATAL_FAILURE(connectToTestCard());
    TMainForm& form = *MainForm;
    switchTo(form.ChangeModeTB_Cross);
    ASSERT_FALSE(form.Cross_ToolBar->isHidden());
    const QImage plain = rendered();

    // The view is 400 x 300 over a 640 x 480 video: the marks, centred on the view, are
    // stretched by 1.6. The cross's left arm crosses view (194, 150), the circle's left edge
    // view (184, 150).
    form.CrossTB_Cross->click();
    form.CrossTB_Circle->click();
    QImage frame;
    EXPECT_TRUE(waitForFrame([](const QImage& f) {
        return redIn(f, QRect(308, 238, 4, 5)) && redIn(f, QRect(290, 238, 8, 5));
    }, &frame));
    screenshot("KVALA_CROSS_HAIR_SCREENSHOT");

    // Clear takes both off at once and keeps the sizes; the bar moves a mark.
    form.CrossTB_Clear->click();
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return f == plain; }));
    form.CrossTB_Circle->click();
    EXPECT_EQ(form.CrossTB_CircleSB->value(), 32);
    form.UpdateActions();
    form.CrossTB_CircleSB->setValue(100);
    // Diameter 100: the left edge at view x 150, video x 240.
    EXPECT_TRUE(waitForFrame([](const QImage& f) {
        return redIn(f, QRect(238, 236, 6, 9)) && !redIn(f, QRect(290, 238, 8, 5));
    }, &frame));

    // Releasing the last mark empties the overlay; so does leaving the bar with marks on.
    form.CrossTB_Circle->click();
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return f == plain; }));
    form.CrossTB_Area->click();
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return f != plain; }));
    switchTo(form.ChangeModeTB_Compare);
    EXPECT_FALSE(form.CrossTB_Area->Down());
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return f == plain; }));
}

TEST_F(LiveToolBarsLive, TheViewPictureIsLaidOverHalfTransparentThenSplitAndTakenOffWithItsSource)
{
    ASSERT_NO_FATAL_FAILURE(connectToTestCard());
    TMainForm& form = *MainForm;
    switchTo(form.ChangeModeTB_Compare);
    ASSERT_FALSE(form.Compare_ToolBar->isHidden());
    const QImage plain = rendered();
    const QColor video = topLeft(plain);

    // A blue picture in the picture panel, as an opened file would leave it.
    QImage blue(640, 480, QImage::Format_BGR888);
    blue.fill(QColor(0, 0, 255));
    form.Image1->Picture()->Bitmap()->Assign(blue);
    form.UpdateActions();
    ASSERT_TRUE(form.CompareTB_AssignWindowsImage->isEnabled());
    form.CompareTB_AssignWindowsImage->click();
    EXPECT_TRUE(QFileInfo::exists(DataRootDir + "DATA/Image/Cover/CoverTemp.bmp"));
    EXPECT_TRUE(form.CompareTB_Compare->Down());
    EXPECT_EQ(form.CompareTB_TransparentSB->value(), 5);
    EXPECT_FALSE(form.CompareTB_SideRatioSB->isEnabled());
    QImage frame;
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return isMeanOf(topLeft(f), video, QColor(0, 0, 255)); }, &frame))
        << topLeft(frame).name().toStdString();
    screenshot("KVALA_COMPARE_BLEND_SCREENSHOT");

    // Split left-right: the live video left of the middle, the picture opaque right of it.
    form.UpdateActions();
    form.CompareTB_LeftRight->click();
    EXPECT_EQ(form.CompareTB_SideRatioSB->maximum(), 640);
    EXPECT_EQ(form.CompareTB_SideRatioSB->value(), 320);
    EXPECT_EQ(form.CompareTB_TransparentSB->value(), 10);
    EXPECT_TRUE(waitForFrame([&](const QImage& f) {
        return topLeft(f) == video && f.pixelColor(630, 8) == QColor(0, 0, 255);
    }, &frame));
    form.CompareTB_SideRatioSB->setValue(160);
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return f.pixelColor(200, 8) == QColor(0, 0, 255); }, &frame));
    screenshot("KVALA_COMPARE_SPLIT_SCREENSHOT");

    // The source released: the picture goes, with every mode and the snapshot button.
    form.CompareTB_CombineNone->click();
    EXPECT_EQ(form.CompareBar().SnapCombineFlag(), 1);
    form.CompareTB_AssignWindowsImage->click();
    EXPECT_FALSE(form.CompareTB_LeftRight->Down());
    EXPECT_FALSE(form.CompareTB_CombineNone->Down());
    EXPECT_EQ(form.CompareBar().SnapCombineFlag(), 0);
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return f == plain; }));
}

} // namespace
