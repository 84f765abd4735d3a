/*
 * Carries image controls to a V4L2 device node, translating ids, units, automatic modes and errors
 * on the way. Each call looks up the control's mapping, opens the node afresh, queries the value
 * control and then runs its own step with those results. That step looks up the automatic switch
 * where it needs one, since cameras differ in whether and how they offer it. Only the node path is
 * kept between calls, so limits and modes are asked of the driver each time.
 */
#include "platform/com/CameraControlInterfaces.h"
#include "ImageControlBackend.h"
#include "platform/media/v4l2/V4l2Node.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

namespace media {
namespace {

// How a control's automatic mode is switched on the node.
enum class AutoSwitch { None, Boolean, ExposureMenu };
// How the node counts the value. The system counts exposure in log2 seconds; V4L2 in
// units of 100 microseconds.
enum class Unit { Same, ExposureTime };

// One row of the translation. `autoId` is 0 exactly when `autoSwitch` is None, and is then never
// sent to the node, because autoControlOf reports no switch before looking at it.
struct V4l2Mapping {
    std::uint32_t valueId;
    std::uint32_t autoId;
    AutoSwitch autoSwitch;
    Unit unit;
};

std::optional<V4l2Mapping> mappingOf(ImageControl control)
{
    switch (control) {
    case ImageControl::Brightness:
        return V4l2Mapping{V4L2_CID_BRIGHTNESS, V4L2_CID_AUTOBRIGHTNESS, AutoSwitch::Boolean, Unit::Same};
    case ImageControl::Contrast: return V4l2Mapping{V4L2_CID_CONTRAST, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::Hue: return V4l2Mapping{V4L2_CID_HUE, V4L2_CID_HUE_AUTO, AutoSwitch::Boolean, Unit::Same};
    case ImageControl::Saturation: return V4l2Mapping{V4L2_CID_SATURATION, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::Sharpness: return V4l2Mapping{V4L2_CID_SHARPNESS, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::Gamma: return V4l2Mapping{V4L2_CID_GAMMA, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::WhiteBalance:
        return V4l2Mapping{V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE, AutoSwitch::Boolean,
                           Unit::Same};
    case ImageControl::BacklightCompensation:
        return V4l2Mapping{V4L2_CID_BACKLIGHT_COMPENSATION, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::Gain: return V4l2Mapping{V4L2_CID_GAIN, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::Zoom: return V4l2Mapping{V4L2_CID_ZOOM_ABSOLUTE, 0, AutoSwitch::None, Unit::Same};
    case ImageControl::Exposure:
        return V4l2Mapping{V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_EXPOSURE_AUTO, AutoSwitch::ExposureMenu,
                           Unit::ExposureTime};
    case ImageControl::Focus:
        return V4l2Mapping{V4L2_CID_FOCUS_ABSOLUTE, V4L2_CID_FOCUS_AUTO, AutoSwitch::Boolean, Unit::Same};
    }
    return std::nullopt;
}

// Errors for a missing node or device become a disconnect, so that callers can tell a camera
// pulled out from a bad value. Codes not listed, such as EBUSY or EACCES, become a plain failure.
HRESULT resultOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return E_DEVICE_NOT_CONNECTED;
    case EINVAL:
    case ERANGE: return E_INVALIDARG;
    default: return E_FAIL;
    }
}

// Rounds to the nearest whole power of two: 333 units are 0.0333 s, whose log2 is about -4.91, so
// the result is -5. Neighbouring times share a result, so a time read and written back may change.
long log2Seconds(std::int32_t hundredMicroseconds)
{
    // A camera that claims zero or negative times gets the shortest time it can count.
    return std::lround(std::log2(std::max(hundredMicroseconds, 1) * 1e-4));
}

// The inverse of log2Seconds up to rounding, held within the driver's limits: -5 means 0.03125 s,
// or 312.5 units, rounded to 313.
std::int32_t hundredMicroseconds(long log2Value, std::int32_t min, std::int32_t max)
{
    const double units = std::round(std::exp2(static_cast<double>(log2Value)) * 1e4);
    // Clamping comes before the cast, since converting a double beyond the int32 range is
    // undefined; a huge log2 value gives infinity and ends at `max`. Ordinary values need the
    // limits too: a minimum of 3 units is reported as -12, which converts back to 2 and is raised
    // to 3.
    if (!(units >= min))
        return min;
    if (units > max)
        return max;
    return static_cast<std::int32_t>(units);
}

// One open of the node for the span of one call, answering in the results of the
// control interfaces.
class Node {
public:
    explicit Node(const QString& path) : node_(path) {}

    HRESULT openResult() const { return node_.isOpen() ? S_OK : resultOfErrno(node_.openError()); }

    // E_PROP_ID_UNSUPPORTED for a control the node lacks or has switched off.
    HRESULT query(std::uint32_t id, v4l2_queryctrl* control) const
    {
        // The kernel interface wants reserved fields zeroed; this also lets callers pass an
        // uninitialised struct.
        std::memset(control, 0, sizeof *control);
        control->id = id;
        // Here EINVAL means an unknown id, so it is caught before resultOfErrno would turn it into
        // an invalid argument.
        if (const int error = node_.ioctl(VIDIOC_QUERYCTRL, control))
            return error == EINVAL ? E_PROP_ID_UNSUPPORTED : resultOfErrno(error);
        if (control->flags & V4L2_CTRL_FLAG_DISABLED)
            return E_PROP_ID_UNSUPPORTED;
        return S_OK;
    }

    // A menu may have gaps between its minimum and maximum, so an index in range must still be
    // asked for. An ioctl failure of whatever kind counts as not offered.
    bool hasMenuItem(const v4l2_queryctrl& control, std::int32_t index) const
    {
        if (index < control.minimum || index > control.maximum)
            return false;
        v4l2_querymenu item{};
        item.id = control.id;
        item.index = static_cast<std::uint32_t>(index);
        return node_.ioctl(VIDIOC_QUERYMENU, &item) == 0;
    }

    // Reads (`write` false) or writes the value of one control.
    HRESULT value(std::uint32_t id, std::int32_t* value, bool write) const
    {
        v4l2_control control{};
        control.id = id;
        control.value = write ? *value : 0;
        if (const int error = node_.ioctl(write ? VIDIOC_S_CTRL : VIDIOC_G_CTRL, &control))
            return resultOfErrno(error);
        *value = control.value;
        return S_OK;
    }
    HRESULT get(std::uint32_t id, std::int32_t* value) const { return this->value(id, value, false); }
    // `value` is a local copy, so an adjusted value handed back by the driver is dropped here.
    HRESULT set(std::uint32_t id, std::int32_t value) const { return this->value(id, &value, true); }

private:
    V4l2Node node_;
};

// The automatic switch of a control as this node offers it.
struct AutoControl {
    bool present = false;
    bool manualPossible = true;
    // These two defaults fit a boolean switch; for the exposure menu they are replaced by menu
    // indexes.
    std::int32_t autoValue = 1;
    std::int32_t manualValue = 0;
};

// A failed query reports no switch rather than an error, so the value control stays usable without
// one. For an exposure menu with entries 1 (manual) and 3 (aperture priority), the result is
// present, with 3 as the automatic value and 1 as the manual one.
AutoControl autoControlOf(const Node& node, const V4l2Mapping& mapping)
{
    AutoControl result;
    if (mapping.autoSwitch == AutoSwitch::None)
        return result;
    v4l2_queryctrl control;
    if (FAILED(node.query(mapping.autoId, &control)))
        return result;
    if (mapping.autoSwitch == AutoSwitch::Boolean) {
        result.present = true;
        return result;
    }
    // UVC cameras mostly offer manual and aperture priority only; plain "auto" would be
    // refused by them.
    result.manualValue = V4L2_EXPOSURE_MANUAL;
    // A menu with manual as its only entry leaves `present` false, so a manual set then writes
    // just the value and no mode.
    result.manualPossible = node.hasMenuItem(control, V4L2_EXPOSURE_MANUAL);
    if (node.hasMenuItem(control, V4L2_EXPOSURE_APERTURE_PRIORITY)) {
        result.present = true;
        result.autoValue = V4L2_EXPOSURE_APERTURE_PRIORITY;
    } else if (node.hasMenuItem(control, V4L2_EXPOSURE_AUTO)) {
        result.present = true;
        result.autoValue = V4L2_EXPOSURE_AUTO;
    }
    return result;
}

class V4l2ControlBackend final : public ImageControlBackend {
public:
    explicit V4l2ControlBackend(const QString& node) : node_(node) {}

    HRESULT range(ImageControl control, ImageControlRange* range) override
    {
        return onControl(control, [&](const Node& node, const V4l2Mapping& mapping, const v4l2_queryctrl& value) {
            const AutoControl autoControl = autoControlOf(node, mapping);
            // Exposure limits become log2 seconds with a step of 1: 3 to 2047 units turn into -12
            // to -2. Other controls keep the driver's numbers, except that a step of zero or less
            // becomes 1.
            if (mapping.unit == Unit::ExposureTime)
                *range = ImageControlRange{log2Seconds(value.minimum), log2Seconds(value.maximum), 1,
                                           log2Seconds(value.default_value), true, false};
            else
                *range = ImageControlRange{value.minimum, value.maximum, value.step > 0 ? value.step : 1,
                                           value.default_value, true, false};
            // Replaces the placeholder flags that both branches filled in.
            range->automatic = autoControl.present;
            // A value the driver will not take cannot be set by hand.
            range->manual = autoControl.manualPossible && !(value.flags & V4L2_CTRL_FLAG_READ_ONLY);
            return S_OK;
        });
    }

    HRESULT get(ImageControl control, long* value, bool* automatic) override
    {
        return onControl(control, [&](const Node& node, const V4l2Mapping& mapping, const v4l2_queryctrl&) {
            std::int32_t raw = 0;
            if (const HRESULT hr = node.get(mapping.valueId, &raw); FAILED(hr))
                return hr;
            *value = mapping.unit == Unit::ExposureTime ? log2Seconds(raw) : raw;
            *automatic = false;
            const AutoControl autoControl = autoControlOf(node, mapping);
            if (autoControl.present) {
                // `*value` is already written if this read fails, so the outputs count only on
                // success. For the exposure menu, each mode but manual counts as automatic, even
                // one that set never writes, such as shutter priority.
                std::int32_t mode = 0;
                if (const HRESULT hr = node.get(mapping.autoId, &mode); FAILED(hr))
                    return hr;
                *automatic = mapping.autoSwitch == AutoSwitch::Boolean ? mode != 0 : mode != autoControl.manualValue;
            }
            return S_OK;
        });
    }

    HRESULT set(ImageControl control, long value, bool automatic) override
    {
        return onControl(control, [&](const Node& node, const V4l2Mapping& mapping, const v4l2_queryctrl& query) {
            const AutoControl autoControl = autoControlOf(node, mapping);
            if (automatic) {
                if (!autoControl.present)
                    return E_INVALIDARG;
                // Newer drivers refuse a value for a control the automatic loop owns, so
                // only the mode is written.
                return node.set(mapping.autoId, autoControl.autoValue);
            }
            // Manual mode goes first, because a driver may refuse the value while the automatic
            // loop owns the control. If the value write then fails, the mode change is not undone.
            if (autoControl.present) {
                if (const HRESULT hr = node.set(mapping.autoId, autoControl.manualValue); FAILED(hr))
                    return hr;
            }
            const std::int32_t raw = mapping.unit == Unit::ExposureTime
                                         ? hundredMicroseconds(value, query.minimum, query.maximum)
                                         : static_cast<std::int32_t>(value);
            return node.set(mapping.valueId, raw);
        });
    }

private:
    // Runs `use` with the node opened and the control's value queried; fails first when
    // the control has no mapping, the node does not open, or the node lacks the control
    // as an integer or boolean.
    template <class Use>
    HRESULT onControl(ImageControl control, Use use) const
    {
        const auto mapping = mappingOf(control);
        if (!mapping)
            return E_PROP_ID_UNSUPPORTED;
        const Node node(node_);
        if (FAILED(node.openResult()))
            return node.openResult();
        v4l2_queryctrl value;
        if (const HRESULT hr = node.query(mapping->valueId, &value); FAILED(hr))
            return hr;
        // A range, a step and a 32-bit value make sense for these types; a menu, button or 64-bit
        // control is turned away.
        if (value.type != V4L2_CTRL_TYPE_INTEGER && value.type != V4L2_CTRL_TYPE_BOOLEAN)
            return E_PROP_ID_UNSUPPORTED;
        // The arguments are locals of this call, so `use` must not keep references to them.
        return use(node, *mapping, value);
    }

    QString node_;
};

} // namespace

std::unique_ptr<ImageControlBackend> createV4l2ControlBackend(const QString& node)
{
    return std::make_unique<V4l2ControlBackend>(node);
}

} // namespace media
