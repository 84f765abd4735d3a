/*
 * Exercises the view's two entry points for camera image settings, one for the video amplifier and
 * one for the camera control, against interfaces that live in memory. A fake camera is installed
 * in the global CapData.Source and hands out two fake controls, which answer from property tables
 * and append their calls to one shared log. Tests compare that log, the state of a fake slider and
 * the returned bool. Mode 0 fits the slider from the camera, mode 1 sends its position and mode 2
 * restores the default. Modes 1 and 2 rely on what mode 0 recorded in the global PropertyRanges,
 * so the order of calls matters.
 */
#include "camera/ImageControls.h"
#include "camera/VideoCameraDS.h"

#include "platform/com/CameraControlInterfaces.h"
#include "platform/ui/TrackBarHandle.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using cameraview::cfAutomatic;
using cameraview::cfManual;
using cameraview::cfNone;

// These are long because they serve both as keys of the property map and as the interfaces'
// property argument. The expected logs show them as 0, 1 and 4.
constexpr long kBrightness = VideoProcAmp_Brightness;
constexpr long kContrast = VideoProcAmp_Contrast;
constexpr long kExposure = CameraControl_Exposure;

// The fixture fills this by position, so the field order matters: {-64, 64, 1, 0, cfManual} sets
// range, step, default and capabilities, and leaves value, mode and the three results at their
// initialisers.
struct FakeProperty {
    long min = 0, max = 0, step = 1, defaultValue = 0, caps = cfManual;
    long value = 0, mode = cfManual;
    // What the call of the same name returns; changing one makes that call alone fail.
    HRESULT getRange = S_OK, get = S_OK, set = S_OK;
};

// One of the camera's control interfaces: answers from a table of properties and writes
// every call into the log the test reads.
template <class Interface>
class FakeControls final : public Interface {
public:
    // The log is held by reference and must outlive this object.
    FakeControls(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    std::map<long, FakeProperty> properties;

    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        // The camera hands its controls out through its own Query methods, so no further interface
        // is offered here.
        return E_NOINTERFACE;
    }
    // The counts are constants because the object is a plain member of FakeCamera: Release must
    // not delete it, and its life does not depend on balanced calls.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT GetRange(long property, long* min, long* max, long* step, long* defaultValue, long* caps) override
    {
        // Logged before the property is looked up, so a call that goes on to fail still shows in
        // the log.
        note("GetRange", property);
        FakeProperty* p = find(property);
        if (!p)
            return E_PROP_ID_UNSUPPORTED;
        // A failing query leaves the output arguments untouched.
        if (FAILED(p->getRange))
            return p->getRange;
        *min = p->min, *max = p->max, *step = p->step, *defaultValue = p->defaultValue, *caps = p->caps;
        return S_OK;
    }
    HRESULT Set(long property, long value, long flags) override
    {
        // Value and flags follow the property in the log: "ProcAmp.Set(0, 10, 2)" is brightness
        // set to 10 by hand, as 2 is manual and 1 automatic.
        note("Set", property, {value, flags});
        FakeProperty* p = find(property);
        if (!p)
            return E_PROP_ID_UNSUPPORTED;
        // A refused Set keeps the stored value and mode, so a later Get still reports the old
        // ones.
        if (SUCCEEDED(p->set))
            p->value = value, p->mode = flags;
        return p->set;
    }
    HRESULT Get(long property, long* value, long* flags) override
    {
        note("Get", property);
        FakeProperty* p = find(property);
        if (!p)
            return E_PROP_ID_UNSUPPORTED;
        *value = p->value, *flags = p->mode;
        // Unlike GetRange, the outputs are filled even when the configured result is a failure, so
        // a caller has to go by the result and not by the values.
        return p->get;
    }

private:
    FakeProperty* find(long property)
    {
        // A lookup with operator[] would insert a blank property and make an unknown id look
        // supported.
        const auto it = properties.find(property);
        return it == properties.end() ? nullptr : &it->second;
    }
    // Joins the pieces into one line: name "ProcAmp", call "Set", property 1 and extras {32768, 1}
    // give "ProcAmp.Set(1, 32768, 1)".
    void note(const char* call, long property, std::vector<long> more = {})
    {
        std::string line = name_ + "." + call + "(" + std::to_string(property);
        for (long v : more)
            line += ", " + std::to_string(v);
        log_.push_back(line + ")");
    }

    std::string name_;
    std::vector<std::string>& log_;
};

class FakeCamera final : public IBaseFilter {
public:
    // Both controls append here, so the order of calls across the two interfaces is kept as well.
    std::vector<std::string> log;
    FakeControls<IAMVideoProcAmp> procAmp{"ProcAmp", log};
    FakeControls<IAMCameraControl> cameraControl{"CameraControl", log};
    bool hasProcAmp = true;
    bool hasCameraControl = true;

