/*
 * Opens a video file with a media detector, selects its first video stream and decodes one frame
 * into the caller's bitmap. GetAviFrame runs the whole sequence and drops the detector afterwards,
 * while the frame buffer stays in AviFrameData for the next call until it is released separately.
 * Because the steps pass their results through that shared record, two extractions must not
 * overlap.
 */
#include "FrameExtractor.h"

#include "VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/detector/FrameTiming.h"
#include "platform/media/detector/MediaDet.h"
#include "platform/ui/BmpFile.h"
#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"

#include <cstdlib>

namespace cameraview {

void FrameExtractor::BufferInitialGetAviFrame()
{
    AviFrameData.BufferSize = -1;
    ReleaseGetAviFrameBuffer();
}

void FrameExtractor::ReleaseGetAviFrameBuffer()
{
    AviFrameData.BufferAllocated = false;
    AviFrameData.FrameBuffer.clear();
    // clear alone would keep the vector's capacity, so this asks for the memory to be given back
    // as well.
    AviFrameData.FrameBuffer.shrink_to_fit();
}

bool FrameExtractor::InitialGetAviFrame()
{
    // A detector left from an earlier call is deleted first, since the raw pointer below owns its
    // object and overwriting it would leak.
    ReleaseGetAviFrameGraph();
    AviFrameData.Detector = CreateMediaDet().release();
    return AviFrameData.Detector != nullptr;
}

bool FrameExtractor::InitialAviFrameParameter()
{
    IMediaDet* detector = AviFrameData.Detector;
    if (!detector || FAILED(detector->put_Filename(AviFrameData.FrameFile)))
        return false;

    long streams = 0;
    if (FAILED(detector->get_OutputStreams(&streams)))
        return false;
    bool found = false;
    // The loop ends with the video stream still selected in the detector, and the format, rate,
    // length and frame queries that follow depend on that selection.
    for (long i = 0; i < streams && !found; ++i) {
        GUID type;
        if (FAILED(detector->put_CurrentStream(i)) || FAILED(detector->get_StreamType(&type)))
            return false;
        found = type == MEDIATYPE_Video;
    }
    if (!found)
        return false;

    // Zeroed first, so a failed format query does not leave the previous file's size behind.
    AviFrameData.FrameWidth = 0;
    AviFrameData.FrameHeight = 0;
    if (FAILED(detector->get_StreamMediaType(&AviFrameData.StreamMediaType)))
        return false;
    AviFrameData.StreamVideoInfo = &AviFrameData.StreamMediaType.videoInfo;
    AviFrameData.FrameWidth = AviFrameData.StreamVideoInfo->bmiHeader.biWidth;
    // A top-down picture has a negative height in its header: -480 becomes 480 here.
    AviFrameData.FrameHeight = std::abs(AviFrameData.StreamVideoInfo->bmiHeader.biHeight);

    if (FAILED(detector->get_FrameRate(&AviFrameData.StreamFrameRate)) ||
        FAILED(detector->get_StreamLength(&AviFrameData.StreamLength)))
        return false;

    long counted = 0;
    // Only S_OK with a positive count is accepted; any other answer, other success codes included,
    // falls back to a count worked out from length and rate.
    if (detector->get_FrameCount(&counted) == S_OK && counted > 0)
        AviFrameData.FrameCount = ui::saturatingInt(static_cast<double>(counted));
    else
        AviFrameData.FrameCount = media::frameCountOf(AviFrameData.StreamLength, AviFrameData.StreamFrameRate);
    return true;
}

void FrameExtractor::ReleaseGetAviFrameGraph()
{
    delete AviFrameData.Detector;
    AviFrameData.Detector = nullptr;
}

bool FrameExtractor::GetAviFrame(const QString& file, TBitmap* dst, unsigned n)
{
    AviFrameData.FrameFile = file;
    // A null dst stops the chain before a detector is created.
    const bool extracted = dst && InitialGetAviFrame() && extract(dst, n);
    // The detector's pipeline holds the file open; it goes on every way out.
    ReleaseGetAviFrameGraph();
    return extracted;
}

bool FrameExtractor::extract(TBitmap* dst, unsigned n)
{
    if (!InitialAviFrameParameter())
        return false;
    if (AviFrameData.StreamFrameRate <= 0 || AviFrameData.StreamLength <= 0 || AviFrameData.FrameCount <= 0 ||
        AviFrameData.FrameWidth <= 0 || AviFrameData.FrameHeight <= 0)
        return false;
    // The cast cannot wrap, because FrameCount was found positive just above.
    if (n > static_cast<unsigned>(AviFrameData.FrameCount))
        return false;

    int rateNumerator = 0;
    int rateDenominator = 1;
    if (FAILED(AviFrameData.Detector->get_FrameRateFraction(&rateNumerator, &rateDenominator)) ||
        rateNumerator <= 0)
        return false;
    const std::uint64_t t = media::frameStartTime(n, rateNumerator, rateDenominator);

    // The first call passes no buffer and only learns the size needed, so an oversized frame is
    // refused before anything is written. A 1600 x 1200 frame needs 1600 * 1200 * 3 + 40 = 5760040
    // bytes and fits.
    long needed = 0;
    if (FAILED(AviFrameData.Detector->GetBitmapBits(t, &needed, nullptr, AviFrameData.FrameWidth,
                                                    AviFrameData.FrameHeight)))
        return false;
    AviFrameData.BufferSize = static_cast<int>(needed);
    if (needed <= 0 || static_cast<std::size_t>(needed) > FrameBufferBytes)
        return false;

    // Allocated once at full size and reused by later extractions, whatever their frame size.
    if (!AviFrameData.BufferAllocated) {
        AviFrameData.BufferSize = static_cast<int>(FrameBufferBytes);
        AviFrameData.FrameBuffer.assign(FrameBufferBytes, 0);
        AviFrameData.BufferAllocated = true;
    }
    long capacity = static_cast<long>(AviFrameData.FrameBuffer.size());
    if (FAILED(AviFrameData.Detector->GetBitmapBits(t, &capacity,
                                                    reinterpret_cast<char*>(AviFrameData.FrameBuffer.data()),
                                                    AviFrameData.FrameWidth, AviFrameData.FrameHeight)))
        return false;

    // Straight into the target's rows: a thumbnail page extracts frame after frame, and a
    // fresh picture per frame would leave the heap fragmented.
    const std::uint8_t* bits = AviFrameData.FrameBuffer.data();
    const std::size_t size = AviFrameData.FrameBuffer.size();
    // The header written with the frame must agree with the stream's size before dst is touched;
    // up to here every failure leaves the caller's bitmap as it was.
    if (ui::bmp::packedDibDimensions(bits, size) != QSize(AviFrameData.FrameWidth, AviFrameData.FrameHeight))
        return false;
    dst->SetPixelFormat(pf24bit);
    dst->SetSize(AviFrameData.FrameWidth, AviFrameData.FrameHeight);
    ui::bmp::decodePackedDibInto(bits, size, dst->image());
    dst->Changed();
    return true;
}

} // namespace cameraview
