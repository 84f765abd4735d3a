#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace media::sim {

// The picture controls a simulated camera offers, as a UVC camera reports them to the
// video processing amplifier (all but exposure) and to camera control (exposure).
enum class Control { Brightness, Contrast, Hue, Saturation, Sharpness, Gamma, WhiteBalance, Exposure };
inline constexpr int kControlCount = 8;

// A control's range in the form DirectShow's GetRange reports it.
struct ControlRange {
    int min;
    int max;
    int step;
    int defaultValue;
    bool autoPossible;    // the automatic capability flag
    bool autoByDefault;
    bool manualPossible = true;  // the manual capability flag
    bool offered = true;         // false: the camera lacks the control

    bool operator==(const ControlRange&) const = default;
};
using ControlRanges = std::array<ControlRange, kControlCount>;

// The calls a simulated camera can be told to fail (E_FAIL), for every control.
enum class ControlCall { GetRange, Get, Set };
inline constexpr int kControlCallCount = 3;
using FailingCalls = std::array<bool, kControlCallCount>;

// The built-in ranges, chosen like those of common UVC microscope cameras; a camera's
// description may change them (CameraDescription):
//
//   control        min    max   step  default  auto
//   brightness     -64     64     1       0    no     level offset added to every channel
//   contrast         0     64     1      32    no     spread around mid-grey, value / 32
//   hue           -180    180     1       0    no     degrees of rotation of the chroma
//   saturation       0    128     1      64    no     chroma scale, value / 64
//   sharpness        0     10     1       5    no     below 5 softens, above 5 sharpens edges
//   gamma           72    500     1     100    no     out = in ^ (100 / value): above 100 lifts mid-tones
//   white balance 2800   6500    10    4600    yes    colour temperature in kelvin, manual by default;
//                                                     higher is warmer (more red, less blue)
//   exposure       -13     -1     1      -6    yes    log2 of seconds as DirectShow counts it;
//                                                     automatic by default. In manual each step
//                                                     doubles or halves the light.
//
// With automatic control on, white balance and exposure leave the picture as it is: the
// simulated scene is lit exactly as the automatic loop would settle. All defaults together
// leave the picture untouched.
//
// The picture is worked out on this built-in scale. A camera with ranges of its own has its
// values carried over to it: its default is neutral and its ends are the built-in ends, but
// for exposure, whose every step still doubles or halves the light.
constexpr ControlRange controlRange(Control control)
{
    switch (control) {
    case Control::Brightness: return {-64, 64, 1, 0, false, false};
    case Control::Contrast: return {0, 64, 1, 32, false, false};
    case Control::Hue: return {-180, 180, 1, 0, false, false};
    case Control::Saturation: return {0, 128, 1, 64, false, false};
    case Control::Sharpness: return {0, 10, 1, 5, false, false};
    case Control::Gamma: return {72, 500, 1, 100, false, false};
    case Control::WhiteBalance: return {2800, 6500, 10, 4600, true, false};
    case Control::Exposure: return {-13, -1, 1, -6, true, true};
    }
    return {0, 0, 1, 0, false, false};
}
ControlRanges builtInControlRanges();

// One consistent reading of every control.
struct ControlSettings {
    std::array<int, kControlCount> value{};
    std::array<bool, kControlCount> automatic{};

    static ControlSettings defaults();
    int operator[](Control control) const { return value[static_cast<int>(control)]; }
    bool isAuto(Control control) const { return automatic[static_cast<int>(control)]; }
    bool operator==(const ControlSettings&) const = default;
};

// The controls of one simulated camera. Any thread may read or set them; the streaming
// thread picks a change up on the frame it renders next.
class CameraControls {
public:
    explicit CameraControls(const ControlRanges& ranges = builtInControlRanges(), FailingCalls failing = {});

    // The camera's own range of a control, and whether it fails a call.
    const ControlRange& range(Control control) const { return ranges_[static_cast<int>(control)]; }
    bool fails(ControlCall call) const { return failing_[static_cast<int>(call)]; }

    int value(Control control) const;
    bool isAuto(Control control) const;

    // Sets value and mode as IAMVideoProcAmp::Set does. A value outside the range, or
    // automatic mode on a control without it, is refused and changes nothing; a value
    // between steps goes to the nearest step, as the UVC driver rounds it.
    bool set(Control control, int value, bool automatic = false);
    void resetToDefaults();

    ControlSettings settings() const;
    // The settings carried over to the built-in scale, which the picture is worked out on.
    ControlSettings pictureSettings() const;
    // Counts the changes, so that the renderer rebuilds its tables only after one.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

    // ---- Vendor kernel-streaming properties -------------------------------------------
    // What the simulated driver answers for the vendor property set. The camera keeps them
    // for the life of the process like the picture controls; they do not change the picture.
    enum class VendorProperty { Bandwidth, PowerFrequency, Flip };

    // The firmware version a get of the bandwidth property reports: 1.2.
    static constexpr std::uint32_t kFirmwareVersion = 0x0102;

    // Bandwidth choice 3 to 6, power frequency 1 (60 Hz) or 2 (50 Hz), flip 1 (on) or 16 (off).
    static constexpr bool vendorValueAccepted(VendorProperty property, std::uint32_t value)
    {
        switch (property) {
        case VendorProperty::Bandwidth: return value >= 3 && value <= 6;
        case VendorProperty::PowerFrequency: return value == 1 || value == 2;
        case VendorProperty::Flip: return value == 1 || value == 16;
        }
        return false;
    }
    std::uint32_t vendorValue(VendorProperty property) const
    {
        return vendor_[static_cast<int>(property)].load(std::memory_order_acquire);
    }
    // A value outside the accepted ones is refused and changes nothing.
    bool setVendorValue(VendorProperty property, std::uint32_t value)
    {
        if (!vendorValueAccepted(property, value))
            return false;
        vendor_[static_cast<int>(property)].store(value, std::memory_order_release);
        return true;
    }
    // -------------------------------------------------------------------------------------

private:
    const ControlRanges ranges_;
    const FailingCalls failing_;
    std::array<std::atomic<int>, kControlCount> values_;
    std::array<std::atomic<bool>, kControlCount> automatic_;
    std::atomic<std::uint64_t> generation_{0};
    // Full bandwidth, 60 Hz, not flipped, as the camera starts.
    std::array<std::atomic<std::uint32_t>, 3> vendor_{6u, 1u, 16u};
};

// The controls of the camera described by this file: one object per camera for the life
// of the process, as a plugged camera keeps its settings between connections. The ranges
// and failing calls are the description's when the camera is first asked for.
std::shared_ptr<CameraControls> controlsFor(const QString& descriptionFile);

} // namespace media::sim
