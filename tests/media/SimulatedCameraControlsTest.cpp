/*
 * Checks the simulated camera's parts without running a stream. CameraControls accepts, rounds or
 * refuses settings, PictureAdjustment turns settings into level tables and pixel work, and
 * FrameGenerator has to show a change of the controls it shares in its next frame. Tests of the
 * arithmetic build their settings by hand and so stay apart from validation. Description tests
 * write a small file, read it back and compare the control ranges it gives.
 */
#include "platform/media/simcam/CameraControls.h"
#include "platform/media/simcam/CameraDescription.h"
#include "platform/media/simcam/FrameGenerator.h"
#include "platform/media/simcam/PictureAdjustment.h"
#include "platform/media/simcam/TestCard.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>

using namespace media::sim;

namespace {

// Writes one control straight into a copy of the defaults, without the range check and rounding of
// CameraControls::set. The mode is overwritten too, which matters for exposure: it is automatic by
// default, so with(Control::Exposure, -5) also makes it manual and lets the value take effect.
ControlSettings with(Control control, int value, bool automatic = false)
{
    ControlSettings settings = ControlSettings::defaults();
    settings.value[static_cast<int>(control)] = value;
    settings.automatic[static_cast<int>(control)] = automatic;
    return settings;
}

constexpr int kBlue = 0, kGreen = 1, kRed = 2;

} // namespace

TEST(SimulatedCameraControls, RangesAreUsableAndDefaultsLieOnThem)
{
    // The default has to lie a whole number of steps above min, because set rounds to that grid
    // and could not otherwise bring the default back. A control may start in automatic mode only
    // if it has one.
    for (int i = 0; i < kControlCount; ++i) {
        const ControlRange range = controlRange(static_cast<Control>(i));
        SCOPED_TRACE(i);
        EXPECT_LT(range.min, range.max);
        EXPECT_GE(range.defaultValue, range.min);
        EXPECT_LE(range.defaultValue, range.max);
        EXPECT_EQ((range.defaultValue - range.min) % range.step, 0);
        EXPECT_TRUE(range.autoPossible || !range.autoByDefault);
    }
    CameraControls controls;
    EXPECT_EQ(controls.settings(), ControlSettings::defaults());
    EXPECT_TRUE(controls.isAuto(Control::Exposure));
    EXPECT_FALSE(controls.isAuto(Control::WhiteBalance));
}

TEST(SimulatedCameraControls, SetRefusesWhatTheCameraCannotDoAndRoundsToTheStep)
{
    CameraControls controls;
    EXPECT_FALSE(controls.set(Control::Brightness, 65));
    EXPECT_FALSE(controls.set(Control::Brightness, -65));
    EXPECT_FALSE(controls.set(Control::Brightness, 10, true));  // brightness has no automatic mode
    EXPECT_EQ(controls.settings(), ControlSettings::defaults());

    // White balance goes to the nearer step of 10: 4604 is 4 above 4600 and falls, 4606 is 4 below
    // 4610 and rises. The generation only has to grow over the three accepted calls, not by a set
    // amount.
    const std::uint64_t before = controls.generation();
    EXPECT_TRUE(controls.set(Control::WhiteBalance, 4604));
    EXPECT_EQ(controls.value(Control::WhiteBalance), 4600);
    EXPECT_TRUE(controls.set(Control::WhiteBalance, 4606));
    EXPECT_EQ(controls.value(Control::WhiteBalance), 4610);
    EXPECT_TRUE(controls.set(Control::WhiteBalance, 6500, true));
    EXPECT_EQ(controls.value(Control::WhiteBalance), 6500);
    EXPECT_TRUE(controls.isAuto(Control::WhiteBalance));
    EXPECT_GT(controls.generation(), before);

    controls.resetToDefaults();
    EXPECT_EQ(controls.settings(), ControlSettings::defaults());
}

