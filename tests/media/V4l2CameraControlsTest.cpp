/*
 * Runs the DirectShow camera and picture controls against a made-up V4L2 driver and checks ranges,
 * values, error codes and the exact order of driver writes. FakeUvcCamera puts itself in place of
 * the kernel for V4l2Node, so calls on IAMCameraControl and IAMVideoProcAmp end up in its open and
 * ioctl. The V4l2Controls fixture owns that camera; a test fills its control table, gets an
 * interface through cameraObject() and compares the answers with what the camera recorded. Setting
 * an error field makes later requests fail.
 */
#include "platform/com/CameraControlInterfaces.h"
#include "platform/media/controls/CameraControlsObject.h"
#include "platform/media/v4l2/V4l2Node.h"

#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A UVC camera as its driver answers: the controls it has, the writes it was given.
class FakeUvcCamera final : public media::V4l2Kernel {
public:
    // One entry of the driver's table: query is copied out whole, value is what reads return and
    // writes change, and menu holds the indices that exist, which may have gaps.
    struct Control {
        v4l2_queryctrl query{};
        std::int32_t value = 0;
        std::set<std::uint32_t> menu;
    };

    // The hook is static and so shared by the whole process. Two of these cameras must not live at
    // once: the second would replace the first, and whichever died first would remove the hook for
    // both.
    FakeUvcCamera() { media::V4l2Node::setKernelForTesting(this); }
    ~FakeUvcCamera() override { media::V4l2Node::setKernelForTesting(nullptr); }

    // The control starts at its default. A second call for the same id resets range, flags and
    // value but leaves an earlier menu in place.
    void integer(std::uint32_t id, std::int32_t min, std::int32_t max, std::int32_t def, std::uint32_t flags = 0)
    {
        Control& c = controls[id];
        c.query.id = id;
        c.query.type = V4L2_CTRL_TYPE_INTEGER;
        c.query.minimum = min, c.query.maximum = max, c.query.step = 1, c.query.default_value = def;
        c.query.flags = flags;
        c.value = def;
    }
    void boolean(std::uint32_t id, bool value)
    {
        integer(id, 0, 1, 1);
        controls[id].query.type = V4L2_CTRL_TYPE_BOOLEAN;
        // Has to follow integer(), which has just set the value to the default of 1.
        controls[id].value = value;
    }
    void menu(std::uint32_t id, std::set<std::uint32_t> items, std::int32_t value)
    {
        // The range 0 to 3 spans the V4L2 exposure modes whichever items exist. Only
        // VIDIOC_QUERYMENU, asked index by index, tells that a menu of {1, 3} lacks 0 and 2.
        integer(id, 0, 3, value);
        controls[id].query.type = V4L2_CTRL_TYPE_MENU;
        controls[id].menu = std::move(items);
    }

    // Zero means success. A failure is the errno value itself, not -1 with errno set; ioctl below
    // answers the same way.
    int open(const QString&) override { return openError; }
    int ioctl(const QString&, unsigned long request, void* argument) override
    {
        // Checked before the request is looked at, so it also hides unknown controls and
        // writeError.
        if (deviceError)
            return deviceError;
        switch (request) {
        case VIDIOC_QUERYCTRL: {
            auto* query = static_cast<v4l2_queryctrl*>(argument);
            const auto it = controls.find(query->id);
            if (it == controls.end())
                return EINVAL;
            *query = it->second.query;
            return 0;
        }
        case VIDIOC_QUERYMENU: {
            auto* item = static_cast<v4l2_querymenu*>(argument);
            const auto it = controls.find(item->id);
            return it != controls.end() && it->second.menu.count(item->index) ? 0 : EINVAL;
        }
        case VIDIOC_G_CTRL:
        case VIDIOC_S_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            const auto it = controls.find(control->id);
            if (it == controls.end())
                return EINVAL;
            // Reads return before the writeError check, so a camera can refuse writes and still
            // report its state.
            if (request == VIDIOC_G_CTRL) {
                control->value = it->second.value;
                return 0;
            }
            if (writeError)
                return writeError;
            // Only accepted writes are recorded. Neither range nor flags are checked, so a write
            // to a read-only control would appear in this list; its absence shows that the caller
            // held it back.
            writes.push_back({control->id, control->value});
            it->second.value = control->value;
            return 0;
        }
        default: return ENOTTY;
        }
    }

    std::map<std::uint32_t, Control> controls;
    std::vector<std::pair<std::uint32_t, std::int32_t>> writes;
    int openError = 0;
    int deviceError = 0;  // for every request
    int writeError = 0;   // for writes only
};

