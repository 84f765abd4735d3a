#pragma once

// Vendor kernel-streaming requests as the driver receives them, byte for byte.

#include "platform/com/KsProperty.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace testenv {

using KsRequestBytes = std::array<std::uint8_t, sizeof(KsPropertyRequest)>;

inline KsRequestBytes bytesOf(const KsPropertyRequest& request)
{
    KsRequestBytes bytes;
    std::memcpy(bytes.data(), &request, bytes.size());
    return bytes;
}

// The firmware version is read as a get of the bandwidth property; every byte after the
// flags is zero.
inline constexpr KsRequestBytes firmwareVersionRequest = {
    0x23, 0xAB, 0xB6, 0x14, 0x20, 0x54, 0xD5, 0x11, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE, // set
    6, 0, 0, 0, // id
    1, 0, 0, 0, // flags: get
};

} // namespace testenv
