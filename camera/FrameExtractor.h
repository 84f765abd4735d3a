#pragma once

#include <QString>

#include <cstddef>

class TBitmap;

namespace cameraview {

// One frame of a video file into a bitmap: the library's video thumbnails and the player's
// still picture after a stop. Its state is the program-wide AviFrameData, which both camera
// views share.
class FrameExtractor {
public:
    // Room for a 40-byte header and the bits of any frame up to about 1600 x 1200; larger
    // frames are refused rather than written past the end.
    static constexpr std::size_t FrameBufferBytes = 6000000;

    bool GetAviFrame(const QString& file, TBitmap* dst, unsigned n);
    void BufferInitialGetAviFrame();
    bool InitialGetAviFrame();
    bool InitialAviFrameParameter();
    void ReleaseGetAviFrameGraph();
    void ReleaseGetAviFrameBuffer();

private:
    bool extract(TBitmap* dst, unsigned n);
};

} // namespace cameraview
