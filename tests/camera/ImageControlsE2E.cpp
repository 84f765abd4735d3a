#include "camera/VideoCameraDS.h"
#include "support/ViewInWindow.h"

#include "platform/com/CameraControlInterfaces.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/simcam/CameraControls.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/TTntTrackBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <vector>

using graphtest::waitFor;
using media::sim::Control;

namespace {

// The video-control tool bar's three bars, driven as the main window drives them, over a
// connected simulated camera showing its test card.
class ImageControlsOnTheSimulatedCamera : public ViewInWindow {
protected:
    // Each description under a name of its own: a camera's controls are made once per
    // description file.
    void connect(const QByteArray& description, const QString& name = "scope")
    {
        ASSERT_TRUE(cameras.plug(name, "pattern=card\n" + description));
        ASSERT_TRUE(view->SearchDevice());
        ASSERT_TRUE(view->DeviceConnect());
        camera = media::sim::controlsFor(cameras.folder() + "/" + name);
    }

    std::vector<bool> openToolBar()
    {
        return {view->VideoProcAmp_Com(&brightness, VideoProcAmp_Brightness, 0),
                view->VideoProcAmp_Com(&contrast, VideoProcAmp_Contrast, 0),
                view->CameraControl_Com(&exposure, CameraControl_Exposure, 0, 1)};
    }

    static std::vector<long> slider(const TTntTrackBar& bar) { return {bar.minimum(), bar.maximum(), bar.value()}; }

    // The top-left quadrant of the next frames, until `accept` takes one.
    bool waitForTopLeft(const std::function<bool(QColor)>& accept, QColor* seen)
    {
        return waitFor([&] {
            QImage frame;
            if (!view->SnapshotGrabber->CurrentFrame(&frame))
                return false;
            *seen = frame.pixelColor(frame.width() / 4, frame.height() / 4);
            return accept(*seen);
        });
    }

    std::shared_ptr<media::sim::CameraControls> camera;
    TTntTrackBar brightness{&parent, &parent};
    TTntTrackBar contrast{&parent, &parent};
    TTntTrackBar exposure{&parent, &parent};
};

} // namespace

