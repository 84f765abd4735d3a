/*
 * Tests the object that offers a camera's settings through IAMVideoProcAmp and IAMCameraControl.
 * Most tests use a simulated camera: they call the COM interfaces and compare the outcome with the
 * simulated controls behind them, which the fixture holds separately. They cover ranges and
 * defaults, setting and reading back, refusals that must leave the settings as they were, and the
 * identity and lifetime of the object. The last test points the same object at V4L2 nodes that are
 * missing or are no camera, and expects error codes from each call.
 */
#include "platform/com/base/ComBase.h"
#include "platform/media/controls/CameraControlsObject.h"
#include "platform/media/pages/CameraPropertyPages.h"
#include "platform/media/simcam/CameraControls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using media::sim::Control;

// A simulated camera of its own per test, so that no test sees another's settings.
class CameraControlsOverSimulatedCamera : public testing::Test {
protected:
    // Writes the camera's file, then takes two ways into the same camera: `camera` for its state
    // and the COM interfaces under test. The second interface is queried from the first, so both
    // belong to one object.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        device.kind = media::VideoDevice::Kind::Simulated;
        // Controls are looked up by node path, so a fresh random name keeps the tests apart.
        device.node = QDir(folder.path()).absoluteFilePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".cam");
        device.identity = "sim:" + device.node;
        QFile file(device.node);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name=scope\n");
        file.close();
        camera = media::sim::controlsFor(device.node);
        ASSERT_EQ(media::createCameraControlsObject(device, IID_IAMVideoProcAmp, procAmp.putVoid()), S_OK);
        ASSERT_EQ(procAmp.query(IID_IAMCameraControl, cameraControl), S_OK);
    }

    // Declared first and so destroyed last: the folder with the camera's file outlives the objects
    // that refer to it.
    QTemporaryDir folder;
    media::VideoDevice device;
    std::shared_ptr<media::sim::CameraControls> camera;
    ComPtr<IAMVideoProcAmp> procAmp;
    ComPtr<IAMCameraControl> cameraControl;
};

// Pairs a COM property with the simulated control it should reach. The flag is needed because the
// two interfaces number their properties separately: 4 is sharpness in one and exposure in the
// other.
struct ControlCase {
    bool cameraControl;
    long property;
    Control simulated;
};

constexpr ControlCase kCameraHas[] = {
    {false, VideoProcAmp_Brightness, Control::Brightness}, {false, VideoProcAmp_Contrast, Control::Contrast},
    {false, VideoProcAmp_Hue, Control::Hue},               {false, VideoProcAmp_Saturation, Control::Saturation},
    {false, VideoProcAmp_Sharpness, Control::Sharpness},   {false, VideoProcAmp_Gamma, Control::Gamma},
    {false, VideoProcAmp_WhiteBalance, Control::WhiteBalance}, {true, CameraControl_Exposure, Control::Exposure},
};

} // namespace

TEST_F(CameraControlsOverSimulatedCamera, RangesDefaultsAndModesAreTheCamerasOwn)
{
    for (const ControlCase& c : kCameraHas) {
        // Adding 100 tells the two numberings apart in a failure message: sharpness shows as 4,
        // exposure as 104.
        SCOPED_TRACE(c.property + (c.cameraControl ? 100 : 0));
        long min = 0, max = 0, step = 0, def = 0, caps = 0, value = 0, flags = 0;
        const HRESULT range = c.cameraControl ? cameraControl->GetRange(c.property, &min, &max, &step, &def, &caps)
                                              : procAmp->GetRange(c.property, &min, &max, &step, &def, &caps);
        ASSERT_EQ(range, S_OK);
        const media::sim::ControlRange expected = media::sim::controlRange(c.simulated);
        EXPECT_EQ(min, expected.min);
        EXPECT_EQ(max, expected.max);
        EXPECT_EQ(step, expected.step);
        EXPECT_EQ(def, expected.defaultValue);
        // The VideoProcAmp flags serve for exposure as well, since both interfaces use 1 for
        // automatic and 2 for manual.
        EXPECT_EQ(caps, expected.autoPossible ? VideoProcAmp_Flags_Auto | VideoProcAmp_Flags_Manual
                                              : VideoProcAmp_Flags_Manual);

        const HRESULT get = c.cameraControl ? cameraControl->Get(c.property, &value, &flags)
                                            : procAmp->Get(c.property, &value, &flags);
        ASSERT_EQ(get, S_OK);
        EXPECT_EQ(value, expected.defaultValue);
        // GetRange may report both modes together, but Get has to name exactly the one in force.
        EXPECT_EQ(flags, expected.autoByDefault ? VideoProcAmp_Flags_Auto : VideoProcAmp_Flags_Manual);
    }
}

