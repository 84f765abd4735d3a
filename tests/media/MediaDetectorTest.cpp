#include "MediaDetectorTestVideos.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/detector/FrameTiming.h"
#include "platform/media/detector/MediaDet.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

QString videoPath(const QString& name)
{
    QDir().mkpath(testenv::root() + "/videos");
    return testenv::root() + "/videos/" + name;
}

struct Clip {
    const char* name;
    int width;
    int height;
    int fps;
    int frames;
    bool jpeg;
};

class MediaDetectorClip : public testing::TestWithParam<Clip> {};

TEST_P(MediaDetectorClip, TellsTheVideoStreamOfTheFile)
{
    const Clip clip = GetParam();
    const QString file = videoPath(QString(clip.name) + ".avi");
    ASSERT_TRUE(testvideo::writeAvi(file, clip.width, clip.height, clip.fps, clip.frames, clip.jpeg));

    std::unique_ptr<IMediaDet> detector = CreateMediaDet();
    ASSERT_EQ(detector->put_Filename(file), S_OK);
    long streams = 0;
    ASSERT_EQ(detector->get_OutputStreams(&streams), S_OK);
    ASSERT_EQ(streams, 1);
    ASSERT_EQ(detector->put_CurrentStream(0), S_OK);
    GUID type;
    ASSERT_EQ(detector->get_StreamType(&type), S_OK);
    EXPECT_EQ(type, MEDIATYPE_Video);

    AM_MEDIA_TYPE mediaType;
    ASSERT_EQ(detector->get_StreamMediaType(&mediaType), S_OK);
    EXPECT_EQ(mediaType.formattype, FORMAT_VideoInfo);
    EXPECT_EQ(mediaType.videoInfo.bmiHeader.biWidth, clip.width);
    EXPECT_EQ(mediaType.videoInfo.bmiHeader.biHeight, clip.height);
    EXPECT_EQ(mediaType.videoInfo.bmiHeader.biBitCount, 24);

    double rate = 0;
    int numerator = 0;
    int denominator = 0;
    ASSERT_EQ(detector->get_FrameRate(&rate), S_OK);
    ASSERT_EQ(detector->get_FrameRateFraction(&numerator, &denominator), S_OK);
    EXPECT_DOUBLE_EQ(rate, clip.fps);
    EXPECT_EQ(numerator, clip.fps * denominator);

    double length = 0;
    ASSERT_EQ(detector->get_StreamLength(&length), S_OK);
    EXPECT_NEAR(length, static_cast<double>(clip.frames) / clip.fps, 1e-6);
    long count = 0;
    ASSERT_EQ(detector->get_FrameCount(&count), S_OK);
    EXPECT_EQ(count, clip.frames);
}

INSTANTIATE_TEST_SUITE_P(Clips, MediaDetectorClip,
                         testing::Values(Clip{"raw25", 30, 16, 25, 8, false}, Clip{"jpeg30", 32, 24, 30, 12, true}),
                         [](const testing::TestParamInfo<Clip>& info) { return std::string(info.param.name); });

std::int32_t read32(const std::vector<char>& buffer, int at)
{
    std::int32_t value = 0;
    std::memcpy(&value, buffer.data() + at, 4);
    return value;
}

TEST(MediaDetector, GivesTheFrameAtATimeAsABottomUpBitmapInABufferBigEnough)
{
    // 30 pixels make 90 bytes a row, padded to 92: the padding must be there and be zero.
    // Raw frames are converted; JPEG frames are decoded straight into the rows, within a few
    // levels of the picture they were made from.
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG frames" : "raw frames");
        const int tolerance = jpeg ? 3 : 0;
        const QString file = videoPath(jpeg ? "bits-jpeg.avi" : "bits.avi");
        ASSERT_TRUE(testvideo::writeAvi(file, 30, 16, 25, 8, jpeg));
        std::unique_ptr<IMediaDet> detector = CreateMediaDet();
        ASSERT_EQ(detector->put_Filename(file), S_OK);
        ASSERT_EQ(detector->put_CurrentStream(0), S_OK);

        long size = 0;
        ASSERT_EQ(detector->GetBitmapBits(0, &size, nullptr, 30, 16), S_OK);
        EXPECT_EQ(size, 40 + 92 * 16);
        for (const auto& [w, h] : {std::pair{0, 16}, std::pair{30, -16}, std::pair{1 << 20, 1 << 20}}) {
            long ignored = 0;
            EXPECT_EQ(detector->GetBitmapBits(0, &ignored, nullptr, w, h), E_INVALIDARG) << w << " x " << h;
        }

        // One byte short: refused, and not one byte written.
        std::vector<char> small(static_cast<std::size_t>(size) - 1, '\x5A');
        long smallSize = static_cast<long>(small.size());
        EXPECT_EQ(detector->GetBitmapBits(0, &smallSize, small.data(), 30, 16), E_INVALIDARG);
        EXPECT_EQ(std::count(small.begin(), small.end(), '\x5A'), static_cast<long>(small.size()));

        struct Case {
            std::uint64_t time;
            int frame;
        };
        // Frame starts, a time inside a frame, the end and past it (the last frame).
        const Case cases[] = {{0, 0},         {40000000, 1},       {319999999, 7}, {279999999, 6},
                              {320000000, 7}, {5 * GST_SECOND, 7}, {120000000, 3}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.time);
            std::vector<char> buffer(static_cast<std::size_t>(size) + 8, '\x5A');
            long bufferSize = static_cast<long>(buffer.size());
            ASSERT_EQ(detector->GetBitmapBits(c.time, &bufferSize, buffer.data(), 30, 16), S_OK);
            EXPECT_EQ(read32(buffer, 0), 40);
            EXPECT_EQ(read32(buffer, 4), 30);
            EXPECT_EQ(read32(buffer, 8), 16);
            const auto pixel = [&](int row, int byte) {
                return static_cast<unsigned char>(buffer[static_cast<std::size_t>(40 + row * 92 + byte)]);
            };
            // Row 0 of the bitmap is the bottom of the picture; the white marker is at the top.
            EXPECT_NEAR(pixel(0, 0), testvideo::levelOfFrame(c.frame), tolerance);
            // The last, partial 16 x 16 block of a JPEG picture differs by more at its edge.
            EXPECT_NEAR(pixel(0, jpeg ? 60 : 89), testvideo::levelOfFrame(c.frame), tolerance);
            EXPECT_NEAR(pixel(15, 0), 255, tolerance);
            if (!jpeg)  // a JPEG picture rings next to the marker's edge
                EXPECT_EQ(pixel(13, 0), testvideo::levelOfFrame(c.frame));
            for (int row = 0; row < 16; ++row) {
                EXPECT_EQ(pixel(row, 90), 0) << row;
                EXPECT_EQ(pixel(row, 91), 0) << row;
            }
            EXPECT_EQ(buffer[static_cast<std::size_t>(size)], '\x5A');
        }
    }
}

