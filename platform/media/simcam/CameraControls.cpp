#include "CameraControls.h"

#include <QFileInfo>

#include <algorithm>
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

CameraControls::CameraControls()
{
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
    const ControlRange range = controlRange(control);
    if (value < range.min || value > range.max || (automatic && !range.autoPossible))
        return false;
    const int steps = (value - range.min + range.step / 2) / range.step;
    const int stepped = std::min(range.min + steps * range.step, range.max);
    values_[static_cast<int>(control)].store(stepped, std::memory_order_relaxed);
    automatic_[static_cast<int>(control)].store(automatic, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    return true;
}

void CameraControls::resetToDefaults()
{
    const ControlSettings defaults = ControlSettings::defaults();
    for (int i = 0; i < kControlCount; ++i) {
        values_[i].store(defaults.value[i], std::memory_order_relaxed);
        automatic_[i].store(defaults.automatic[i], std::memory_order_relaxed);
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

std::shared_ptr<CameraControls> controlsFor(const QString& descriptionFile)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<CameraControls>> cameras;
    const QString key = QFileInfo(descriptionFile).absoluteFilePath();
    std::lock_guard lock(mutex);
    auto& controls = cameras[key];
    if (!controls)
        controls = std::make_shared<CameraControls>();
    return controls;
}

} // namespace media::sim