TEST_F(ImageControlsOnTheSimulatedCamera, ExposureGoesManualOnTheBarAndBackToAutomaticAtItsDefault)
{
    connect({});
    ASSERT_TRUE(camera);
    const std::uint64_t before = camera->generation();

    EXPECT_EQ(openToolBar(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(slider(brightness), (std::vector<long>{-64, 64, 0}));
    EXPECT_EQ(slider(contrast), (std::vector<long>{0, 64, 32}));
    EXPECT_EQ(slider(exposure), (std::vector<long>{-13, -1, -6}));
    EXPECT_EQ(camera->generation(), before + 3) << "one Set for each bar";
    EXPECT_TRUE(camera->isAuto(Control::Exposure));
    EXPECT_EQ(camera->value(Control::Exposure), -6);

    // Exposure button down: manual at the default, the picture as it was.
    const media::sim::Bgr card = media::sim::testCardColour(media::sim::Quadrant::TopLeft);
    const QColor plain(card.r, card.g, card.b);
    QColor seen;
    EXPECT_TRUE(view->CameraControl_Com(&exposure, CameraControl_Exposure, 0, 2));
    EXPECT_FALSE(camera->isAuto(Control::Exposure));
    EXPECT_EQ(camera->value(Control::Exposure), -6);
    ASSERT_TRUE(waitForTopLeft([&](QColor c) { return c == plain; }, &seen)) << seen.name().toStdString();

    // The bar moved up two steps: four times the light on the next frames.
    exposure.setValue(-4);
    EXPECT_TRUE(view->CameraControl_Com(&exposure, CameraControl_Exposure, 1, 0));
    EXPECT_FALSE(camera->isAuto(Control::Exposure));
    EXPECT_EQ(camera->value(Control::Exposure), -4);
    EXPECT_TRUE(waitForTopLeft([&](QColor c) { return c.lightness() > plain.lightness(); }, &seen))
        << seen.name().toStdString();

    // Exposure button up: automatic at the default, the bar back on it, the picture as lit.
    EXPECT_TRUE(view->CameraControl_Com(&exposure, CameraControl_Exposure, 2, 0));
    EXPECT_TRUE(camera->isAuto(Control::Exposure));
    EXPECT_EQ(camera->value(Control::Exposure), -6);
    EXPECT_EQ(exposure.value(), -6);
    EXPECT_TRUE(waitForTopLeft([&](QColor c) { return c == plain; }, &seen)) << seen.name().toStdString();

    // Brightness moved after contrast was initialised: set by hand, with brightness's flags.
    brightness.setValue(30);
    EXPECT_TRUE(view->VideoProcAmp_Com(&brightness, VideoProcAmp_Brightness, 1));
    EXPECT_EQ(camera->value(Control::Brightness), 30);
}

TEST_F(ImageControlsOnTheSimulatedCamera, CamerasThatLackOrFailAControlAnswerFalseAndChangeNothingElse)
{
    struct Case {
        const char* description;
        std::vector<bool> opened;  // brightness, contrast, exposure
        std::vector<bool> moved;   // exposure bar moved, exposure button released
        std::vector<long> brightnessBar;
        int sets;                  // changes the camera took
    };
    const std::vector<long> untouched{0, 99, 0};
    const Case cases[] = {
        {"camera_control=0\n", {true, true, false}, {true, true}, {-64, 64, 0}, 2},
        {"proc_amp=0\n", {false, false, true}, {true, true}, untouched, 3},
        {"fail_call=GetRange\n", {false, false, false}, {false, false}, untouched, 0},
        // The range was read before the read of the value failed: the bar still works.
        {"fail_call=Get\n", {true, true, false}, {true, true}, {-64, 64, 0}, 4},
        {"fail_call=Set\n", {false, false, false}, {false, false}, {-64, 64, 0}, 0},
        // Beyond what 16 bits hold: the bar still gets the camera's whole range.
        {"brightness_range=-100000 100000\n", {true, true, true}, {true, true}, {-100000, 100000, 0}, 5},
    };
    int plugged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        view->DeviceDisConnect();
        cameras.unplug(QString("scope%1").arg(plugged));
        brightness.setRange(0, 99), brightness.setPosition(0);
        camera.reset();
        connect(c.description, QString("scope%1").arg(++plugged));
        ASSERT_TRUE(camera);
        const std::uint64_t before = camera->generation();

        EXPECT_EQ(openToolBar(), c.opened);
        EXPECT_EQ(slider(brightness), c.brightnessBar);
        exposure.setRange(-13, -1), exposure.setValue(-3);
        EXPECT_EQ((std::vector<bool>{view->CameraControl_Com(&exposure, CameraControl_Exposure, 1, 0),
                                     view->CameraControl_Com(&exposure, CameraControl_Exposure, 2, 0)}),
                  c.moved);
        EXPECT_EQ(camera->generation(), before + c.sets);
    }
}

TEST_F(ImageControlsOnTheSimulatedCamera, TheBarsStillReachTheCameraWhileItRecords)
{
    connect("pixel_format=YUY2\n");
    ASSERT_TRUE(camera);
    EXPECT_EQ(openToolBar(), (std::vector<bool>{true, true, true}));
    QTemporaryDir folder;
    ASSERT_TRUE(view->VideoCaptureAvi(folder.filePath("adjusted.avi"))) << view->RecordingFailure().toStdString();

    brightness.setValue(20);
    EXPECT_TRUE(view->VideoProcAmp_Com(&brightness, VideoProcAmp_Brightness, 1));
    EXPECT_EQ(camera->value(Control::Brightness), 20);
    exposure.setValue(-4);
    EXPECT_TRUE(view->CameraControl_Com(&exposure, CameraControl_Exposure, 1, 0));
    EXPECT_EQ(camera->value(Control::Exposure), -4);

    EXPECT_TRUE(view->VideoCaptureAviStop());
    // After the recording the bars work on the camera as before it.
    brightness.setValue(-10);
    EXPECT_TRUE(view->VideoProcAmp_Com(&brightness, VideoProcAmp_Brightness, 1));
    EXPECT_EQ(camera->value(Control::Brightness), -10);
}
