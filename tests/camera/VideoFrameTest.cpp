/*
 * Tests taking one frame out of a video file into a bitmap with GetAviFrame. A test writes its own
 * small videos, whose grey level tells which frame was taken, then checks the picture together
 * with the global AviFrameData, where the frame count, the detector and the frame buffer are kept.
 * The buffer stays allocated from one call to the next, so the fixture releases it after a test
 * and the next one starts without it.
 */
#include "camera/VideoCameraDS.h"
#include "media/MediaDetectorTestVideos.h"
#include "support/FakeHost.h"
#include "support/TestEnvironment.h"

#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Makes the folder but not the file, so a name nobody has written to serves as a missing video.
QString videoPath(const QString& name)
{
    QDir().mkpath(testenv::root() + "/frames");
    return testenv::root() + "/frames/" + name;
}

// Whether this process still has the file open: the detector's pipeline must be gone after
// every extraction, or the library could not delete or rename the video.
bool fileIsOpen(const QString& file)
{
    // The links under /proc lead to resolved paths, so this one is resolved too. It is empty for a
    // file that does not exist; ask only about existing files.
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

// The grey level of the bottom left pixel, and whether the white marker rows are at the top.
int levelOf(const TBitmap& picture) { return picture.ScanLine(picture.Height() - 1)[0]; }
// Ordinary levels stay below 250, so a brighter first row can only be the marker. One channel is
// enough for a grey picture.
bool markerOnTop(const TBitmap& picture) { return picture.ScanLine(0)[0] > 250; }

class VideoFrame : public testing::Test {
protected:
    void SetUp() override { view.Initial(); }
    void TearDown() override { view.ReleaseGetAviFrameBuffer(); }

    FakeHost host;
    TVideoCameraDS view{nullptr, &host};
};

TEST_F(VideoFrame, FrameNumberOfVideosOfEachRateAndLength)
{
    struct Case {
        const char* name;
        int fps;
        int frames;
        bool jpeg;
        // The number asked for. It may equal the count, which gives the last frame, so it can
        // differ from the frame shown.
        unsigned n;
        bool found;
        int frame;  // the frame shown when found
        // Zero for raw video, whose levels come back exactly; JPEG compression may shift them a
        // little.
        int tolerance;
    };
    // A number below the count gives that frame, one equal to the count gives the last, and a
    // larger one is refused. With 9 frames, 9 shows frame 8 and 10 gives false.
    const Case cases[] = {
        {"ten seconds at 25", 25, 250, false, 8, true, 8, 0},
        // 201 / 25 s in floating nanoseconds falls a hair before frame 201
        {"ten seconds at 25, frame 201", 25, 250, false, 201, true, 201, 0},
        {"0.2 s at 25", 25, 5, false, 8, false, 0, 0},
        {"8 frames, n at the end", 25, 8, false, 8, true, 7, 0},
        {"8 frames, first", 25, 8, false, 0, true, 0, 0},
        // 8 / 30 s in 100-ns units falls a hair before frame 8
        {"jpeg at 30", 30, 12, true, 8, true, 8, 3},
        {"raw at 30", 30, 12, false, 8, true, 8, 0},
        {"30, n at the end", 30, 9, false, 9, true, 8, 0},
        {"30, past the end", 30, 9, false, 10, false, 0, 0},
    };
    // A new file name for each case, so that none can read the clip of the one before.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = videoPath(QString("clip%1.avi").arg(index++));
        ASSERT_TRUE(testvideo::writeAvi(file, 24, 16, c.fps, c.frames, c.jpeg));

        TBitmap picture;
        // A size no clip has: if the call is refused, the picture must still be 3 x 3.
        picture.SetSize(3, 3);
        EXPECT_EQ(view.GetAviFrame(file, &picture, c.n), c.found);
        // Checked for refused numbers too: 5 frames are counted even though frame 8 is not to be
        // had.
        EXPECT_EQ(AviFrameData.FrameCount, c.frames);
        EXPECT_EQ(AviFrameData.Detector, nullptr);
        EXPECT_FALSE(fileIsOpen(file));
        if (!c.found) {
            EXPECT_EQ(picture.Width(), 3);
            continue;
        }
        ASSERT_EQ(picture.Width(), 24);
        ASSERT_EQ(picture.Height(), 16);
        EXPECT_EQ(picture.PixelFormat(), pf24bit);
        // Neighbouring frames lie at least 20 levels apart, as 140 for frame 7 and 160 for frame
        // 8, so a tolerance of 3 still tells them apart.
        EXPECT_NEAR(levelOf(picture), testvideo::levelOfFrame(c.frame), c.tolerance);
        EXPECT_TRUE(markerOnTop(picture));
    }
}

