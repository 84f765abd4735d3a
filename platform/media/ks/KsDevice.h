#pragma once

#include "platform/com/KsProperty.h"
#include "platform/com/KsTransport.h"

#include <cstring>

// The devices behind a kernel-streaming handle live here; the transport that reaches them
// is the platform's.
namespace media::ks {
using com::ks::IoCompletion;
using com::ks::IoRequest;
using com::ks::KsDevice;

// The property request a device was sent, copied out of its input buffer, with *returned
// cleared: ERROR_NOT_SUPPORTED for another control code, ERROR_INSUFFICIENT_BUFFER when
// either buffer cannot hold a request, 0 otherwise.
inline DWORD unpackPropertyRequest(const IoRequest& request, KsPropertyRequest* property, DWORD* returned)
{
    *returned = 0;
    if (request.code != IOCTL_KS_PROPERTY)
        return ERROR_NOT_SUPPORTED;
    if (request.inSize < sizeof(KsPropertyRequest) || request.outSize < sizeof(KsPropertyRequest))
        return ERROR_INSUFFICIENT_BUFFER;
    std::memcpy(property, request.in, sizeof *property);
    return 0;
}

} // namespace media::ks
