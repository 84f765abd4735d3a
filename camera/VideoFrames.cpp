// One frame of a video file into a bitmap: the library's video thumbnails and the
// player's still picture after a stop.

#include "VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/detector/MediaDet.h"
#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"

#include <gst/gst.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using ui::saturatingInt;

// Room for a 40-byte header and the bits of any frame up to about 1600 x 1200; larger
// frames are refused rather than written past the end.
constexpr std::size_t kFrameBufferBytes = 6000000;

// Frames from length x rate: a length a hair off a whole frame count comes from rounding
// in the container, not from a partial frame.
int frameCountOf(double lengthSeconds, double rate)
{
    const double frames = lengthSeconds * rate;
    const double nearest = std::round(frames);
    if (rate > 0 && std::fabs(lengthSeconds - nearest / rate) <= 1e-6)
        return saturatingInt(nearest);
    return saturatingInt(frames);
}

} // namespace

void TVideoCameraDS::BufferInitialGetAviFrame()
{
    AviFrameData.BufferSize = -1;
    ReleaseGetAviFrameBuffer();
}

bool TVideoCameraDS::InitialGetAviFrame()
{
    ReleaseGetAviFrameGraph();
    AviFrameData.Detector = CreateMediaDet().release();
    return AviFrameData.Detector != nullptr;
}

bool TVideoCameraDS::InitialAviFrameParameter()
{
    IMediaDet* detector = AviFrameData.Detector;
    if (!detector || FAILED(detector->put_Filename(AviFrameData.FrameFile)))
        return false;

    long streams = 0;
    if (FAILED(detector->get_OutputStreams(&streams)))
        return false;
    bool found = false;
    for (long i = 0; i < streams && !found; ++i) {
        GUID type;
        if (FAILED(detector->put_CurrentStream(i)) || FAILED(detector->get_StreamType(&type)))
            return false;
        found = type == MEDIATYPE_Video;
    }
    if (!found)
        return false;

    AviFrameData.FrameWidth = 0;
    AviFrameData.FrameHeight = 0;
    if (FAILED(detector->get_StreamMediaType(&AviFrameData.StreamMediaType)))
        return false;
    AviFrameData.StreamVideoInfo = &AviFrameData.StreamMediaType.videoInfo;
    AviFrameData.FrameWidth = AviFrameData.StreamVideoInfo->bmiHeader.biWidth;
    AviFrameData.FrameHeight = std::abs(AviFrameData.StreamVideoInfo->bmiHeader.biHeight);

    if (FAILED(detector->get_FrameRate(&AviFrameData.StreamFrameRate)) ||
        FAILED(detector->get_StreamLength(&AviFrameData.StreamLength)))
        return false;

    long counted = 0;
    if (detector->get_FrameCount(&counted) == S_OK && counted > 0)
        AviFrameData.FrameCount = saturatingInt(static_cast<double>(counted));
    else
        AviFrameData.FrameCount = frameCountOf(AviFrameData.StreamLength, AviFrameData.StreamFrameRate);
    return true;
}

void TVideoCameraDS::ReleaseGetAviFrameGraph()
{
    delete AviFrameData.Detector;
    AviFrameData.Detector = nullptr;
}

bool TVideoCameraDS::GetAviFrame(QString file, TBitmap* dst, unsigned n)
{
    AviFrameData.FrameFile = file;
    if (!dst || !InitialGetAviFrame()) {
        ReleaseGetAviFrameGraph();
        return false;
    }
    // The detector's pipeline holds the file open; it goes on every way out.
    struct GraphRelease {
        TVideoCameraDS* view;
        ~GraphRelease() { view->ReleaseGetAviFrameGraph(); }
    } release{this};

    if (!InitialAviFrameParameter())
        return false;
    if (AviFrameData.StreamFrameRate <= 0 || AviFrameData.StreamLength <= 0 || AviFrameData.FrameCount <= 0 ||
        AviFrameData.FrameWidth <= 0 || AviFrameData.FrameHeight <= 0)
        return false;
    if (n > static_cast<unsigned>(AviFrameData.FrameCount))
        return false;

    // The time in whole nanoseconds from the exact rate: a time in floating seconds can fall
    // a hair before the frame's start and show the frame before it.
    int rateNumerator = 0;
    int rateDenominator = 1;
    if (FAILED(AviFrameData.Detector->get_FrameRateFraction(&rateNumerator, &rateDenominator)) ||
        rateNumerator <= 0)
        return false;
    const std::uint64_t t =
        gst_util_uint64_scale(n, GST_SECOND * static_cast<std::uint64_t>(rateDenominator), rateNumerator);

    long needed = 0;
    if (FAILED(AviFrameData.Detector->GetBitmapBits(t, &needed, nullptr, AviFrameData.FrameWidth,
                                                    AviFrameData.FrameHeight)))
        return false;
    AviFrameData.BufferSize = static_cast<int>(needed);
    if (needed <= 0 || static_cast<std::size_t>(needed) > kFrameBufferBytes)
        return false;

    if (!AviFrameData.BufferAllocated) {
        AviFrameData.BufferSize = static_cast<int>(kFrameBufferBytes);
        AviFrameData.FrameBuffer.assign(kFrameBufferBytes, 0);
        AviFrameData.BufferAllocated = true;
    }
    long capacity = static_cast<long>(AviFrameData.FrameBuffer.size());
    if (FAILED(AviFrameData.Detector->GetBitmapBits(t, &capacity,
                                                    reinterpret_cast<char*>(AviFrameData.FrameBuffer.data()),
                                                    AviFrameData.FrameWidth, AviFrameData.FrameHeight)))
        return false;

    // Header first, then bottom-up rows padded to 4 bytes; TBitmap's row 0 is the top row.
    const std::uint8_t* bits = AviFrameData.FrameBuffer.data();
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::memcpy(&width, bits + 4, 4);
    std::memcpy(&height, bits + 8, 4);
    if (width != AviFrameData.FrameWidth || height != AviFrameData.FrameHeight)
        return false;
    const auto stride = static_cast<std::size_t>(ui::rowStride24(width));
    dst->SetPixelFormat(pf24bit);
    dst->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(dst->ScanLine(y), bits + 40 + stride * static_cast<std::size_t>(height - 1 - y),
                    static_cast<std::size_t>(width) * 3);
    dst->Changed();
    return true;
}
