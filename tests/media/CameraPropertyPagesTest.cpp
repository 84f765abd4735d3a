/*
 * Simulated cameras are plugged in, their property pages are opened in a frame, and a callback
 * moves the widgets as a user would. The pages come from a filter's queries, or in one test
 * straight from createCameraControlsObject, and pass through showPages, which installs the
 * callback as the frame's driver. What the page did is then read back by another route:
 * ControlsPage asks the simulated camera's own controls, FormatPage the stream configuration.
 * Edits are expected to stay in the page until Apply or OK. An ASSERT inside a callback leaves
 * only that callback, so the checks after showPages still run.
 */
#include "support/SimulatedCameras.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/controls/CameraControlsObject.h"
#include "platform/media/graph/CameraFilter.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/pages/CameraPropertyPages.h"
#include "platform/media/simcam/CameraControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace {

using media::sim::Control;

// Shows the pages an object names in a property frame and lets `drive` work it as a user
// would; the frame is cancelled if `drive` leaves it open.
HRESULT showPages(ISpecifyPropertyPages* pages, const std::function<void(com::PropertyFrameSession&)>& drive)
{
    // If GetPages fails there is no page list to free and no driver installed yet, so the early
    // return leaves nothing to undo.
    CAUUID ids;
    if (const HRESULT hr = pages->GetPages(&ids); FAILED(hr))
        return hr;
    // The driver is a global setting. The one it replaces is kept and put back below, so a
    // callback holding references to a finished test's locals is not left installed.
    const com::PropertyFrameDriver previous = com::setPropertyFrameDriver(drive);
    // OleCreatePropertyFrame expects an array of objects. With a count of 1, the address of this
    // single pointer serves as that array.
    IUnknown* object = pages;
    // The callers read what their callback recorded as soon as showPages returns, so the frame has
    // to be worked and closed within this call.
    const HRESULT hr = OleCreatePropertyFrame(nullptr, 30, 30, QString(), 1, &object, ids.cElems, ids.pElems,
                                              LOCALE_USER_DEFAULT);
    com::setPropertyFrameDriver(previous);
    // By COM convention the caller of GetPages owns the id array. It is freed only here because
    // the frame reads it during the call above.
    CoTaskMemFree(ids.pElems);
    return hr;
}

// Looks in the page currently shown and gives null when there is no page, or no child with both
// this name and this widget type. Callers that dereference the result at once would crash on a
// renamed widget instead of reporting a failed expectation.
template <class W>
W* pageChild(com::PropertyFrameSession& frame, const QString& name)
{
    QWidget* page = frame.pageWidget(frame.currentPage());
    return page ? page->findChild<W*>(name) : nullptr;
}

// The source dialog of one simulated camera, reached as the camera view reaches it.
class ControlsPage : public testing::Test {
protected:
    // The moniker has to be set before the pages are queried, since a filter without a camera
    // refuses them. The controls are looked up by device node, and resetting them gives each test
    // the same starting values.
    void SetUp() override
    {
        const auto moniker = cameras.plug("scope", "pattern=card\n");
        ASSERT_TRUE(moniker);
        filter.SetMoniker(moniker);
        camera = media::sim::controlsFor(moniker->device().node);
        camera->resetToDefaults();
        ASSERT_EQ(filter.QuerySourcePages(&pages), S_OK);
    }

    // Declared first and so destroyed last: the pages, the controls and the filter are let go
    // before the simulated cameras disappear.
    graphtest::SimulatedCameras cameras;
    TFilter filter{nullptr};
    std::shared_ptr<media::sim::CameraControls> camera;
    ComPtr<ISpecifyPropertyPages> pages;
};

} // namespace

