#pragma once

#include "platform/com/Unknown.h"

// The camera's image controls as the system's code knows them: the video processing
// amplifier and camera control, with their property ids and flags.

// {C6E13360-30AC-11D0-A18C-00A0C9118956}
inline constexpr IID IID_IAMVideoProcAmp =
    makeGuid(0xC6E13360, 0x30AC, 0x11D0, 0xA1, 0x8C, 0x00, 0xA0, 0xC9, 0x11, 0x89, 0x56);
// {C6E13370-30AC-11D0-A18C-00A0C9118956}
inline constexpr IID IID_IAMCameraControl =
    makeGuid(0xC6E13370, 0x30AC, 0x11D0, 0xA1, 0x8C, 0x00, 0xA0, 0xC9, 0x11, 0x89, 0x56);

// The camera has no such control (the system's "element not found").
constexpr HRESULT E_PROP_ID_UNSUPPORTED = static_cast<HRESULT>(0x80070490);
// The camera's node went away (unplugged) between the query and the call.
constexpr HRESULT E_DEVICE_NOT_CONNECTED = static_cast<HRESULT>(0x8007048F);

enum VideoProcAmpProperty : long {
    VideoProcAmp_Brightness = 0,
    VideoProcAmp_Contrast = 1,
    VideoProcAmp_Hue = 2,
    VideoProcAmp_Saturation = 3,
    VideoProcAmp_Sharpness = 4,
    VideoProcAmp_Gamma = 5,
    VideoProcAmp_ColorEnable = 6,
    VideoProcAmp_WhiteBalance = 7,
    VideoProcAmp_BacklightCompensation = 8,
    VideoProcAmp_Gain = 9,
};

enum VideoProcAmpFlags : long {
    VideoProcAmp_Flags_Auto = 1,
    VideoProcAmp_Flags_Manual = 2,
};

enum CameraControlProperty : long {
    CameraControl_Pan = 0,
    CameraControl_Tilt = 1,
    CameraControl_Roll = 2,
    CameraControl_Zoom = 3,
    CameraControl_Exposure = 4,
    CameraControl_Iris = 5,
    CameraControl_Focus = 6,
};

enum CameraControlFlags : long {
    CameraControl_Flags_Auto = 1,
    CameraControl_Flags_Manual = 2,
};

// Both interfaces behave alike:
// - GetRange gives the range, the step, the default and the capability flags (Auto,
//   Manual or both);
// - Get gives the current value and mode (Auto or Manual);
// - Set takes a value within the range and Auto or Manual; with Auto the camera chooses the
//   value itself. A control the camera lacks gives E_PROP_ID_UNSUPPORTED; a value outside
//   the range or a mode the control does not offer gives E_INVALIDARG.
class IAMVideoProcAmp : public IUnknown {
public:
    virtual HRESULT GetRange(long property, long* min, long* max, long* steppingDelta, long* defaultValue,
                             long* capsFlags) = 0;
    virtual HRESULT Set(long property, long value, long flags) = 0;
    virtual HRESULT Get(long property, long* value, long* flags) = 0;

protected:
    ~IAMVideoProcAmp() = default;
};

class IAMCameraControl : public IUnknown {
public:
    virtual HRESULT GetRange(long property, long* min, long* max, long* steppingDelta, long* defaultValue,
                             long* capsFlags) = 0;
    virtual HRESULT Set(long property, long value, long flags) = 0;
    virtual HRESULT Get(long property, long* value, long* flags) = 0;

protected:
    ~IAMCameraControl() = default;
};
