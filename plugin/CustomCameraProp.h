#pragma once

#include "platform/com/Unknown.h"

// The camera driver's vendor properties, as the interface handler offers them. The same
// GUID names the handler's class, this interface and the driver's property set.
// {14B6AB23-5420-11D5-BEBF-00606733A9BE}
inline constexpr IID IID_ICustomCameraProp =
    makeGuid(0x14B6AB23, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);
inline constexpr CLSID CLSID_CustomCameraInterfaceHandler = IID_ICustomCameraProp;

class ICustomCameraProp : public IUnknown {
public:
    // The camera's firmware version: major in bits 8-15, minor in bits 0-7.
    virtual HRESULT GetFirmwareVersion(ULONG* version) = 0;
    // Reads property `id`. On success data[0] holds the answer; data[2] always holds
    // what the driver left there.
    virtual HRESULT GetCameraProperty(ULONG id, ULONG data[4]) = 0;
    // Writes property `id` with data[0..3].
    virtual HRESULT SetCameraProperty(ULONG id, ULONG data[4]) = 0;

protected:
    ~ICustomCameraProp() = default;
};