using Writes = std::vector<std::pair<std::uint32_t, std::int32_t>>;

// 100 us to 1 s, as UVC counts exposure: log2 seconds -13 to 0, default 1/64 s.
void addExposure(FakeUvcCamera& camera, std::uint32_t flags = 0)
{
    // In units of 100 us, 10000 is 1 s or 2^0, and 156 is 15.6 ms, close to 2^-6 s. The low end,
    // log2(0.0001) = -13.3, is expected as -13.
    camera.integer(V4L2_CID_EXPOSURE_ABSOLUTE, 1, 10000, 156, flags);
}

class V4l2Controls : public testing::Test {
protected:
    // The camera object over the node, as the capture filter makes it.
    ComPtr<IUnknown> cameraObject()
    {
        media::VideoDevice device;
        device.kind = media::VideoDevice::Kind::V4l2;
        device.node = "/dev/video0";
        device.identity = "v4l2:/dev/video0";
        ComPtr<IUnknown> object;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and compiles only in
        // void functions.
        EXPECT_EQ(media::createCameraControlsObject(device, IID_IUnknown, object.putVoid()), S_OK);
        return object;
    }

    // As a fixture member it outlives the interface pointers local to a test body, so the fake
    // kernel is still in place when they are released.
    FakeUvcCamera camera;
};

} // namespace

