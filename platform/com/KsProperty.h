#pragma once

#include "platform/com/Guid.h"
#include "platform/com/WinTypes.h"

#include <cstddef>

// A kernel-streaming property request as the plug-in sends it: one buffer that is both the
// input and the output of IOCTL_KS_PROPERTY. The first 24 bytes are the standard property
// header; the camera's vendor properties carry four words of data after it.
struct KsPropertyRequest {
    GUID set;
    ULONG id = 0;
    ULONG flags = 0;
    ULONG reserved = 0;
    ULONG data[4] = {};
    ULONG tail[3] = {};
};
static_assert(sizeof(KsPropertyRequest) == 56);
static_assert(offsetof(KsPropertyRequest, set) == 0);
static_assert(offsetof(KsPropertyRequest, id) == 16);
static_assert(offsetof(KsPropertyRequest, flags) == 20);
static_assert(offsetof(KsPropertyRequest, data) == 28);

inline constexpr ULONG KSPROPERTY_TYPE_GET = 1;
inline constexpr ULONG KSPROPERTY_TYPE_SET = 2;

// The camera's vendor property set. On a real camera it is the GUID of the UVC extension
// unit that answers the properties.
// {14B6AB23-5420-11D5-BEBF-00606733A9BE}
inline constexpr GUID KSPROPSETID_VendorCamera =
    makeGuid(0x14B6AB23, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);

// The vendor properties. A get of the bandwidth answers the firmware version instead
// (major in bits 8-15, minor in bits 0-7); a set takes the bandwidth choice 3 to 6.
inline constexpr ULONG KSPROPERTY_VENDOR_BANDWIDTH = 6;
// 1 for 60 Hz, 2 for 50 Hz: the exposure steps that keep mains flicker out of the picture.
inline constexpr ULONG KSPROPERTY_VENDOR_POWER_FREQUENCY = 10;
// Horizontal flip: 1 on, 16 off.
inline constexpr ULONG KSPROPERTY_VENDOR_FLIP = 13;