    QString filterName() const override { return "camera"; }
    // Gives a pointer to a member without adding a reference. With the flag off, the output is
    // null and the result is E_NOINTERFACE, as on a camera that lacks this interface.
    HRESULT QueryVideoProcAmp(IAMVideoProcAmp** out) override
    {
        *out = hasProcAmp ? &procAmp : nullptr;
        return hasProcAmp ? S_OK : E_NOINTERFACE;
    }
    HRESULT QueryCameraControl(IAMCameraControl** out) override
    {
        *out = hasCameraControl ? &cameraControl : nullptr;
        return hasCameraControl ? S_OK : E_NOINTERFACE;
    }
};

// Keeps any position without clamping it to the range, which lets a test plant a value such as 5
// on a bar that runs from -13 to -1.
class FakeTrackBar final : public TrackBarHandle {
public:
    void setRange(long min, long max) override { this->min = min, this->max = max; }
    void setPosition(long position) override { this->pos = position; }
    long position() const override { return pos; }

    long min = -1, max = -1, pos = -1;  // -1: never set
};

using Log = std::vector<std::string>;

class ImageControlsOnACamera : public testing::Test {
protected:
    void SetUp() override
    {
        // A camera whose contrast can only be automatic: any mix-up of the two properties'
        // capability flags shows in the flags handed to Set. Contrast's range does not fit
        // in 16 bits.
        camera.procAmp.properties[kBrightness] = {-64, 64, 1, 0, cfManual};
        camera.procAmp.properties[kContrast] = {0, 65535, 1, 32768, cfAutomatic};
        // Exposure supports both modes and starts at its default of -6, already in automatic mode.
        camera.cameraControl.properties[kExposure] = {-13, -1, 1, -6, cfAutomatic | cfManual, -6, cfAutomatic};
        CapData.Source = &camera;
    }
    void TearDown() override
    {
        // The global must not outlive the camera it points at. This also covers the failure test,
        // which points it at cameras local to its loop.
        CapData.Source = nullptr;
        // The records are global too; left in place, they would let modes 1 and 2 succeed in the
        // next test without a mode 0 call.
        PropertyRanges.clear();
    }

    // The three calls that open the video-control tool bar.
    std::vector<bool> openToolBar()
    {
        // A braced list is evaluated from left to right, so the log order is fixed: brightness,
        // contrast, exposure. All three calls run even if an early one returns false.
        return {view.VideoProcAmp_Com(&brightness, kBrightness, 0), view.VideoProcAmp_Com(&contrast, kContrast, 0),
                view.CameraControl_Com(&exposure, kExposure, 0, cfAutomatic)};
    }

    FakeCamera camera;
    TVideoCameraDS view{nullptr};
    FakeTrackBar brightness, contrast, exposure;
};

} // namespace

TEST_F(ImageControlsOnACamera, OpeningFitsEachBarAndEveryPropertyKeepsItsOwnRangeAndFlags)
{
    EXPECT_EQ(openToolBar(), (std::vector<bool>{true, true, true}));
    // An amplifier property is read and then set to its default: brightness to 0 with flag 2,
    // contrast to 32768 with flag 1. Exposure is also read with Get before it is switched.
    EXPECT_EQ(camera.log, (Log{"ProcAmp.GetRange(0)", "ProcAmp.Set(0, 0, 2)", "ProcAmp.GetRange(1)",
                               "ProcAmp.Set(1, 32768, 1)", "CameraControl.GetRange(4)", "CameraControl.Get(4)",
                               "CameraControl.Set(4, -6, 1)"}))
        << "exposure is switched to automatic although it was already";
    EXPECT_EQ((std::vector<long>{brightness.min, brightness.max, brightness.pos}), (std::vector<long>{-64, 64, 0}));
    EXPECT_EQ((std::vector<long>{contrast.min, contrast.max, contrast.pos}), (std::vector<long>{0, 65535, 32768}));
    EXPECT_EQ((std::vector<long>{exposure.min, exposure.max, exposure.pos}), (std::vector<long>{-13, -1, -6}));

    // Brightness moved and reset after contrast was queried: brightness's own flags and default.
    camera.log.clear();
    brightness.pos = 10;
    // Mode 1 sends the bar's position from the remembered record, which is why no GetRange appears
    // in the log.
    EXPECT_TRUE(view.VideoProcAmp_Com(&brightness, kBrightness, 1));
    brightness.pos = 20;
    // Mode 2 ignores the 20 on the bar: the default 0 goes to the camera and back onto the bar.
    EXPECT_TRUE(view.VideoProcAmp_Com(&brightness, kBrightness, 2));
    EXPECT_EQ(brightness.pos, 0);
    EXPECT_EQ(camera.log, (Log{"ProcAmp.Set(0, 10, 2)", "ProcAmp.Set(0, 0, 2)"}));

    // Exposure button down, bar moved, button up.
    camera.log.clear();
    // A position outside the range, so the -6 expected below can only come from the call refitting
    // the bar.
    exposure.pos = 5;
    EXPECT_TRUE(view.CameraControl_Com(&exposure, kExposure, 0, cfManual));
    EXPECT_EQ(exposure.pos, -6);
    exposure.pos = -3;
    EXPECT_TRUE(view.CameraControl_Com(&exposure, kExposure, 1, cfNone));
    // Both calls pass cfNone, so the flags in the log are chosen by mode: moving the bar sends -3
    // with manual (2), and resetting sends -6 with automatic (1).
    EXPECT_TRUE(view.CameraControl_Com(&exposure, kExposure, 2, cfNone));
    EXPECT_EQ(exposure.pos, -6);
    EXPECT_EQ(camera.log, (Log{"CameraControl.GetRange(4)", "CameraControl.Get(4)", "CameraControl.Set(4, -6, 2)",
                               "CameraControl.Set(4, -3, 2)", "CameraControl.Set(4, -6, 1)"}));
}

