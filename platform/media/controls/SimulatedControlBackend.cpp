/*
 * Answers image-control calls from a simulated camera instead of a device. Range, get and set
 * first pass one shared gate, which maps the control and checks that the camera offers it, is
 * plugged in and is not described as failing this kind of call. Only then is the model read or
 * written. The backend keeps no settings of its own: they live in the model, which it shares with
 * whoever created it.
 */
#include "platform/com/CameraControlInterfaces.h"
#include "ImageControlBackend.h"
#include "platform/media/simcam/CameraControls.h"

#include <climits>
#include <optional>

namespace media {
namespace {

// The model's counterpart of a control, or nothing for the four it has none for. Without a default
// label, the compiler can warn when a new enumerator is left out.
std::optional<sim::Control> simulatedControl(ImageControl control)
{
    switch (control) {
    case ImageControl::Brightness: return sim::Control::Brightness;
    case ImageControl::Contrast: return sim::Control::Contrast;
    case ImageControl::Hue: return sim::Control::Hue;
    case ImageControl::Saturation: return sim::Control::Saturation;
    case ImageControl::Sharpness: return sim::Control::Sharpness;
    case ImageControl::Gamma: return sim::Control::Gamma;
    case ImageControl::WhiteBalance: return sim::Control::WhiteBalance;
    case ImageControl::Exposure: return sim::Control::Exposure;
    case ImageControl::BacklightCompensation:
    case ImageControl::Gain:
    case ImageControl::Zoom:
    case ImageControl::Focus: break;
    }
    return std::nullopt;
}

class SimulatedControlBackend final : public ImageControlBackend {
public:
    // Neither argument may be empty: calls dereference the model and invoke the function without
    // checking.
    SimulatedControlBackend(std::shared_ptr<sim::CameraControls> controls, std::function<bool()> plugged)
        : controls_(std::move(controls)), plugged_(std::move(plugged))
    {
    }

    HRESULT range(ImageControl control, ImageControlRange* range) override
    {
        sim::Control simulated;
        if (const HRESULT hr = answerable(control, sim::ControlCall::GetRange, &simulated); FAILED(hr))
            return hr;
        const sim::ControlRange& r = controls_->range(simulated);
        *range = ImageControlRange{r.min, r.max, r.step, r.defaultValue, r.manualPossible, r.autoPossible};
        return S_OK;
    }

    HRESULT get(ImageControl control, long* value, bool* automatic) override
    {
        sim::Control simulated;
        if (const HRESULT hr = answerable(control, sim::ControlCall::Get, &simulated); FAILED(hr))
            return hr;
        *value = controls_->value(simulated);
        *automatic = controls_->isAuto(simulated);
        return S_OK;
    }

    HRESULT set(ImageControl control, long value, bool automatic) override
    {
        sim::Control simulated;
        if (const HRESULT hr = answerable(control, sim::ControlCall::Set, &simulated); FAILED(hr))
            return hr;
        // In automatic mode the simulated loop leaves the picture as lit, whatever value
        // it keeps; the value is stored only so that Get stays within the range.
        if (value < INT_MIN || value > INT_MAX)
            return E_INVALIDARG;
        // The bounds check keeps this cast exact where long has 64 bits; 4294967296 would
        // otherwise arrive as 0. A value the model refuses gives the same result as one too large
        // for int.
        return controls_->set(simulated, static_cast<int>(value), automatic) ? S_OK : E_INVALIDARG;
    }

private:
    // The camera's control, or why the call cannot reach it: a control it lacks, the
    // camera pulled out, or a call its description makes fail.
    HRESULT answerable(ImageControl control, sim::ControlCall call, sim::Control* simulated) const
    {
        // The order decides which error wins: a control the camera lacks stays unsupported even
        // when unplugged, and being unplugged hides a simulated failure. `simulated` is written
        // only on success, so callers test the result before using it.
        const auto mapped = simulatedControl(control);
        if (!mapped || !controls_->range(*mapped).offered)
            return E_PROP_ID_UNSUPPORTED;
        if (!plugged_())
            return E_DEVICE_NOT_CONNECTED;
        if (controls_->fails(call))
            return E_FAIL;
        *simulated = *mapped;
        return S_OK;
    }

    std::shared_ptr<sim::CameraControls> controls_;
    std::function<bool()> plugged_;
};

} // namespace

std::unique_ptr<ImageControlBackend> createSimulatedControlBackend(std::shared_ptr<sim::CameraControls> controls,
                                                                   std::function<bool()> plugged)
{
    return std::make_unique<SimulatedControlBackend>(std::move(controls), std::move(plugged));
}

} // namespace media
