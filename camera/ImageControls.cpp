#include "ImageControls.h"

#include "VideoCameraDS.h"

#include "platform/com/CameraControlInterfaces.h"
#include "platform/ui/TrackBarHandle.h"

#include <optional>

namespace cameraview {
namespace {

// The flags handed to Set. Exactly "automatic" lets the camera choose (no value is written:
// UVC cameras refuse an absolute value while their automatic loop runs); anything else,
// a capability mask of both modes included, is manual: the automatic companion goes off
// and the value is written, which is what moving a bar means.
long setFlagsFor(long flags)
{
    return flags == cfAutomatic ? cfAutomatic : cfManual;
}

// The interface of the running graph's capture filter for the span of one call: asked of
// the filter when the call starts, held in CapData while it runs, dropped when it ends.
template <class Interface>
class InterfaceForCall {
public:
    InterfaceForCall(Interface*& slot, HRESULT (IBaseFilter::*query)(Interface**)) : slot_(slot)
    {
        slot_ = nullptr;
        if (CapData.Source && FAILED((CapData.Source->*query)(&slot_)))
            slot_ = nullptr;
    }
    ~InterfaceForCall() { slot_ = nullptr; }
    InterfaceForCall(const InterfaceForCall&) = delete;
    InterfaceForCall& operator=(const InterfaceForCall&) = delete;

    Interface* get() const { return slot_; }

private:
    Interface*& slot_;
};

// Queries the property's range into its own record; a failed query leaves no record, so
// the bar's later moves reach nothing until the property is initialised again.
template <class Interface>
std::optional<PropertyRange> queryRange(Interface& controls, ControlInterface which, long property)
{
    PropertyRange range;
    if (FAILED(controls.GetRange(property, &range.Min, &range.Max, &range.Step, &range.Default, &range.Flags))) {
        PropertyRanges.erase({which, property});
        return std::nullopt;
    }
    PropertyRanges[{which, property}] = range;
    return range;
}

// Modes 1 and 2, alike for both interfaces but for the flags handed to Set. Without the
// interface there is nothing to do; without the property's own record nothing is known to
// apply.
template <class Interface, class FlagsOf>
bool applyFromRecord(Interface* controls, ControlInterface which, long property, TrackBarHandle& trackBar, int mode,
                     FlagsOf flagsOf)
{
    if (!controls)
        return true;
    const auto record = PropertyRanges.find({which, property});
    if (record == PropertyRanges.end())
        return false;
    const PropertyRange& range = record->second;
    long value = range.Default;
    if (mode == pcmApplyPosition)
        value = trackBar.position();
    else
        trackBar.setPosition(range.Default);
    return SUCCEEDED(controls->Set(property, value, flagsOf(range, mode)));
}

bool knownMode(int mode)
{
    return mode == pcmInitial || mode == pcmApplyPosition || mode == pcmRestoreDefault;
}

} // namespace

bool ImageControls::VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode)
{
    // Without a built graph there is no camera to ask.
    if (!CapData.Source || !trackBar || !knownMode(mode))
        return false;
    const InterfaceForCall<IAMVideoProcAmp> procAmp(CapData.ProcAmp, &IBaseFilter::QueryVideoProcAmp);
    if (mode != pcmInitial)
        return applyFromRecord(procAmp.get(), ControlInterface::VideoProcAmp, property, *trackBar, mode,
                               [](const PropertyRange& range, int) { return setFlagsFor(range.Flags); });

    if (!procAmp.get())
        return false;
    const auto range = queryRange(*procAmp.get(), ControlInterface::VideoProcAmp, property);
    if (!range)
        return false;
    // The bar is fitted before the camera is asked, and stays so if the camera refuses.
    trackBar->setRange(range->Min, range->Max);
    trackBar->setPosition(range->Default);
    return SUCCEEDED(procAmp.get()->Set(property, range->Default, setFlagsFor(range->Flags)));
}

bool ImageControls::CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags)
{
    if (!CapData.Source || !trackBar || !knownMode(mode))
        return false;
    const InterfaceForCall<IAMCameraControl> cameraControl(CapData.CameraControl, &IBaseFilter::QueryCameraControl);
    // Moving the bar means a manual value; going back to the default means automatic.
    if (mode != pcmInitial)
        return applyFromRecord(cameraControl.get(), ControlInterface::CameraControl, property, *trackBar, mode,
                               [](const PropertyRange&, int m) {
                                   return m == pcmApplyPosition ? cfManual : cfAutomatic;
                               });

    if (!cameraControl.get())
        return false;
    const auto range = queryRange(*cameraControl.get(), ControlInterface::CameraControl, property);
    if (!range)
        return false;
    long value = 0, current = 0;
    bool succeeded = SUCCEEDED(cameraControl.get()->Get(property, &value, &current));
    if (flags == cfAutomatic || flags == cfManual) {
        if (!succeeded)
            return false;
        // A camera that can do only the asked mode is in it already; one that can do both
        // is switched, even if it was in the asked mode, so it also lands on the default.
        if (range->Flags != flags)
            succeeded = SUCCEEDED(cameraControl.get()->Set(property, range->Default, setFlagsFor(flags)));
    }
    if (!succeeded)
        return false;
    trackBar->setRange(range->Min, range->Max);
    trackBar->setPosition(range->Default);
    return true;
}

} // namespace cameraview