TEST(SimulatedCameraControls, OneSetOfControlsPerDescriptionFile)
{
    const QString folder = testenv::root() + "/controls";
    QDir().mkpath(folder);
    // Compares the pointers, since the settings of two fresh sets would be equal anyway. The path
    // through .. names the same file and must lead to the same object, or a change made under one
    // spelling would not reach a camera opened under the other.
    const auto first = controlsFor(folder + "/a.cam");
    EXPECT_EQ(first, controlsFor(folder + "/../controls/a.cam"));
    EXPECT_NE(first, controlsFor(folder + "/b.cam"));
}

TEST(SimulatedCameraAdjustment, DefaultsAndAutomaticModesLeaveThePictureAlone)
{
    EXPECT_TRUE(PictureAdjustment(ControlSettings::defaults()).isIdentity());
    // In automatic mode the value is the automatic loop's business, not the picture's.
    EXPECT_TRUE(PictureAdjustment(with(Control::Exposure, -1, true)).isIdentity());
    EXPECT_TRUE(PictureAdjustment(with(Control::WhiteBalance, 6500, true)).isIdentity());
    EXPECT_FALSE(PictureAdjustment(with(Control::Exposure, -1, false)).isIdentity());
}

TEST(SimulatedCameraAdjustment, TablesFollowEachControl)
{
    struct Case {
        const char* what;
        ControlSettings settings;
        std::function<bool(const PictureAdjustment&)> holds;
    };
    // Gives what an input level from 0 to 255 becomes in one channel. Results have to stop at the
    // ends: brightness 10 turns 250 into 255, not into a wrapped 4.
    auto level = [](const PictureAdjustment& a, int channel, int in) { return int(a.table(channel)[in]); };
    // Contrast works around 128: at setting 64, level 96 lies 32 below it and ends 64 below, at
    // 64. Exposure counts in doublings, so one step turns 100 into 200, while 200 stops at 255.
    // Mid-tones under gamma, and red and blue under white balance, are held to bounds rather than
    // exact levels.
    const Case cases[] = {
        {"brightness adds its value", with(Control::Brightness, 10),
         [&](auto& a) { return level(a, kGreen, 100) == 110 && level(a, kGreen, 250) == 255; }},
        {"contrast 0 flattens to mid-grey", with(Control::Contrast, 0),
         [&](auto& a) { return level(a, kRed, 0) == 128 && level(a, kRed, 255) == 128; }},
        {"contrast doubles the spread", with(Control::Contrast, 64),
         [&](auto& a) { return level(a, kBlue, 96) == 64 && level(a, kBlue, 160) == 192; }},
        {"gamma lifts mid-tones, keeps black and white", with(Control::Gamma, 200),
         [&](auto& a) { return level(a, kGreen, 0) == 0 && level(a, kGreen, 255) == 255 && level(a, kGreen, 64) > 110; }},
        {"gamma below 100 darkens mid-tones", with(Control::Gamma, 72),
         [&](auto& a) { return level(a, kGreen, 255) == 255 && level(a, kGreen, 128) < 110; }},
        {"manual exposure one step up doubles the light", with(Control::Exposure, -5),
         [&](auto& a) { return level(a, kRed, 100) == 200 && level(a, kRed, 200) == 255; }},
        {"warmer white balance: more red, less blue, green kept", with(Control::WhiteBalance, 6500),
         [&](auto& a) { return level(a, kRed, 100) > 115 && level(a, kBlue, 100) < 85 && level(a, kGreen, 100) == 100; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.holds(PictureAdjustment(c.settings))) << c.what;
}

TEST(SimulatedCameraAdjustment, ColourAndSharpnessWorkOnThePixels)
{
    // One row: a flat red run, then a flat blue run.
    const int width = 8;
    auto makeRow = [&] {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const Bgr c = testCardColour(x < width / 2 ? Quadrant::TopLeft : Quadrant::BottomLeft);
            row.insert(row.end(), {c.b, c.g, c.r});
        }
        return row;
    };
    auto adjusted = [&](const ControlSettings& settings) {
        std::vector<std::uint8_t> row = makeRow();
        PictureAdjustment(settings).apply({row.data(), width, 1, width * 3});
        return row;
    };
    auto maxStep = [&](const std::vector<std::uint8_t>& row) {
        // Compares each byte with the same channel of the pixel to its left, three bytes back, so
        // the loop starts at the second pixel. In an untouched row only the change from red to
        // blue between pixels 3 and 4 gives a step.
        int step = 0;
        for (int i = 3; i < width * 3; ++i)
            step = std::max(step, std::abs(row[i] - row[i - 3]));
        return step;
    };

    // Saturation 0 leaves grey with the luma kept.
    const auto grey = adjusted(with(Control::Saturation, 0));
    // The weights give 4.56 + 29.35 + 59.8 = 93.71, so the three equal channels may be 93, 94 or
    // 95.
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_NEAR(grey[0], 0.114 * 40 + 0.587 * 50 + 0.299 * 200, 1.5);

    // Half a turn of hue turns the red run towards cyan: red falls, green and blue rise.
    const auto turned = adjusted(with(Control::Hue, 180));
    EXPECT_LT(turned[2], 120);
    EXPECT_GT(turned[1], 60);
    EXPECT_GT(turned[0], 60);

    // Sharpening steepens the edge, softening flattens it; flat runs stay as they were.
    const int original = maxStep(makeRow());
    const auto sharp = adjusted(with(Control::Sharpness, 10));
    const auto soft = adjusted(with(Control::Sharpness, 0));
    EXPECT_GT(maxStep(sharp), original);
    EXPECT_LT(maxStep(soft), original);
    for (const auto* row : {&sharp, &soft}) {
        EXPECT_EQ((*row)[0], makeRow()[0]);
        EXPECT_EQ((*row)[width * 3 - 1], makeRow()[width * 3 - 1]);
    }
}

TEST(SimulatedCameraAdjustment, TheNextFrameShowsAChangeAndDefaultsRestoreTheCardExactly)
{
    const QSize format(64, 48);
    // The test keeps a pointer to the controls it gives the generator, so a set between two
    // renders is all that tells the generator of a change.
    auto controls = std::make_shared<CameraControls>();
    FrameGenerator generator(CameraDescription::Pattern::Card, format, controls);
    BgrImage card(format), frame(format);
    paintTestCard(card.view());
    auto sameAsCard = [&] { return std::equal(card.data(), card.data() + card.byteSize(), frame.data()); };

    generator.render(0, frame.view());
    EXPECT_TRUE(sameAsCard());
    ASSERT_TRUE(controls->set(Control::Brightness, 20));
    generator.render(1, frame.view());
    EXPECT_EQ(frame.view().pixel(0, 0)[2], testCardColour(Quadrant::TopLeft).r + 20);
    controls->resetToDefaults();
    generator.render(2, frame.view());
    EXPECT_TRUE(sameAsCard());
}

namespace {

// A description file of these lines, read back.
std::optional<CameraDescription> describe(const QByteArray& lines, QString* error = nullptr)
{
    // Each call overwrites the same file. An empty result can mean a file that did not open as
    // well as refused lines, but only a refusal can leave a text in error.
    const QString file = testenv::root() + "/described.cam";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return std::nullopt;
    out.write(lines);
    // Closing writes out what QFile still buffers; the reader opens the file by name and could
    // otherwise miss it.
    out.close();
    return readCameraDescription(file, error);
}

} // namespace

TEST(SimulatedCameraDescription, ControlKeysGiveEachControlItsRangeDefaultAndModes)
{
    const ControlRange brightness = controlRange(Control::Brightness);
    const ControlRange exposure = controlRange(Control::Exposure);
    auto changed = [](ControlRange range, auto change) {
        change(range);
        return range;
    };
    struct Case {
        const char* lines;
        Control control;
        ControlRange expected;
    };
    // A caps value is a set of bits: 1 allows automatic and 2 manual, so 3 allows both and 0
    // leaves the control not offered. Switching off proc_amp or camera_control clears offered in
    // its own group and leaves the other details of the range alone. Gamma's range of 1 to 10
    // excludes the built-in default, which is brought in to 10.
    const Case cases[] = {
        {"brightness_range=-100000 100000\n", Control::Brightness,
         changed(brightness, [](ControlRange& r) { r.min = -100000, r.max = 100000; })},
        {"contrast_range=0 255 5\ncontrast_default=125\n", Control::Contrast, {0, 255, 5, 125, false, false}},
        // A range without a default of its own keeps the built-in one where it fits.
        {"gamma_range=1 10\n", Control::Gamma, {1, 10, 1, 10, false, false}},
        {"exposure_caps=2\n", Control::Exposure,
         changed(exposure, [](ControlRange& r) { r.autoPossible = r.autoByDefault = false; })},
        {"exposure_caps=1\n", Control::Exposure, changed(exposure, [](ControlRange& r) { r.manualPossible = false; })},
        {"brightness_caps=3\n", Control::Brightness,
         changed(brightness, [](ControlRange& r) { r.autoPossible = true; })},
        {"hue_caps=0\n", Control::Hue,
         changed(controlRange(Control::Hue), [](ControlRange& r) { r.offered = r.manualPossible = false; })},
        {"proc_amp=0\n", Control::Brightness, changed(brightness, [](ControlRange& r) { r.offered = false; })},
        {"proc_amp=0\n", Control::Exposure, exposure},
        {"camera_control=0\n", Control::Exposure, changed(exposure, [](ControlRange& r) { r.offered = false; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        QString error;
        const auto description = describe(c.lines, &error);
        ASSERT_TRUE(description) << error.toStdString();
        EXPECT_EQ(description->controls[static_cast<int>(c.control)], c.expected);
    }

    const auto failing = describe("fail_call=GetRange, set\n");
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->failingCalls, (FailingCalls{true, false, true}));

    // In order: ends reversed, a step of zero, words for numbers, a default outside the built-in
    // range, a caps value beyond the two known bits, and an unknown call name.
    const char* refused[] = {"brightness_range=5 1\n", "brightness_range=0 10 0\n", "brightness_range=low high\n",
                             "brightness_default=65\n", "exposure_caps=4\n", "fail_call=open\n"};
    for (const char* lines : refused) {
        SCOPED_TRACE(lines);
        QString error;
        EXPECT_FALSE(describe(lines, &error));
        // Takes the text before the first underscore, such as brightness from brightness_range,
        // and wants it in the error. A file that did not open cannot pass for a refusal here,
        // since it leaves the error empty.
        EXPECT_TRUE(error.contains(QString(lines).section('_', 0, 0))) << error.toStdString();
    }
}

TEST(SimulatedCameraAdjustment, ACameraOfItsOwnRangesIsNeutralAtItsDefaultAndFullAtItsEnds)
{
    ControlRanges ranges = builtInControlRanges();
    ranges[static_cast<int>(Control::Brightness)] = {0, 255, 1, 128, false, false};
    ranges[static_cast<int>(Control::Exposure)] = {-13, 0, 1, -5, true, true};
    CameraControls controls(ranges);
    // The picture settings are on the built-in scale, so this camera's 128 has to come out as the
    // built-in neutral brightness.
    EXPECT_EQ(controls.pictureSettings(), ControlSettings::defaults());

    ASSERT_TRUE(controls.set(Control::Brightness, 255));
    // 255 lies 127 above the default and 0 lies 128 below it, yet both ends have to reach the full
    // 64 in their direction.
    EXPECT_EQ(controls.pictureSettings()[Control::Brightness], 64);
    ASSERT_TRUE(controls.set(Control::Brightness, 0));
    EXPECT_EQ(controls.pictureSettings()[Control::Brightness], -64);
    // Exposure keeps its steps: one above the camera's default doubles the light.
    ASSERT_TRUE(controls.set(Control::Exposure, -4));
    // Exposure carries over the distance from the default, not the place within the range: -4 is
    // one above this camera's -5 and becomes the built-in -5, which turns 100 into 200 in the
    // table test.
    EXPECT_EQ(controls.pictureSettings()[Control::Exposure], -5);
}