TEST_F(V4l2Controls, ExposureModesComeFromTheAutomaticMenuAndOnlyManualWritesTheValue)
{
    constexpr std::int32_t manual = V4L2_EXPOSURE_MANUAL, aperture = V4L2_EXPOSURE_APERTURE_PRIORITY,
                           automatic = V4L2_EXPOSURE_AUTO;
    struct Case {
        const char* what;
        std::set<std::uint32_t> menu;  // empty: no automatic control
        std::uint32_t absoluteFlags;
        long caps;
        Writes toAutomatic;  // Set(default, automatic); empty: refused
        Writes toManual;     // Set(-3, manual); empty: refused
    };
    // caps adds automatic (1) and manual (2). An exposure of -3 is 2^-3 s = 0.125 s, or 1250 units
    // of 100 us. The mode must be written before the time. With manual alone in the menu, or no
    // menu at all, the time is the only write.
    const Case cases[] = {
        {"manual and aperture priority", {manual, aperture}, 0, 3, {{V4L2_CID_EXPOSURE_AUTO, aperture}},
         {{V4L2_CID_EXPOSURE_AUTO, manual}, {V4L2_CID_EXPOSURE_ABSOLUTE, 1250}}},
        {"auto and manual", {automatic, manual}, 0, 3, {{V4L2_CID_EXPOSURE_AUTO, automatic}},
         {{V4L2_CID_EXPOSURE_AUTO, manual}, {V4L2_CID_EXPOSURE_ABSOLUTE, 1250}}},
        {"aperture priority only", {aperture}, 0, 1, {{V4L2_CID_EXPOSURE_AUTO, aperture}}, {}},
        {"manual only", {manual}, 0, 2, {}, {{V4L2_CID_EXPOSURE_ABSOLUTE, 1250}}},
        {"absolute time read-only", {manual, aperture}, V4L2_CTRL_FLAG_READ_ONLY, 1,
         {{V4L2_CID_EXPOSURE_AUTO, aperture}}, {}},
        {"no automatic control", {}, 0, 2, {}, {{V4L2_CID_EXPOSURE_ABSOLUTE, 1250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One camera serves all the cases, so the last case's controls must go first; otherwise
        // the case without an automatic control would still find an earlier menu.
        camera.controls.clear();
        addExposure(camera, c.absoluteFlags);
        if (!c.menu.empty())
            camera.menu(V4L2_CID_EXPOSURE_AUTO, c.menu, manual);
        ComPtr<IAMCameraControl> control;
        // The temporary from cameraObject() is gone after this statement; the reference taken by
        // QueryInterface keeps the object alive.
        ASSERT_EQ(cameraObject()->QueryInterface(IID_IAMCameraControl, control.putVoid()), S_OK);

        long min = 0, max = 0, step = 0, def = 0, caps = 0, value = 0, flags = 0;
        ASSERT_EQ(control->GetRange(CameraControl_Exposure, &min, &max, &step, &def, &caps), S_OK);
        EXPECT_EQ((std::vector<long>{min, max, def, caps}), (std::vector<long>{-13, 0, -6, c.caps}));

        camera.writes.clear();
        EXPECT_EQ(SUCCEEDED(control->Set(CameraControl_Exposure, -6, CameraControl_Flags_Auto)),
                  !c.toAutomatic.empty());
        EXPECT_EQ(camera.writes, c.toAutomatic) << "no exposure time is written in automatic mode";
        if (!c.toAutomatic.empty()) {
            ASSERT_EQ(control->Get(CameraControl_Exposure, &value, &flags), S_OK);
            EXPECT_EQ(flags, CameraControl_Flags_Auto);
        }

        // Where the first Set worked, the camera is now in automatic mode, so going manual has to
        // switch the mode as well.
        camera.writes.clear();
        EXPECT_EQ(SUCCEEDED(control->Set(CameraControl_Exposure, -3, CameraControl_Flags_Manual)),
                  !c.toManual.empty());
        EXPECT_EQ(camera.writes, c.toManual);
        if (!c.toManual.empty()) {
            ASSERT_EQ(control->Get(CameraControl_Exposure, &value, &flags), S_OK);
            EXPECT_EQ((std::vector<long>{value, flags}), (std::vector<long>{-3, CameraControl_Flags_Manual}));
        }
    }
}

TEST_F(V4l2Controls, AutomaticBrightnessIsBrightnesssCompanionWhereTheDriverHasIt)
{
    // The limits do not fit in 16 bits, so a range narrowed to a short on its way would not
    // compare equal.
    camera.integer(V4L2_CID_BRIGHTNESS, -100000, 100000, 0);
    ComPtr<IAMVideoProcAmp> procAmp;
    ASSERT_EQ(cameraObject()->QueryInterface(IID_IAMVideoProcAmp, procAmp.putVoid()), S_OK);
    long min = 0, max = 0, step = 0, def = 0, caps = 0, value = 0, flags = 0;
    ASSERT_EQ(procAmp->GetRange(VideoProcAmp_Brightness, &min, &max, &step, &def, &caps), S_OK);
    EXPECT_EQ((std::vector<long>{min, max, caps}), (std::vector<long>{-100000, 100000, VideoProcAmp_Flags_Manual}));
    EXPECT_EQ(procAmp->Set(VideoProcAmp_Brightness, 0, VideoProcAmp_Flags_Auto), E_INVALIDARG);

    // Added after the interface was handed out and its range read once. The same pointer must now
    // report the automatic flag, so capabilities cannot be kept from the first call.
    camera.boolean(V4L2_CID_AUTOBRIGHTNESS, true);
    ASSERT_EQ(procAmp->GetRange(VideoProcAmp_Brightness, &min, &max, &step, &def, &caps), S_OK);
    EXPECT_EQ(caps, VideoProcAmp_Flags_Auto | VideoProcAmp_Flags_Manual);
    ASSERT_EQ(procAmp->Get(VideoProcAmp_Brightness, &value, &flags), S_OK);
    EXPECT_EQ(flags, VideoProcAmp_Flags_Auto);

    camera.writes.clear();
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Brightness, 40000, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Brightness, 0, VideoProcAmp_Flags_Auto), S_OK);
    // Manual turns the companion off before it writes 40000. Automatic turns it on and writes no
    // brightness, so the 0 passed to Set leaves no trace.
    EXPECT_EQ(camera.writes, (Writes{{V4L2_CID_AUTOBRIGHTNESS, 0}, {V4L2_CID_BRIGHTNESS, 40000},
                                     {V4L2_CID_AUTOBRIGHTNESS, 1}}));
}

TEST_F(V4l2Controls, AnInterfaceIsOfferedOnlyForADeviceWithAControlOfItsClass)
{
    struct Case {
        const char* what;
        std::function<void(FakeUvcCamera&)> arrange;
        HRESULT procAmp, cameraControl;
    };
    const Case cases[] = {
        {"brightness only", [](FakeUvcCamera& c) { c.integer(V4L2_CID_BRIGHTNESS, 0, 255, 128); }, S_OK,
         E_NOINTERFACE},
        {"exposure only", [](FakeUvcCamera& c) { addExposure(c); }, E_NOINTERFACE, S_OK},
        {"no controls", [](FakeUvcCamera&) {}, E_NOINTERFACE, E_NOINTERFACE},
        {"a disabled brightness",
         [](FakeUvcCamera& c) { c.integer(V4L2_CID_BRIGHTNESS, 0, 255, 128, V4L2_CTRL_FLAG_DISABLED); },
         E_NOINTERFACE, E_NOINTERFACE},
        // A camera that cannot be asked keeps both, so that its calls say what is wrong.
        {"device failing", [](FakeUvcCamera& c) { c.deviceError = EIO; }, S_OK, S_OK},
        {"node gone", [](FakeUvcCamera& c) { c.openError = ENODEV; }, S_OK, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.controls.clear();
        // The last two kinds of case leave an error behind, which would otherwise carry over into
        // whatever case follows them.
        camera.deviceError = camera.openError = 0;
        c.arrange(camera);
        // Creation must succeed even with the node gone, as cameraObject() expects S_OK; only the
        // interface queries below may differ.
        const ComPtr<IUnknown> object = cameraObject();
        ComPtr<IAMVideoProcAmp> procAmp;
        ComPtr<IAMCameraControl> cameraControl;
        EXPECT_EQ(object->QueryInterface(IID_IAMVideoProcAmp, procAmp.putVoid()), c.procAmp);
        EXPECT_EQ(object->QueryInterface(IID_IAMCameraControl, cameraControl.putVoid()), c.cameraControl);
    }
}

TEST_F(V4l2Controls, MissingControlsAndDeviceErrorsFailTheCalls)
{
    camera.integer(V4L2_CID_BRIGHTNESS, 0, 255, 128);
    addExposure(camera);
    // The value 3 is aperture priority, so the camera starts in automatic mode.
    camera.menu(V4L2_CID_EXPOSURE_AUTO, {V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY}, 3);
    const ComPtr<IUnknown> object = cameraObject();
    ComPtr<IAMVideoProcAmp> procAmp;
    ComPtr<IAMCameraControl> cameraControl;
    ASSERT_EQ(object->QueryInterface(IID_IAMVideoProcAmp, procAmp.putVoid()), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_IAMCameraControl, cameraControl.putVoid()), S_OK);
    long a = 0, b = 0, c = 0, d = 0, e = 0;

    // The camera is well but lacks the control: its EINVAL must read as an unsupported property,
    // apart from the E_FAIL of a device error.
    EXPECT_EQ(procAmp->GetRange(VideoProcAmp_Contrast, &a, &b, &c, &d, &e), E_PROP_ID_UNSUPPORTED);
    EXPECT_EQ(procAmp->Set(VideoProcAmp_Contrast, 10, VideoProcAmp_Flags_Manual), E_PROP_ID_UNSUPPORTED);
    EXPECT_EQ(cameraControl->Get(CameraControl_Focus, &a, &b), E_PROP_ID_UNSUPPORTED);

    camera.writeError = EIO;
    EXPECT_EQ(procAmp->Set(VideoProcAmp_Brightness, 10, VideoProcAmp_Flags_Manual), E_FAIL);
    EXPECT_EQ(cameraControl->Set(CameraControl_Exposure, -6, CameraControl_Flags_Auto), E_FAIL);
    // Now queries and reads fail too, not just writes, so GetRange and Get must pass the failure
    // on instead of reporting a missing control.
    camera.deviceError = EIO;
    EXPECT_EQ(procAmp->GetRange(VideoProcAmp_Brightness, &a, &b, &c, &d, &e), E_FAIL);
    EXPECT_EQ(cameraControl->Get(CameraControl_Exposure, &a, &b), E_FAIL);
    camera.deviceError = 0;
    camera.openError = ENODEV;
    // The interface was obtained while the node still opened. The new error can reach this call
    // only if the node is opened again for it.
    EXPECT_EQ(procAmp->GetRange(VideoProcAmp_Brightness, &a, &b, &c, &d, &e), E_DEVICE_NOT_CONNECTED);
    // The refused writes never got as far as the record, neither those for the missing contrast
    // nor those stopped by writeError.
    EXPECT_TRUE(camera.writes.empty());
}
