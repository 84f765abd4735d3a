#pragma once

#include "platform/media/graph/DirectShowTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

inline constexpr GUID MEDIATYPE_Audio =
    makeGuid(0x73647561, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);

// The size of a 24-bit bitmap as the detector hands it out: the 40-byte header, then
// bottom-up rows padded to 4 bytes.
std::int64_t DetectorBitmapSize(long width, long height);

// The media detector: opens a file, tells its streams, and hands out single video frames
// as old-style bitmaps. Calls that need an open file fail until put_Filename succeeded.
class IMediaDet {
public:
    virtual ~IMediaDet() = default;

    // Opens the file and waits until its streams are known; fails for a file no decoder takes.
    virtual HRESULT put_Filename(const QString& file) = 0;
    virtual HRESULT get_OutputStreams(long* count) = 0;
    virtual HRESULT put_CurrentStream(long index) = 0;
    // MEDIATYPE_Video, MEDIATYPE_Audio, or a null GUID for anything else.
    virtual HRESULT get_StreamType(GUID* type) = 0;
    // The current video stream as a 24-bit RGB video-info type; fails for other streams.
    virtual HRESULT get_StreamMediaType(AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT get_FrameRate(double* rate) = 0;
    // The same rate as the exact fraction of the stream, for frame times in whole nanoseconds.
    virtual HRESULT get_FrameRateFraction(int* numerator, int* denominator) = 0;
    virtual HRESULT get_StreamLength(double* seconds) = 0;
    // The number of frames as the container counts them; S_FALSE with 0 when it does not say.
    virtual HRESULT get_FrameCount(long* count) = 0;
    // Without a buffer: *bufferSize := the bytes a width x height bitmap needs. With one:
    // the frame shown at streamTime (nanoseconds; at or past the end, the last frame),
    // scaled to width x height, into buffer, whose size *bufferSize gives; a buffer too small
    // is refused with E_INVALIDARG and left untouched.
    virtual HRESULT GetBitmapBits(std::uint64_t streamTime, long* bufferSize, char* buffer, long width,
                                  long height) = 0;
};

// A new detector over GStreamer; its pipeline lives until the detector is destroyed.
std::unique_ptr<IMediaDet> CreateMediaDet();