TEST(MediaDetector, AContainerWithoutAFrameCountSaysSo)
{
    const QString file = videoPath("count.mov");
    ASSERT_TRUE(testvideo::writeVideo(file, 24, 16, 25, 29, true, "qtmux"));
    std::unique_ptr<IMediaDet> detector = CreateMediaDet();
    ASSERT_EQ(detector->put_Filename(file), S_OK);
    ASSERT_EQ(detector->put_CurrentStream(0), S_OK);
    long count = -1;
    EXPECT_EQ(detector->get_FrameCount(&count), S_FALSE);
    EXPECT_EQ(count, 0);
    double length = 0;
    ASSERT_EQ(detector->get_StreamLength(&length), S_OK);
    EXPECT_NEAR(length, 1.16, 1e-6);
}

TEST(MediaDetector, FilesWithoutAVideoStream)
{
    const QString audio = videoPath("audio.avi");
    ASSERT_TRUE(testvideo::writeAudioOnlyAvi(audio));
    const QString text = videoPath("notes.avi");
    ASSERT_TRUE(testvideo::writeTextNamedAsVideo(text));

    for (const QString& file : {audio, text, videoPath("missing.avi")}) {
        SCOPED_TRACE(file.toStdString());
        std::unique_ptr<IMediaDet> detector = CreateMediaDet();
        if (detector->put_Filename(file) != S_OK)
            continue;  // a file no decoder takes is as good an answer as one without video
        long streams = 0;
        ASSERT_EQ(detector->get_OutputStreams(&streams), S_OK);
        for (long i = 0; i < streams; ++i) {
            GUID type;
            ASSERT_EQ(detector->put_CurrentStream(i), S_OK);
            ASSERT_EQ(detector->get_StreamType(&type), S_OK);
            EXPECT_NE(type, MEDIATYPE_Video);
            AM_MEDIA_TYPE mediaType;
            EXPECT_NE(detector->get_StreamMediaType(&mediaType), S_OK);
        }
    }
    // The audio file itself opens: its one stream is audio.
    std::unique_ptr<IMediaDet> detector = CreateMediaDet();
    ASSERT_EQ(detector->put_Filename(audio), S_OK);
    ASSERT_EQ(detector->put_CurrentStream(0), S_OK);
    GUID type;
    ASSERT_EQ(detector->get_StreamType(&type), S_OK);
    EXPECT_EQ(type, MEDIATYPE_Audio);
    long size = 0;
    EXPECT_EQ(detector->GetBitmapBits(0, &size, nullptr, 4, 4), S_OK);  // a size needs no stream
    std::vector<char> buffer(static_cast<std::size_t>(size));
    EXPECT_NE(detector->GetBitmapBits(0, &size, buffer.data(), 4, 4), S_OK);
}

TEST(FrameTiming, FrameStartsAreExactAndCountsForgiveContainerRounding)
{
    struct Start {
        unsigned n;
        int numerator;
        int denominator;
        std::uint64_t ns;
    };
    const Start starts[] = {
        {201, 25, 1, 8040000000},           // 201 / 25 s in floating point is a hair short
        {8, 30, 1, 266666666},              // truncated, never rounded up into the next frame
        {1001, 30000, 1001, 33400033333},   // NTSC: whole frames of 1001 / 30000 s
        {4000000000u, 25, 1, 160000000000000000},  // no overflow on the way
        {8, 0, 1, 0},                       // no rate, no time
        {8, 25, 0, 0},
    };
    for (const Start& s : starts)
        EXPECT_EQ(media::frameStartTime(s.n, s.numerator, s.denominator), s.ns) << s.n << " at " << s.numerator;

    struct Count {
        double seconds;
        double rate;
        int frames;
    };
    const Count counts[] = {
        {1.16, 25, 29},        // 1.16 x 25 is a hair under 29 in floating point
        {0.2, 25, 5},
        {0.39, 10, 3},         // a partial frame does not count
        {10, 30000.0 / 1001, 299},
        {1e300, 25, 2147483647},  // saturates
        {5, 0, 0},
        {5, -25, 0},
    };
    for (const Count& c : counts)
        EXPECT_EQ(media::frameCountOf(c.seconds, c.rate), c.frames) << c.seconds << " s at " << c.rate;
}

} // namespace