TEST_F(ImageControlsOnACamera, InitialisingExposureSwitchesUnlessTheCameraCanDoOnlyTheAskedMode)
{
    struct Case {
        long caps;
        int flags;
        Log calls;
    };
    // In these cases Set is skipped when the capabilities equal the asked mode or when no mode is
    // asked for. A manual-only camera asked for automatic still receives flag 1, so the request is
    // not filtered by the capabilities.
    const Case cases[] = {
        {cfAutomatic, cfAutomatic, {"CameraControl.GetRange(4)", "CameraControl.Get(4)"}},
        {cfManual, cfManual, {"CameraControl.GetRange(4)", "CameraControl.Get(4)"}},
        {cfAutomatic | cfManual, cfManual,
         {"CameraControl.GetRange(4)", "CameraControl.Get(4)", "CameraControl.Set(4, -6, 2)"}},
        {cfManual, cfAutomatic, {"CameraControl.GetRange(4)", "CameraControl.Get(4)", "CameraControl.Set(4, -6, 1)"}},
        {cfAutomatic | cfManual, cfNone, {"CameraControl.GetRange(4)", "CameraControl.Get(4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caps " << c.caps << " flags " << c.flags);
        camera.log.clear();
        // The cases can share one camera: mode 0 queries the range anew each time, and each
        // expected Set writes the same value, -6.
        camera.cameraControl.properties[kExposure].caps = c.caps;
        EXPECT_TRUE(view.CameraControl_Com(&exposure, kExposure, 0, c.flags));
        EXPECT_EQ(camera.log, c.calls);
    }
}

TEST_F(ImageControlsOnACamera, FailuresGiveFalseAndLeaveTheBarAsItWasThen)
{
    struct Case {
        const char* what;
        // Runs after the camera is installed and the records are cleared, so it can override
        // either, as the "no graph built" cases do by setting the source to null.
        std::function<void(FakeCamera&)> arrange;
        bool procAmp;     // which operation
        int mode;
        bool result;
        bool barFitted;   // range and default on the bar
        Log calls;
    };
    // A missing interface gives false in mode 0 but true in modes 1 and 2, with no calls. With the
    // interface present, a missing record makes modes 1 and 2 give false. When the amplifier's Set
    // fails, the bar has already been fitted, because fitting comes before Set.
    const Case cases[] = {
        {"no amplifier, mode 0", [](FakeCamera& c) { c.hasProcAmp = false; }, true, 0, false, false, {}},
        {"no amplifier, mode 1", [](FakeCamera& c) { c.hasProcAmp = false; }, true, 1, true, false, {}},
        {"no amplifier, mode 2", [](FakeCamera& c) { c.hasProcAmp = false; }, true, 2, true, false, {}},
        {"no camera control, mode 0", [](FakeCamera& c) { c.hasCameraControl = false; }, false, 0, false, false, {}},
        {"no camera control, mode 1", [](FakeCamera& c) { c.hasCameraControl = false; }, false, 1, true, false, {}},
        {"no camera control, mode 2", [](FakeCamera& c) { c.hasCameraControl = false; }, false, 2, true, false, {}},
        {"mode 3", [](FakeCamera&) {}, true, 3, false, false, {}},
        {"mode 3, exposure", [](FakeCamera&) {}, false, 3, false, false, {}},
        {"brightness moved before it was initialised", [](FakeCamera&) {}, true, 1, false, false, {}},
        {"exposure reset before it was initialised", [](FakeCamera&) {}, false, 2, false, false, {}},
        {"GetRange fails", [](FakeCamera& c) { c.procAmp.properties[kBrightness].getRange = E_FAIL; }, true, 0,
         false, false, {"ProcAmp.GetRange(0)"}},
        {"amplifier Set fails", [](FakeCamera& c) { c.procAmp.properties[kBrightness].set = E_INVALIDARG; }, true, 0,
         false, true, {"ProcAmp.GetRange(0)", "ProcAmp.Set(0, 0, 2)"}},
        {"exposure GetRange fails", [](FakeCamera& c) { c.cameraControl.properties[kExposure].getRange = E_FAIL; },
         false, 0, false, false, {"CameraControl.GetRange(4)"}},
        {"exposure Get fails", [](FakeCamera& c) { c.cameraControl.properties[kExposure].get = E_FAIL; }, false, 0,
         false, false, {"CameraControl.GetRange(4)", "CameraControl.Get(4)"}},
        {"exposure Set fails", [](FakeCamera& c) { c.cameraControl.properties[kExposure].set = E_FAIL; }, false, 0,
         false, false, {"CameraControl.GetRange(4)", "CameraControl.Get(4)", "CameraControl.Set(4, -6, 1)"}},
        {"no graph built", [](FakeCamera&) { CapData.Source = nullptr; }, true, 0, false, false, {}},
        {"no graph built, exposure", [](FakeCamera&) { CapData.Source = nullptr; }, false, 1, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new camera for each case keeps one case's failures and log out of the next; only the
        // property tables are copied from the fixture.
        FakeCamera broken;
        broken.procAmp.properties = camera.procAmp.properties;
        broken.cameraControl.properties = camera.cameraControl.properties;
        CapData.Source = &broken;
        PropertyRanges.clear();
        c.arrange(broken);
        FakeTrackBar bar;
        const bool result = c.procAmp ? view.VideoProcAmp_Com(&bar, kBrightness, c.mode)
                                      : view.CameraControl_Com(&bar, kExposure, c.mode, cfAutomatic);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(broken.log, c.calls);
        EXPECT_EQ(bar.max != -1, c.barFitted);
        // The interface pointers in CapData are null again after every case, whether the operation
        // succeeded, failed or stopped early.
        EXPECT_EQ(CapData.ProcAmp, nullptr);
        EXPECT_EQ(CapData.CameraControl, nullptr);
    }
}

TEST_F(ImageControlsOnACamera, AFailedRangeQueryForgetsThePropertysRecord)
{
    ASSERT_EQ(openToolBar(), (std::vector<bool>{true, true, true}));
    // Brightness already has a valid record from opening, so this shows that a failed refresh
    // removes it and does not fall back on the old range.
    camera.procAmp.properties[kBrightness].getRange = E_FAIL;
    EXPECT_FALSE(view.VideoProcAmp_Com(&brightness, kBrightness, 0));
    camera.log.clear();
    EXPECT_FALSE(view.VideoProcAmp_Com(&brightness, kBrightness, 1));
    EXPECT_TRUE(view.VideoProcAmp_Com(&contrast, kContrast, 1));
    // The single entry belongs to contrast, whose record survives and whose bar still stands at
    // 32768. The refused brightness move never reached the camera.
    EXPECT_EQ(camera.log, (Log{"ProcAmp.Set(1, 32768, 1)"}));
}

TEST_F(ImageControlsOnACamera, OnlyAnAutomaticOnlyPropertyIsSetAutomaticallyAnyOtherByHand)
{
    // A camera with both modes (an automatic-brightness companion) is set by hand: with
    // both bits the camera would take automatic and drop the bar's value.
    struct Case {
        long caps;
        long flags;
    };
    // Capabilities of both modes (3) and of none (0) each lead to flag 2; only exactly automatic
    // (1) leads to flag 1.
    const Case cases[] = {{cfAutomatic, cfAutomatic}, {cfManual, cfManual}, {cfAutomatic | cfManual, cfManual},
                          {cfNone, cfManual}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caps);
        camera.procAmp.properties[kBrightness].caps = c.caps;
        camera.log.clear();
        brightness.pos = 0;
        // Mode 0 has to run again for each case, since mode 1 takes its flags from the record and
        // would otherwise use the previous case's capabilities.
        ASSERT_TRUE(view.VideoProcAmp_Com(&brightness, kBrightness, 0));
        brightness.pos = 12;
        ASSERT_TRUE(view.VideoProcAmp_Com(&brightness, kBrightness, 1));
        const std::string flags = std::to_string(c.flags);
        EXPECT_EQ(camera.log, (Log{"ProcAmp.GetRange(0)", "ProcAmp.Set(0, 0, " + flags + ")",
                                   "ProcAmp.Set(0, 12, " + flags + ")"}));
    }
}
