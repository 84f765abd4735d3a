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
    bool autoPossible;    // capability flags 3 (automatic and manual) instead of 2 (manual)
    bool autoByDefault;
};

// The ranges, chosen like those of common UVC microscope cameras:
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
    CameraControls();

    int value(Control control) const;
    bool isAuto(Control control) const;

    // Sets value and mode as IAMVideoProcAmp::Set does. A value outside the range, or
    // automatic mode on a control without it, is refused and changes nothing; a value
    // between steps goes to the nearest step, as the UVC driver rounds it.
    bool set(Control control, int value, bool automatic = false);
    void resetToDefaults();

    ControlSettings settings() const;
    // Counts the changes, so that the renderer rebuilds its tables only after one.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

    // ---- Vendor kernel-streaming properties -------------------------------------------
    // Firmware version, USB bandwidth, power-line frequency and flip, with the request that
    // completes later, belong to the simulated driver that the plug-in's property set
    // answers through. They are added here, beside the picture controls, when that driver
    // is built; the camera has none of them yet.
    // -------------------------------------------------------------------------------------

private:
    std::array<std::atomic<int>, kControlCount> values_;
    std::array<std::atomic<bool>, kControlCount> automatic_;
    std::atomic<std::uint64_t> generation_{0};
};

// The controls of the camera described by this file: one object per camera for the life
// of the process, as a plugged camera keeps its settings between connections.
std::shared_ptr<CameraControls> controlsFor(const QString& descriptionFile);

} // namespace media::sim