TEST_F(ControlsPage, ShowsEveryControlAtItsCurrentValueAndAppliesAMovedSlider)
{
    // Contrast is set before the page opens, so a slider at 40 shows that the page read the camera
    // and did not just start from a fixed value.
    ASSERT_TRUE(camera->set(Control::Contrast, 40));
    // Without this flag a frame that never ran the callback would pass unnoticed, because the
    // expectations inside it would not be evaluated.
    bool driven = false;
    const HRESULT hr = showPages(pages.get(), [&](com::PropertyFrameSession& frame) {
        driven = true;
        ASSERT_EQ(frame.pageCount(), 1);
        EXPECT_EQ(frame.pageTitle(0), "Video Proc Amp");
        for (const char* name :
             {"Brightness", "Contrast", "Hue", "Saturation", "Sharpness", "Gamma", "WhiteBalance", "Exposure"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(pageChild<QSlider>(frame, QString(name) + "_Slider"));
            EXPECT_TRUE(pageChild<QCheckBox>(frame, QString(name) + "_Auto"));
        }
        QSlider* contrast = pageChild<QSlider>(frame, "Contrast_Slider");
        QSlider* brightness = pageChild<QSlider>(frame, "Brightness_Slider");
        // The two sliders used repeatedly are checked for null here. If one is missing, the
        // callback ends and the frame, still open, is cancelled.
        ASSERT_TRUE(contrast && brightness);
        EXPECT_EQ(contrast->value(), 40);
        EXPECT_EQ(pageChild<QLabel>(frame, "Contrast_Value")->text(), "40");
        EXPECT_EQ(brightness->minimum(), -64);
        EXPECT_EQ(brightness->maximum(), 64);
        // Exposure runs by itself, so its slider waits; brightness has no automatic mode.
        EXPECT_TRUE(pageChild<QCheckBox>(frame, "Exposure_Auto")->isChecked());
        EXPECT_FALSE(pageChild<QSlider>(frame, "Exposure_Slider")->isEnabled());
        EXPECT_FALSE(pageChild<QCheckBox>(frame, "Brightness_Auto")->isEnabled());

        // Apply follows the page's unsaved state: off when freshly opened, on after a slider
        // moves, and off again once the values are written. Brightness on the camera goes from 0
        // to 20 only at the press.
        EXPECT_FALSE(frame.isApplyEnabled());
        brightness->setValue(20);
        EXPECT_TRUE(frame.isApplyEnabled());
        EXPECT_EQ(camera->value(Control::Brightness), 0) << "nothing reaches the camera before Apply";
        frame.pressApply();
        EXPECT_EQ(camera->value(Control::Brightness), 20);
        EXPECT_FALSE(frame.isApplyEnabled());

        // White balance moves in steps of ten; the slider keeps to them.
        QSlider* whiteBalance = pageChild<QSlider>(frame, "WhiteBalance_Slider");
        whiteBalance->setValue(5004);
        EXPECT_EQ(whiteBalance->value(), 5000);
        // Automatic mode is switched off before the slider is moved, as a user would have to do
        // it. setValue works on a disabled slider too, so the isEnabled check is what shows that a
        // user could reach it.
        pageChild<QCheckBox>(frame, "Exposure_Auto")->setChecked(false);
        EXPECT_TRUE(pageChild<QSlider>(frame, "Exposure_Slider")->isEnabled());
        pageChild<QSlider>(frame, "Exposure_Slider")->setValue(-3);
        // White balance and exposure were changed after Apply was pressed, so the values checked
        // below can have reached the camera only through OK.
        frame.pressOk();
    });
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(driven);
    EXPECT_EQ(camera->value(Control::WhiteBalance), 5000);
    EXPECT_FALSE(camera->isAuto(Control::WhiteBalance));
    EXPECT_EQ(camera->value(Control::Exposure), -3);
    EXPECT_FALSE(camera->isAuto(Control::Exposure));
    // Contrast was never touched in the page, so OK must leave it at 40 and not fall back to a
    // default.
    EXPECT_EQ(camera->value(Control::Contrast), 40);
}

TEST_F(ControlsPage, CancelLeavesTheCameraAsItWas)
{
    // The whole set of settings is compared, not just the three controls touched, so a cancelled
    // page that wrote to some other control would be noticed as well.
    const media::sim::ControlSettings before = camera->settings();
    showPages(pages.get(), [&](com::PropertyFrameSession& frame) {
        pageChild<QSlider>(frame, "Brightness_Slider")->setValue(30);
        pageChild<QSlider>(frame, "Gamma_Slider")->setValue(200);
        // A changed check box is a pending edit just like a moved slider, and Cancel has to drop
        // both kinds.
        pageChild<QCheckBox>(frame, "WhiteBalance_Auto")->setChecked(true);
        frame.pressCancel();
    });
    EXPECT_EQ(camera->settings(), before);
}

TEST_F(ControlsPage, DefaultPutsEverySliderBackOnTheCamerasDefault)
{
    // The controls are moved away from their defaults first; otherwise a Default button that did
    // nothing would pass.
    ASSERT_TRUE(camera->set(Control::Brightness, 30));
    ASSERT_TRUE(camera->set(Control::Saturation, 100));
    ASSERT_TRUE(camera->set(Control::Exposure, -2, false));
    showPages(pages.get(), [&](com::PropertyFrameSession& frame) {
        EXPECT_EQ(pageChild<QSlider>(frame, "Brightness_Slider")->value(), 30);
        // The click changes the page alone: brightness goes from 30 to 0 and the saturation label
        // from 100 to 64. Apply becomes available because the camera still holds the old values,
        // and OK then writes the new ones.
        pageChild<QPushButton>(frame, "Default_Btn")->click();
        EXPECT_EQ(pageChild<QSlider>(frame, "Brightness_Slider")->value(), 0);
        EXPECT_EQ(pageChild<QLabel>(frame, "Saturation_Value")->text(), "64");
        EXPECT_TRUE(frame.isApplyEnabled());
        frame.pressOk();
    });
    // The expected values are taken from the simulation's own defaults, so the final checks follow
    // if those change. The 0 and 64 checked inside the callback are literals and would need
    // editing.
    const media::sim::ControlSettings defaults = media::sim::ControlSettings::defaults();
    EXPECT_EQ(camera->value(Control::Brightness), defaults[Control::Brightness]);
    EXPECT_EQ(camera->value(Control::Saturation), defaults[Control::Saturation]);
    EXPECT_EQ(camera->value(Control::Exposure), defaults[Control::Exposure]);
}

TEST(ControlsPageOnAMissingCamera, NoFrameIsShown)
{
    media::VideoDevice device;
    device.kind = media::VideoDevice::Kind::V4l2;
    device.node = "/dev/video-not-plugged-in";
    ComPtr<ISpecifyPropertyPages> pages;
    // Creating the object succeeds even though the device node does not exist. The failure is
    // expected later, when the pages are asked for or the frame is opened; showPages reports
    // either one the same way.
    ASSERT_EQ(media::createCameraControlsObject(device, IID_ISpecifyPropertyPages, pages.putVoid()), S_OK);
    bool shown = false;
    EXPECT_TRUE(FAILED(showPages(pages.get(), [&](com::PropertyFrameSession&) { shown = true; })));
    EXPECT_FALSE(shown);
}

// The source of one simulated camera with three sizes. The tests compare the page with config,
// which reads the format without going through the page.
class FormatPage : public testing::Test {
protected:
    void SetUp() override
    {
        const auto moniker = cameras.plug("scope", "formats=640x480,1280x1024,1600x1200\n");
        ASSERT_TRUE(moniker);
        filter.SetMoniker(moniker);
        IBaseFilter* source = nullptr;
        ASSERT_EQ(filter.QueryBaseFilter(&source), S_OK);
        // The cast is not checked at run time. It holds only while the filter's base filter is a
        // CameraFilter, which is why a moniker is set first.
        ASSERT_EQ(static_cast<media::CameraFilter*>(source)->streamConfig(PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video,
                                                                          &config),
                  S_OK);
        ASSERT_EQ(filter.QueryStreamConfigPages(&pages), S_OK);
    }

    // On failure this gives a default QSize, which is -1 by -1 and so equals none of the sizes the
    // tests expect.
    QSize currentSize() const
    {
        AM_MEDIA_TYPE format;
        if (FAILED(config->GetFormat(&format)))
            return {};
        return {format.videoInfo.bmiHeader.biWidth, format.videoInfo.bmiHeader.biHeight};
    }

    graphtest::SimulatedCameras cameras;
    TFilter filter{nullptr};
    IAMStreamConfig* config = nullptr;
    ComPtr<ISpecifyPropertyPages> pages;
};

TEST_F(FormatPage, ListsTheCamerasFormatsAndOkMakesTheChosenOneCurrent)
{
    ASSERT_EQ(currentSize(), QSize(640, 480));
    const HRESULT hr = showPages(pages.get(), [&](com::PropertyFrameSession& frame) {
        ASSERT_EQ(frame.pageCount(), 1);
        EXPECT_EQ(frame.pageTitle(0), "Stream Format");
        auto* list = pageChild<QListWidget>(frame, "Format_List");
        ASSERT_TRUE(list);
        // The rows follow the order in the camera's description, so row 0 is 640 x 480, the format
        // current at the start, and row 1 is 1280 x 1024.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "RGB24  640 x 480  30 fps");
        EXPECT_EQ(list->item(1)->text(), "RGB24  1280 x 1024  30 fps");
        EXPECT_EQ(list->item(2)->text(), "RGB24  1600 x 1200  30 fps");
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_FALSE(frame.isApplyEnabled());
        list->setCurrentRow(1);
        EXPECT_TRUE(frame.isApplyEnabled());
        // Selecting a row only marks the page as changed; the camera's format is still the old one
        // until OK.
        EXPECT_EQ(currentSize(), QSize(640, 480));
        frame.pressOk();
    });
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(currentSize(), QSize(1280, 1024));

    // Shown again, the page starts on the format now current.
    showPages(pages.get(), [&](com::PropertyFrameSession& frame) {
        // The same pages object is shown a second time, so the row has to come from the format now
        // set and not from what was read at the first showing.
        EXPECT_EQ(pageChild<QListWidget>(frame, "Format_List")->currentRow(), 1);
        frame.pressCancel();
    });
}

TEST_F(FormatPage, CancelKeepsTheFormat)
{
    showPages(pages.get(), [&](com::PropertyFrameSession& frame) {
        // Row 2 is 1600 x 1200, so a selection that leaked through Cancel would show as a
        // different size below.
        pageChild<QListWidget>(frame, "Format_List")->setCurrentRow(2);
        frame.pressCancel();
    });
    EXPECT_EQ(currentSize(), QSize(640, 480));
}

// With no moniker set, the four queries must fail and also leave their output pointers null, so a
// caller that tests only the pointer is not misled.
TEST(CameraFilterPages, AFilterWithoutCameraHasNone)
{
    TFilter filter{nullptr};
    ComPtr<ISpecifyPropertyPages> pages;
    ComPtr<IAMVideoProcAmp> procAmp;
    ComPtr<IAMCameraControl> cameraControl;
    EXPECT_TRUE(FAILED(filter.QuerySourcePages(&pages)));
    EXPECT_TRUE(FAILED(filter.QueryStreamConfigPages(&pages)));
    EXPECT_TRUE(FAILED(filter.QueryVideoProcAmp(&procAmp)));
    EXPECT_TRUE(FAILED(filter.QueryCameraControl(&cameraControl)));
    EXPECT_FALSE(pages || procAmp || cameraControl);
}