TEST_F(CameraControlsOverSimulatedCamera, SetReachesTheCameraAndGetReadsItBack)
{
    long value = 0, flags = 0;
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Brightness, -40, VideoProcAmp_Flags_Manual), S_OK);
    // Checked at the camera first and through Get afterwards, so that a value merely remembered by
    // the object would not pass.
    EXPECT_EQ(camera->value(Control::Brightness), -40);
    ASSERT_EQ(procAmp->Get(VideoProcAmp_Brightness, &value, &flags), S_OK);
    EXPECT_EQ(value, -40);
    EXPECT_EQ(flags, VideoProcAmp_Flags_Manual);

    // Exposure: automatic by default, manual at a value, back to automatic.
    ASSERT_EQ(cameraControl->Set(CameraControl_Exposure, -3, CameraControl_Flags_Manual), S_OK);
    EXPECT_FALSE(camera->isAuto(Control::Exposure));
    EXPECT_EQ(camera->value(Control::Exposure), -3);
    ASSERT_EQ(cameraControl->Get(CameraControl_Exposure, &value, &flags), S_OK);
    EXPECT_EQ(value, -3);
    EXPECT_EQ(flags, CameraControl_Flags_Manual);
    // The way back to automatic still carries a value within the range. Only the mode is checked
    // afterwards, not the value.
    ASSERT_EQ(cameraControl->Set(CameraControl_Exposure, -6, CameraControl_Flags_Auto), S_OK);
    ASSERT_EQ(cameraControl->Get(CameraControl_Exposure, &value, &flags), S_OK);
    EXPECT_EQ(flags, CameraControl_Flags_Auto);
    EXPECT_TRUE(camera->isAuto(Control::Exposure));

    // White balance: manual by default; capability flags passed as they are mean automatic.
    ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 4600, VideoProcAmp_Flags_Auto | VideoProcAmp_Flags_Manual),
              S_OK);
    // Both flags together are 3, which is what GetRange reports as capabilities for a control with
    // an automatic mode. A caller may hand that straight back, and automatic wins.
    EXPECT_TRUE(camera->isAuto(Control::WhiteBalance));
    // Manual alone must end the automatic mode set just above and take the new value.
    ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 5200, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(procAmp->Get(VideoProcAmp_WhiteBalance, &value, &flags), S_OK);
    EXPECT_EQ(value, 5200);
    EXPECT_EQ(flags, VideoProcAmp_Flags_Manual);
}

