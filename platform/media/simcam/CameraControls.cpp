/*
 * Keeps the control state of simulated cameras and converts it to the scale the picture is worked
 * out on. Changes go into one atomic per value and mode, followed by a step of generation_, which
 * tells readers to fetch the settings again. controlsFor hands the same object to everyone who
 * names the same description file, so they share its settings.
 */
#include "CameraControls.h"

#include "CameraDescription.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

namespace media::sim {

ControlSettings ControlSettings::defaults()
{
    ControlSettings settings;
    for (int i = 0; i < kControlCount; ++i) {
        const ControlRange range = controlRange(static_cast<Control>(i));
        settings.value[i] = range.defaultValue;
        settings.automatic[i] = range.autoByDefault;
    }
    return settings;
}

ControlRanges builtInControlRanges()
{
    ControlRanges ranges{};
    for (int i = 0; i < kControlCount; ++i)
        ranges[i] = controlRange(static_cast<Control>(i));
    return ranges;
}

namespace {

// A camera's value of a control on the built-in scale: piecewise linear, the camera's
// default on the built-in default and each end on the built-in end.
int onBuiltInScale(Control control, int value, const ControlRange& own)
{
    const ControlRange builtIn = controlRange(control);
    // Taken in 64 bits, because the difference of two ints can exceed an int.
    const std::int64_t offset = std::int64_t(value) - own.defaultValue;
    if (control == Control::Exposure) {
        // Each step doubles the light; past 30 steps every picture is black or white.
        return builtIn.defaultValue + int(std::clamp<std::int64_t>(offset, -30, 30));
    }
    // The halves above and below the default are scaled separately, since the default need not lie
    // in the middle.
    const std::int64_t ownSpan = offset >= 0 ? std::int64_t(own.max) - own.defaultValue
                                             : std::int64_t(own.defaultValue) - own.min;
    const std::int64_t builtInSpan = offset >= 0 ? builtIn.max - builtIn.defaultValue
                                                 : builtIn.defaultValue - builtIn.min;
    // The default sits on this end of the range, so there is no span to divide by.
    if (ownSpan == 0)
        return builtIn.defaultValue;
    // For contrast on a camera with 0 to 255 and default 128, the value 192 gives 32 + 64 * 32 /
    // 127 = 48.
    return builtIn.defaultValue + int(offset * builtInSpan / ownSpan);
}

} // namespace

CameraControls::CameraControls(const ControlRanges& ranges, FailingCalls failing)
    : ranges_(ranges), failing_(failing)
{
    // Also gives the atomics their first values and raises generation_ to 1, so a reader that
    // starts from 0 sees a change.
    resetToDefaults();
}

int CameraControls::value(Control control) const
{
    return values_[static_cast<int>(control)].load(std::memory_order_relaxed);
}

bool CameraControls::isAuto(Control control) const
{
    return automatic_[static_cast<int>(control)].load(std::memory_order_relaxed);
}

bool CameraControls::set(Control control, int value, bool automatic)
{
    const ControlRange& range = this->range(control);
    if (!range.offered || value < range.min || value > range.max ||
        (automatic ? !range.autoPossible : !range.manualPossible))
        return false;
    // Rounds to whole steps counted from min, not from zero: with min 1 and step 3, 5 becomes 4
    // and 6 becomes 7. The step must be at least 1.
    const std::int64_t steps = (std::int64_t(value) - range.min + range.step / 2) / range.step;
    const int stepped = int(std::min<std::int64_t>(range.min + steps * range.step, range.max));
    values_[static_cast<int>(control)].store(stepped, std::memory_order_relaxed);
    automatic_[static_cast<int>(control)].store(automatic, std::memory_order_relaxed);
    // Comes after the stores: with the acquire in generation(), a thread that sees the new count
    // also sees these values.
    generation_.fetch_add(1, std::memory_order_release);
    return true;
}

void CameraControls::resetToDefaults()
{
    for (int i = 0; i < kControlCount; ++i) {
        values_[i].store(ranges_[i].defaultValue, std::memory_order_relaxed);
        automatic_[i].store(ranges_[i].autoByDefault, std::memory_order_relaxed);
    }
    generation_.fetch_add(1, std::memory_order_release);
}

ControlSettings CameraControls::settings() const
{
    ControlSettings settings;
    for (int i = 0; i < kControlCount; ++i) {
        settings.value[i] = values_[i].load(std::memory_order_relaxed);
        settings.automatic[i] = automatic_[i].load(std::memory_order_relaxed);
    }
    return settings;
}

ControlSettings CameraControls::pictureSettings() const
{
    ControlSettings settings = this->settings();
    // Only the values are rescaled; the automatic flags pass through as they are.
    for (int i = 0; i < kControlCount; ++i)
        settings.value[i] = onBuiltInScale(static_cast<Control>(i), settings.value[i], ranges_[i]);
    return settings;
}

std::shared_ptr<CameraControls> controlsFor(const QString& descriptionFile)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<CameraControls>> cameras;
    // The absolute path lets relative and absolute spellings of a file reach the same camera.
    const QString key = QFileInfo(descriptionFile).absoluteFilePath();
    // Held while the file is read too, so two first callers cannot each create a camera.
    std::lock_guard lock(mutex);
    auto& controls = cameras[key];
    if (!controls) {
        // A description that cannot be read gives the built-in camera; the provider has
        // said why already.
        const auto description = readCameraDescription(descriptionFile);
        controls = description ? std::make_shared<CameraControls>(description->controls, description->failingCalls)
                               : std::make_shared<CameraControls>();
    }
    return controls;
}

} // namespace media::sim
