/*
 * Two tests run the vendor's property pages inside the camera's modal source dialog, against a
 * simulated camera and its driver. The fixture plugs in the camera, connects the view and names an
 * owner window that records the messages it gets. A test then installs a callback with
 * setPropertyFrameDriver and calls VideoSourceDlg; the callback turns pages, moves controls and
 * presses the closing button. What it sees goes into locals captured by reference, to be checked
 * once the dialog has returned.
 */
#include "camera/VideoCameraDS.h"
#include "support/CutTexts.h"
#include "support/FakeHost.h"
#include "support/SimulatedCameras.h"

#include "platform/com/DialogTemplate.h"
#include "platform/com/KsProperty.h"
#include "platform/com/KsTransport.h"
#include "platform/com/PropertyFrame.h"
#include "platform/com/WindowMessages.h"
#include "platform/media/graph/GraphInterfaces.h"
#include "platform/media/ks/SimulatedKsDriver.h"
#include "platform/media/simcam/CameraControls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <vector>

using media::sim::CameraControls;
using media::sim::Control;

namespace {

struct Message {
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
};

// The main window as the frame's owner sees it: it keeps the window messages it receives.
class OwnerWindow final : public QWidget {
public:
    // In order of arrival and never cleared, so a test compares copies taken at two moments.
    std::vector<Message> messages;

protected:
    bool event(QEvent* event) override
    {
        // Null for an ordinary Qt event, which goes on to QWidget; a window message is recorded
        // and ends here.
        if (const com::WindowMessageEvent* message = com::asWindowMessage(event)) {
            messages.push_back({message->message(), message->wParam(), message->lParam()});
            return true;
        }
        return QWidget::event(event);
    }
};

// Drags a slider's handle by `dx` pixels, as a user does with the mouse.
void dragHandle(QSlider* slider, int dx)
{
    // Filled by hand because QSlider::initStyleOption is protected. Range, position and
    // orientation are what the style places the handle by.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_SliderHandle;
    // The press has to land on the handle itself: on the groove the slider would page or jump and
    // there would be no drag.
    const QPoint handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    // Multiplying before dividing makes the last move land exactly on dx: 40 gives offsets of 10,
    // 20, 30 and 40.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(slider, handle + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(dx, 0));
}

class VendorPages : public testing::Test {
protected:
    void SetUp() override
    {
        // The registry the build writes beside the program, with the plug-in registered.
        ASSERT_TRUE(QFile::exists(KVALA_SHIPPED_REGISTRY));
        // Set before the camera is searched for and connected, and removed again in TearDown
        // because the environment outlives the test.
        qputenv("KVALA_REGISTRY", KVALA_SHIPPED_REGISTRY);
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
        // Gives the tests the camera's own values without asking the view, so they can tell what
        // really reached the camera.
        controls = media::sim::controlsFor(cameras.folder() + "/scope");
        controls->resetToDefaults();
        view.SetHandle(&owner);
        ASSERT_TRUE(view.SearchDevice());
        ASSERT_TRUE(view.DeviceConnect());
    }
    void TearDown() override
    {
        // The installed callback refers to locals of the finished test and must not outlive it.
        com::setPropertyFrameDriver({});
        controls->resetToDefaults();
        qunsetenv("KVALA_REGISTRY");
    }

    // The simulated driver behind the camera object, which keeps the requests it received.
    media::ks::SimulatedKsDriver* driver()
    {
        // The way leads from the connected source filter over its property page interface to
        // IKsObject, whose handle stands for the driver object. A step that fails gives null.
        ISpecifyPropertyPages* pages = nullptr;
        if (FAILED(CapData.Source->QuerySpecifyPropertyPages(&pages)) || !pages)
            return nullptr;
        ComPtr<IKsObject> ksObject;
        if (FAILED(pages->QueryInterface(IID_IKsObject, ksObject.putVoid())))
            return nullptr;
        // The cast gives null when the handle belongs to another kind of object, so the caller
        // tests the result before use.
        return dynamic_cast<media::ks::SimulatedKsDriver*>(
            com::ks::KsHandleObject::fromHandle(ksObject->KsGetObjectHandle()));
    }

