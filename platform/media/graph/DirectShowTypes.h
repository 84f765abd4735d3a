#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <QString>

#include <cstdint>

// The media-type records the camera view reads and writes, shaped as it knows them.

using REFERENCE_TIME = std::int64_t; // 100-nanosecond units

struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 24;
    std::uint32_t biCompression = 0; // FOURCC of the pixel format, 0 for plain RGB
    std::uint32_t biSizeImage = 0;
};

struct VIDEOINFOHEADER {
    REFERENCE_TIME AvgTimePerFrame = 0;
    BITMAPINFOHEADER bmiHeader;
};

// One media type. Only video-info formats are described; formattype tells which.
struct AM_MEDIA_TYPE {
    GUID majortype;
    GUID subtype;
    GUID formattype;
    VIDEOINFOHEADER videoInfo; // valid when formattype is FORMAT_VideoInfo
};

struct NORMALIZEDRECT {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;
    friend bool operator==(const NORMALIZEDRECT&, const NORMALIZEDRECT&) = default;
};

constexpr std::uint32_t makeFourCC(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}

// A subtype of MEDIATYPE_Video named by its FOURCC, as the system builds them.
constexpr GUID mediaSubtypeFromFourCC(std::uint32_t fourcc)
{
    return makeGuid(fourcc, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
}

// Bottom-up blue, green, red triples: what the grabbers and the renderer take.
inline constexpr GUID MEDIASUBTYPE_RGB24 =
    makeGuid(0xE436EB7D, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);
inline constexpr GUID MEDIASUBTYPE_YUY2 = mediaSubtypeFromFourCC(makeFourCC('Y', 'U', 'Y', '2'));
inline constexpr GUID MEDIASUBTYPE_MJPG = mediaSubtypeFromFourCC(makeFourCC('M', 'J', 'P', 'G'));
// The AVI file type, as the capture graph builder's output file is asked for.
inline constexpr GUID MEDIASUBTYPE_Avi =
    makeGuid(0xE436EB88, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);

constexpr HRESULT VFW_E_INVALIDMEDIATYPE = static_cast<HRESULT>(0x80040200);
constexpr HRESULT VFW_E_ALREADY_CONNECTED = static_cast<HRESULT>(0x80040204);
constexpr HRESULT VFW_E_CANNOT_CONNECT = static_cast<HRESULT>(0x80040217);
constexpr HRESULT VFW_E_NOT_STOPPED = static_cast<HRESULT>(0x80040224);
constexpr HRESULT VFW_E_NOT_IN_GRAPH = static_cast<HRESULT>(0x8004025F);