TEST_F(CameraControlsOverSimulatedCamera, RefusesWhatTheCameraCannotDoAndChangesNothing)
{
    // A snapshot of all settings, compared once after the whole table has run.
    const media::sim::ControlSettings before = camera->settings();
    struct Refusal {
        bool cameraControl;
        long property, value, flags;
        HRESULT expected;
    };
    // Two kinds of refusal. E_INVALIDARG is for a control the camera has, given a value out of
    // range or a mode it lacks; the white balance row shows that the range holds in automatic mode
    // too. E_PROP_ID_UNSUPPORTED is for controls this camera lacks and for numbers outside the
    // enumeration: 10 is one past gain, the last property, and -1 lies below brightness, the
    // first.
    const Refusal refusals[] = {
        {false, VideoProcAmp_Brightness, 65, VideoProcAmp_Flags_Manual, E_INVALIDARG},
        {false, VideoProcAmp_Brightness, -65, VideoProcAmp_Flags_Manual, E_INVALIDARG},
        {false, VideoProcAmp_Gamma, 71, VideoProcAmp_Flags_Manual, E_INVALIDARG},
        {false, VideoProcAmp_WhiteBalance, 6510, VideoProcAmp_Flags_Auto, E_INVALIDARG},
        {true, CameraControl_Exposure, 0, CameraControl_Flags_Manual, E_INVALIDARG},
        {false, VideoProcAmp_Brightness, 10, VideoProcAmp_Flags_Auto, E_INVALIDARG}, // no automatic brightness
        {false, VideoProcAmp_Brightness, 10, 0, E_INVALIDARG},                       // neither mode
        {false, VideoProcAmp_ColorEnable, 1, VideoProcAmp_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {false, VideoProcAmp_BacklightCompensation, 1, VideoProcAmp_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {false, VideoProcAmp_Gain, 1, VideoProcAmp_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {false, 10, 1, VideoProcAmp_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {false, -1, 1, VideoProcAmp_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {true, CameraControl_Pan, 1, CameraControl_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {true, CameraControl_Zoom, 1, CameraControl_Flags_Manual, E_PROP_ID_UNSUPPORTED},
        {true, CameraControl_Focus, 1, CameraControl_Flags_Manual, E_PROP_ID_UNSUPPORTED},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(testing::Message() << r.property << " " << r.value << " " << r.flags);
        const HRESULT hr = r.cameraControl ? cameraControl->Set(r.property, r.value, r.flags)
                                           : procAmp->Set(r.property, r.value, r.flags);
        EXPECT_EQ(hr, r.expected);
        // A control the camera lacks must be refused by all three calls alike. The E_INVALIDARG
        // rows name controls that do exist, so their ranges and values stay readable and are not
        // asked for here.
        if (r.expected == E_PROP_ID_UNSUPPORTED) {
            long a = 0, b = 0, c = 0, d = 0, e = 0;
            EXPECT_EQ(r.cameraControl ? cameraControl->GetRange(r.property, &a, &b, &c, &d, &e)
                                      : procAmp->GetRange(r.property, &a, &b, &c, &d, &e),
                      E_PROP_ID_UNSUPPORTED);
            EXPECT_EQ(r.cameraControl ? cameraControl->Get(r.property, &a, &b) : procAmp->Get(r.property, &a, &b),
                      E_PROP_ID_UNSUPPORTED);
        }
    }
    // No row may succeed, so one comparison covers them all; if it fails, it does not tell which
    // row made the change.
    EXPECT_EQ(camera->settings(), before);
}

TEST_F(CameraControlsOverSimulatedCamera, OneObjectAnswersBothInterfacesAndNamesTheControlsPageFirst)
{
    // COM promises the same pointer for one object only when IUnknown is asked for. The two
    // interface pointers may differ even on a single object, so they are not compared directly.
    ComPtr<IUnknown> fromProcAmp, fromCameraControl;
    ASSERT_EQ(procAmp.query(IID_IUnknown, fromProcAmp), S_OK);
    ASSERT_EQ(cameraControl.query(IID_IUnknown, fromCameraControl), S_OK);
    EXPECT_EQ(fromProcAmp.get(), fromCameraControl.get());

    ComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(cameraControl.query(IID_ISpecifyPropertyPages, pages), S_OK);
    CAUUID ids;
    ASSERT_EQ(pages->GetPages(&ids), S_OK);
    // More pages may follow, but the first entry is read below, so the list must not be empty.
    ASSERT_GE(ids.cElems, 1u);
    EXPECT_EQ(ids.pElems[0], media::CLSID_VideoProcAmpPropertyPage);
    CoTaskMemFree(ids.pElems);

    // Counted while the object is still held. All five pointers are then released, and the count
    // must fall by exactly one: they shared one object, and no reference to it was left over.
    const long alive = CBaseObject::ObjectsActive();
    procAmp.reset();
    cameraControl.reset();
    fromProcAmp.reset();
    fromCameraControl.reset();
    pages.reset();
    EXPECT_EQ(CBaseObject::ObjectsActive(), alive - 1);
}

// Without a camera at hand only the V4L2 paths that need none can run here.
TEST(V4l2CameraControls, AMissingOrForeignNodeFailsCleanly)
{
    struct NodeCase {
        const char* node;
        HRESULT expected;
    };
    // The first node does not exist, which reads as a camera that is not connected. The second can
    // be opened but is no video device, so it gives the general failure.
    const NodeCase nodes[] = {{"/dev/video-not-plugged-in", E_DEVICE_NOT_CONNECTED}, {"/dev/null", E_FAIL}};
    for (const NodeCase& n : nodes) {
        SCOPED_TRACE(n.node);
        media::VideoDevice device;
        device.kind = media::VideoDevice::Kind::V4l2;
        device.node = n.node;
        device.identity = QString("v4l2:") + n.node;
        ComPtr<IAMVideoProcAmp> procAmp;
        // Creating the object succeeds even for these nodes; the error appears only when a control
        // is used.
        ASSERT_EQ(media::createCameraControlsObject(device, IID_IAMVideoProcAmp, procAmp.putVoid()), S_OK);
        ComPtr<IAMCameraControl> cameraControl;
        ASSERT_EQ(procAmp.query(IID_IAMCameraControl, cameraControl), S_OK);

        // Places for the results, which are not looked at, since each call is expected to fail.
        long a = 0, b = 0, c = 0, d = 0, e = 0;
        EXPECT_EQ(procAmp->GetRange(VideoProcAmp_Brightness, &a, &b, &c, &d, &e), n.expected);
        EXPECT_EQ(procAmp->Get(VideoProcAmp_Brightness, &a, &b), n.expected);
        EXPECT_EQ(procAmp->Set(VideoProcAmp_Brightness, 0, VideoProcAmp_Flags_Manual), n.expected);
        // The same error must come through the other interface, here with a value and mode that
        // the simulated camera accepts.
        EXPECT_EQ(cameraControl->Set(CameraControl_Exposure, -6, CameraControl_Flags_Auto), n.expected);
        // A control no camera could answer is refused before the node is touched.
        EXPECT_EQ(procAmp->Get(VideoProcAmp_ColorEnable, &a, &b), E_PROP_ID_UNSUPPORTED);
    }
}
