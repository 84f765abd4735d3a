#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/WindowMessages.h"

// A class served by a module of its own, to drive the loader and to reach the
// process-wide services from a second copy of the COM library, as the plug-in does.

// {6F2C9A41-3B7E-4D15-A8C2-5E0B91D4F7A3}
inline constexpr CLSID CLSID_ComProbe =
    makeGuid(0x6F2C9A41, 0x3B7E, 0x4D15, 0xA8, 0xC2, 0x5E, 0x0B, 0x91, 0xD4, 0xF7, 0xA3);
// {6F2C9A42-3B7E-4D15-A8C2-5E0B91D4F7A3}
inline constexpr IID IID_IComProbe =
    makeGuid(0x6F2C9A42, 0x3B7E, 0x4D15, 0xA8, 0xC2, 0x5E, 0x0B, 0x91, 0xD4, 0xF7, 0xA3);

class IComProbe : public IUnknown {
public:
    // Calls into the module's own copy of the services.
    virtual UINT RegisterMessage(const QString& name) = 0;
    virtual LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IComProbe() = default;
};
