#pragma once

#include "platform/com/Unknown.h"

class IAMStreamConfig;

namespace media {

// The camera's standard controls page (its picture controls and exposure).
// {71F96464-78F3-11D0-A18C-00A0C9118956}
inline constexpr CLSID CLSID_VideoProcAmpPropertyPage =
    makeGuid(0x71F96464, 0x78F3, 0x11D0, 0xA1, 0x8C, 0x00, 0xA0, 0xC9, 0x11, 0x89, 0x56);
// The stream format page of the format dialog.
// {71F96467-78F3-11D0-A18C-00A0C9118956}
inline constexpr CLSID CLSID_VideoStreamConfigPropertyPage =
    makeGuid(0x71F96467, 0x78F3, 0x11D0, 0xA1, 0x8C, 0x00, 0xA0, 0xC9, 0x11, 0x89, 0x56);

// Puts both pages into the process's page registry. The objects that list the pages call
// it, so a frame finds them; calling it again changes nothing.
void registerCameraPropertyPages();

// {5E0B7A31-4C52-4D7B-9A0E-2F6C1D8B3E47}
inline constexpr IID IID_IStreamConfigAccess =
    makeGuid(0x5E0B7A31, 0x4C52, 0x4D7B, 0x9A, 0x0E, 0x2F, 0x6C, 0x1D, 0x8B, 0x3E, 0x47);

// The stream configuration of a capture pin as a COM object, so that the property frame
// can hand it to the format page. The pin's configuration itself is a plain interface
// owned by the camera filter.
class IStreamConfigAccess : public IUnknown {
public:
    // Valid while the camera filter that owns it lives.
    virtual IAMStreamConfig* StreamConfig() = 0;

protected:
    ~IStreamConfigAccess() = default;
};

// A COM object over `config` that answers IStreamConfigAccess and ISpecifyPropertyPages
// (the format page), answering `riid` with a reference the caller owns.
HRESULT createStreamConfigObject(IAMStreamConfig* config, REFIID riid, void** ppv);

} // namespace media
