#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/com/WinTypes.h"

#include <cstdint>
#include <memory>

// The calls through which the property-page plug-in reaches the camera driver, in the form
// the old platform gives them: a handle, an overlapped record with an event, and a
// per-thread last error. A handle is a pointer to a KsHandleObject; it is never a file
// descriptor, so that null stays the one invalid value.

using BOOL = int;
using HANDLE = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The Win32 errors the transport and its drivers report, besides those of HResult.h
// (ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER, ERROR_IO_PENDING).
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_BUSY = 170;
inline constexpr DWORD ERROR_OPERATION_ABORTED = 995;
inline constexpr DWORD ERROR_IO_INCOMPLETE = 996;
inline constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;
inline constexpr DWORD ERROR_NOT_FOUND = 1168;
inline constexpr DWORD ERROR_SET_NOT_FOUND = 1170;
inline constexpr DWORD ERROR_TIMEOUT = 1460;

// The one control code of the transport: a kernel-streaming property request.
inline constexpr DWORD IOCTL_KS_PROPERTY = 0x002F0003;

// The record of a request that may complete later. Internal holds the request's Win32
// status (ERROR_IO_PENDING while it runs), InternalHigh the bytes returned; only the
// transport writes them.
struct OVERLAPPED {
    std::uintptr_t Internal = 0;
    std::uintptr_t InternalHigh = 0;
    DWORD Offset = 0;
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr;
};

// An event, not named and without security attributes (both arguments are ignored). A
// manual-reset event stays signalled until reset; the transport resets it when a request
// starts.
HANDLE CreateEvent(void* attributes, BOOL manualReset, BOOL initialState, const char* name);
// Sends a request to the device behind the handle. TRUE when it is done; FALSE with the
// last error ERROR_IO_PENDING when it completes later (only with an overlapped record,
// whose event is then signalled on completion); FALSE with another error when it failed.
// Without an overlapped record the call waits for the request itself.
BOOL DeviceIoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned,
                     OVERLAPPED* overlapped);
// The outcome of an overlapped request; with wait it blocks until the request is done.
BOOL GetOverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* returned, BOOL wait);
// Closes an event. A device handle belongs to the object that opened the device and is
// refused here.
BOOL CloseHandle(HANDLE handle);
// Per thread, as the calls above leave it.
DWORD GetLastError();
void SetLastError(DWORD error);

// {423C13A2-2070-11D0-9EF7-00AA00A216A1}
inline constexpr IID IID_IKsObject = makeGuid(0x423C13A2, 0x2070, 0x11D0, 0x9E, 0xF7, 0x00, 0xAA, 0x00, 0xA2, 0x16, 0xA1);

// What the camera object gives a client that talks to the driver directly: the handle of
// its streaming object. The handle stays the object's; the client does not close it.
class IKsObject : public IUnknown {
public:
    virtual HANDLE KsGetObjectHandle() = 0;

protected:
    ~IKsObject() = default;
};

namespace com::ks {

class KsHandleObject {
public:
    virtual ~KsHandleObject() = default;
    HANDLE handle() { return static_cast<KsHandleObject*>(this); }
    static KsHandleObject* fromHandle(HANDLE handle) { return static_cast<KsHandleObject*>(handle); }
};

class EventState;

// Completes one request that its device answered with ERROR_IO_PENDING: it writes the
// status into the caller's overlapped record and then signals the caller's event. The
// caller's buffers stay valid until then, as the caller promised when it sent them.
class IoCompletion {
public:
    IoCompletion() = default;
    IoCompletion(OVERLAPPED* overlapped, std::shared_ptr<EventState> event);
    void complete(DWORD error, DWORD returned) const;

private:
    OVERLAPPED* overlapped_ = nullptr;
    std::shared_ptr<EventState> event_;
};

struct IoRequest {
    DWORD code = 0;
    const void* in = nullptr;
    DWORD inSize = 0;
    void* out = nullptr;
    DWORD outSize = 0;
    IoCompletion completion;
};

// A device that answers control requests: the simulated driver or a real camera's bridge.
class KsDevice : public KsHandleObject {
public:
    // 0 with *returned when the request is done; ERROR_IO_PENDING when the device keeps
    // request.completion and calls it later (the output buffer is filled by then); any
    // other Win32 error when the request failed, with whatever the device wrote to out.
    virtual DWORD control(const IoRequest& request, DWORD* returned) = 0;
};

} // namespace com::ks
