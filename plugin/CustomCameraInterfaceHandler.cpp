#include "plugin/CustomCameraInterfaceHandler.h"

#include "platform/com/KsProperty.h"


CCustomCameraInterfaceHandler::CCustomCameraInterfaceHandler(IUnknown* outer, HRESULT* phr)
    : CUnknown("CCustomCameraInterfaceHandler", outer)
{
    if (FAILED(*phr))
        return;
    // The camera object aggregates the handler; alone it would have no device to talk to.
    if (!outer) {
        *phr = VFW_E_NEED_OWNER;
        return;
    }
    IKsObject* ksObject = nullptr;
    const HRESULT hr = outer->QueryInterface(IID_IKsObject, reinterpret_cast<void**>(&ksObject));
    if (FAILED(hr)) {
        *phr = hr;
        return;
    }
    m_ObjectHandle = ksObject->KsGetObjectHandle();
    if (!m_ObjectHandle)
        *phr = E_UNEXPECTED;
    // The query counted a reference on the outer object, which owns us: hold none.
    ksObject->Release();
}

HRESULT CCustomCameraInterfaceHandler::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_ICustomCameraProp)
        return GetInterface(static_cast<ICustomCameraProp*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CCustomCameraInterfaceHandler::GetFirmwareVersion(ULONG* version)
{
    if (!version)
        return E_INVALIDARG;
    // The bandwidth property answers a get with the firmware version.
    ULONG data[4] = {};
    const HRESULT hr = RequestProperty(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET, data);
    if (SUCCEEDED(hr))
        *version = data[0];
    return hr;
}

HRESULT CCustomCameraInterfaceHandler::GetCameraProperty(ULONG id, ULONG data[4])
{
    if (!data)
        return E_INVALIDARG;
    return RequestProperty(id, KSPROPERTY_TYPE_GET, data);
}

HRESULT CCustomCameraInterfaceHandler::SetCameraProperty(ULONG id, ULONG data[4])
{
    if (!data)
        return E_INVALIDARG;
    return RequestProperty(id, KSPROPERTY_TYPE_SET, data);
}

HRESULT CCustomCameraInterfaceHandler::RequestProperty(ULONG id, ULONG flags, ULONG data[4])
{
    // Every byte the driver and the camera see is set: what the request does not use is zero.
    KsPropertyRequest request{};
    request.set = KSPROPSETID_VendorCamera;
    request.id = id;
    request.flags = flags;
    for (int i = 0; i < 4; ++i)
        request.data[i] = data[i];

    DWORD returned = 0;
    const HRESULT hr = SendKsPropertyRequest(m_ObjectHandle, IOCTL_KS_PROPERTY, &request, sizeof request, &request,
                                             sizeof request, &returned);
    if (SUCCEEDED(hr))
        data[0] = request.data[0];
    data[2] = request.data[2];
    return hr;
}

HRESULT SendKsPropertyRequest(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                              DWORD* returned)
{
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!overlapped.hEvent)
        return HRESULT_FROM_WIN32(GetLastError());

    HRESULT hr = S_OK;
    if (!DeviceIoControl(device, code, in, inSize, out, outSize, returned, &overlapped)) {
        hr = HRESULT_FROM_WIN32(GetLastError());
        if (hr == HRESULT_FROM_WIN32(ERROR_IO_PENDING)) {
            // The kernel bounds a real request with the USB timeout; the wait needs none.
            hr = GetOverlappedResult(device, &overlapped, returned, TRUE) ? S_OK
                                                                           : HRESULT_FROM_WIN32(GetLastError());
        }
    }
    CloseHandle(overlapped.hEvent);
    return hr;
}
