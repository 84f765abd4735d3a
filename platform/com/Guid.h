#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// A 128-bit class, interface or category identifier, laid out as the old GUID record.
struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};

    friend bool operator==(const GUID&, const GUID&) = default;

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
    QString toString() const;
    // Accepts the registry form with or without braces, any case.
    static std::optional<GUID> fromString(const QString& text);

    // The 16 bytes as the old platform keeps a GUID in memory and on the wire (property
    // sets in driver requests): the first three fields little-endian, the last eight as
    // they are. Spelled out rather than copied from the struct, so the host's byte order
    // and padding cannot change it.
    constexpr std::array<std::uint8_t, 16> toBytes() const
    {
        std::array<std::uint8_t, 16> bytes{};
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(Data1 >> (8 * i));
        for (int i = 0; i < 2; ++i) {
            bytes[4 + i] = static_cast<std::uint8_t>(Data2 >> (8 * i));
            bytes[6 + i] = static_cast<std::uint8_t>(Data3 >> (8 * i));
        }
        for (int i = 0; i < 8; ++i)
            bytes[8 + i] = Data4[i];
        return bytes;
    }
    static constexpr GUID fromBytes(const std::array<std::uint8_t, 16>& bytes)
    {
        GUID guid;
        for (int i = 0; i < 4; ++i)
            guid.Data1 |= std::uint32_t{bytes[i]} << (8 * i);
        guid.Data2 = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
        guid.Data3 = static_cast<std::uint16_t>(bytes[6] | bytes[7] << 8);
        for (int i = 0; i < 8; ++i)
            guid.Data4[i] = bytes[8 + i];
        return guid;
    }
};

using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const GUID&;
using REFIID = const GUID&;

constexpr GUID makeGuid(std::uint32_t d1, std::uint16_t d2, std::uint16_t d3, std::uint8_t a, std::uint8_t b,
                        std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f, std::uint8_t g,
                        std::uint8_t h)
{
    return GUID{d1, d2, d3, {a, b, c, d, e, f, g, h}};
}