    graphtest::SimulatedCameras cameras;
    std::shared_ptr<CameraControls> controls;
    OwnerWindow owner;
    FakeHost host;
    // Declared last, so it is destroyed first, while the host and the owner window it points to
    // still exist.
    TVideoCameraDS view{nullptr, &host};
};

TEST_F(VendorPages, SourceDialogShowsThePlugInsPagesAfterTheControlsPageEachTextWhole)
{
    QStringList titles;
    QStringList cut;
    com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
        for (int page = 0; page < frame.pageCount(); ++page) {
            titles << frame.pageTitle(page);
            frame.selectPage(page);
            // Lets the newly selected page be laid out and painted before its texts are measured.
            QCoreApplication::processEvents();
            cut << texts::cutTexts(frame.dialog());
        }
        frame.pressCancel();
    });
    // The result is 1 although the callback pressed Cancel.
    EXPECT_EQ(view.VideoSourceDlg(), 1);
    // This order also fixes the indexes the next test uses: 1 for the brightness page, 2 for the
    // frequency page.
    EXPECT_EQ(titles, QStringList({"Video Proc Amp", "Image Adjustment", "Video Setting"}));
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

TEST_F(VendorPages, BrightnessFollowsTheDragAndPowerFrequencyGoesOutOnApply)
{
    media::ks::SimulatedKsDriver* ks = driver();
    ASSERT_TRUE(ks);
    // Connecting may already have sent requests; those up to this count are skipped below.
    const auto requestsBefore = ks->receivedRequests().size();
    // The same text gives the same id wherever it is registered, so this matches the message the
    // owner receives.
    const UINT stopRun = RegisterWindowMessage("STOPRUN");
    const int brightnessBefore = controls->value(Control::Brightness);
    int brightnessAfterDrag = brightnessBefore;
    bool applyAfterDrag = false;
    std::vector<Message> messagesAfterApply;

    com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
        frame.selectPage(1);
        auto* brightness = qobject_cast<QSlider*>(GetDlgItem(frame.pageWidget(1), 1002));
        ASSERT_TRUE(brightness);
        dragHandle(brightness, 40);
        // Read before Apply is pressed: the drag alone must have changed the camera.
        brightnessAfterDrag = controls->value(Control::Brightness);
        // Taken before the second page is touched, so only the drag can have enabled the button.
        applyAfterDrag = frame.isApplyEnabled();

        frame.selectPage(2);
        auto* frequency = qobject_cast<QComboBox*>(GetDlgItem(frame.pageWidget(2), 1087));
        ASSERT_TRUE(frequency);
        ASSERT_EQ(frequency->currentText(), "Band 50Hz");
        frequency->setFocus();
        // Up selects the entry above, which is the 60 Hz one.
        QTest::keyClick(frequency, Qt::Key_Up);
        ASSERT_EQ(frequency->currentText(), "Band 60Hz");
        frame.pressApply();
        // Copied between Apply and OK, so that anything OK sends on top shows as a difference at
        // the end.
        messagesAfterApply = owner.messages;
        frame.pressOk();
    });
    EXPECT_EQ(view.VideoSourceDlg(), 1);

    EXPECT_GT(brightnessAfterDrag, brightnessBefore);
    EXPECT_TRUE(applyAfterDrag);

    std::vector<KsPropertyRequest> sets;
    const auto received = ks->receivedRequests();
    // Reads are left out by the exact comparison with the SET flag. One write must remain, the
    // frequency; the brightness drag adds none here.
    for (auto it = received.begin() + static_cast<long>(requestsBefore); it != received.end(); ++it)
        if (it->flags == KSPROPERTY_TYPE_SET)
            sets.push_back(*it);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].id, KSPROPERTY_VENDOR_POWER_FREQUENCY);
    EXPECT_EQ(sets[0].data[0], 1u);
    EXPECT_EQ(controls->vendorValue(CameraControls::VendorProperty::PowerFrequency), 1u);
    EXPECT_EQ(messagesAfterApply, std::vector<Message>({{stopRun, 1, 0}}));
    // OK after Apply had nothing left to send.
    EXPECT_EQ(owner.messages, messagesAfterApply);
}

} // namespace
