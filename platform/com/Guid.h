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
