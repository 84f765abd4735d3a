#pragma once

#include "plugin/CustomCameraProp.h"
#include "plugin/NewObject.h"

#include "platform/com/KsTransport.h"
#include "platform/com/base/ComBase.h"

// The handler the camera object aggregates: it reads and writes the camera driver's vendor
// properties as kernel-streaming property requests on the device handle of its outer
// object.
class CCustomCameraInterfaceHandler final : public ICustomCameraProp, public CUnknown {
public:
    static CUnknown* CreateInstance(IUnknown* outer, HRESULT* phr)
    {
        return newObjectOrOutOfMemory(new (std::nothrow) CCustomCameraInterfaceHandler(outer, phr), phr);
    }

    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT GetFirmwareVersion(ULONG* version) override;
    HRESULT GetCameraProperty(ULONG id, ULONG data[4]) override;
    HRESULT SetCameraProperty(ULONG id, ULONG data[4]) override;

private:
    CCustomCameraInterfaceHandler(IUnknown* outer, HRESULT* phr);

    // One get or set of property `id`; data[0] comes back on success, data[2] always.
    HRESULT RequestProperty(ULONG id, ULONG flags, ULONG data[4]);

    HANDLE m_ObjectHandle = nullptr;
};

// Sends one control request to the driver and waits until it is done.
HRESULT SendKsPropertyRequest(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                              DWORD* returned);