TEST_F(VideoFrame, WithoutACountInTheContainerTheCountComesFromLengthAndRate)
{
    // A QuickTime file answers no frame count. 29 frames at 25 per second last 1.16 s, and
    // 1.16 x 25 in floating point is a hair under 29: truncated, the last frame could not be had.
    const QString file = videoPath("clip.mov");
    ASSERT_TRUE(testvideo::writeVideo(file, 24, 16, 25, 29, true, "qtmux"));

    TBitmap picture;
    // 29 equals the count and so gives the last frame, 28. With a count of 28 it would be refused.
    ASSERT_TRUE(view.GetAviFrame(file, &picture, 29));
    EXPECT_EQ(AviFrameData.FrameCount, 29);
    EXPECT_NEAR(levelOf(picture), testvideo::levelOfFrame(28), 3);
    // One past the count is refused, so the count was not rounded too high either.
    EXPECT_FALSE(view.GetAviFrame(file, &picture, 30));
}

TEST_F(VideoFrame, TheBufferIsMadeOnceAndKeptUntilReleased)
{
    const QString first = videoPath("first.avi");
    const QString second = videoPath("second.avi");
    ASSERT_TRUE(testvideo::writeAvi(first, 16, 16, 25, 10));
    ASSERT_TRUE(testvideo::writeAvi(second, 20, 18, 30, 10));
    EXPECT_FALSE(AviFrameData.BufferAllocated);

    TBitmap picture;
    ASSERT_TRUE(view.GetAviFrame(first, &picture, 8));
    ASSERT_TRUE(AviFrameData.BufferAllocated);
    // The size is fixed and does not follow the video; a 16 x 16 picture of 24 bits needs only 768
    // bytes.
    ASSERT_EQ(AviFrameData.FrameBuffer.size(), 6000000u);
    const std::uint8_t* data = AviFrameData.FrameBuffer.data();

    ASSERT_TRUE(view.GetAviFrame(second, &picture, 8));
    // The same address after a video of another size and rate shows that the buffer was not made
    // anew.
    EXPECT_EQ(AviFrameData.FrameBuffer.data(), data);
    EXPECT_EQ(AviFrameData.FrameBuffer.size(), 6000000u);
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(levelOf(picture), testvideo::levelOfFrame(8));

    // TearDown releases once more afterwards, so releasing twice has to work.
    view.ReleaseGetAviFrameBuffer();
    EXPECT_FALSE(AviFrameData.BufferAllocated);
    EXPECT_TRUE(AviFrameData.FrameBuffer.empty());
}

TEST_F(VideoFrame, AFrameLargerThanTheBufferIsRefusedBeforeAnythingIsWritten)
{
    const QString small = videoPath("small.avi");
    const QString large = videoPath("large.avi");
    ASSERT_TRUE(testvideo::writeAvi(small, 16, 16, 25, 10));
    // 1920 x 1080 x 3 is 6,220,800 bytes, just over the buffer's 6,000,000.
    ASSERT_TRUE(testvideo::writeAvi(large, 1920, 1080, 25, 10));

    TBitmap picture;
    ASSERT_TRUE(view.GetAviFrame(small, &picture, 8));
    // A known byte everywhere: a frame written even in part would lower the count taken below.
    std::fill(AviFrameData.FrameBuffer.begin(), AviFrameData.FrameBuffer.end(), std::uint8_t{0x5A});
    const std::uint8_t* data = AviFrameData.FrameBuffer.data();

    EXPECT_FALSE(view.GetAviFrame(large, &picture, 8));
    EXPECT_EQ(AviFrameData.FrameBuffer.data(), data);
    ASSERT_EQ(AviFrameData.FrameBuffer.size(), 6000000u);
    EXPECT_EQ(std::count(AviFrameData.FrameBuffer.begin(), AviFrameData.FrameBuffer.end(), std::uint8_t{0x5A}),
              6000000);
    // Still the small video's picture, so the refusal did not touch the bitmap either.
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(AviFrameData.Detector, nullptr);
    EXPECT_FALSE(fileIsOpen(large));
}

TEST_F(VideoFrame, FilesWithoutVideoGiveFalse)
{
    const QString audio = videoPath("audio.avi");
    ASSERT_TRUE(testvideo::writeAudioOnlyAvi(audio));
    const QString text = videoPath("text.avi");
    ASSERT_TRUE(testvideo::writeTextNamedAsVideo(text));

    // Four ways to have no video: sound only, text under a video's name, no such file, and an
    // empty name.
    for (const QString& file : {audio, text, videoPath("missing.avi"), QString()}) {
        SCOPED_TRACE(file.toStdString());
        TBitmap picture;
        picture.SetSize(5, 5);
        EXPECT_FALSE(view.GetAviFrame(file, &picture, 8));
        EXPECT_EQ(picture.Width(), 5);
        EXPECT_EQ(AviFrameData.Detector, nullptr);
        if (QFile::exists(file)) {
            EXPECT_FALSE(fileIsOpen(file));
        }
    }
}

} // namespace
