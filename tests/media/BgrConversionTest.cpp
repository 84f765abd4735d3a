/*
 * Checks the conversion of raw camera frames to BGR pictures against GStreamer's own videoconvert.
 * A pipeline makes one test frame and delivers it twice, raw and already converted; the raw one
 * goes through BgrConversion and the result is compared with the other byte by byte. The second
 * half feeds in samples that cannot be converted and checks that the caller's picture keeps its
 * size and colour.
 */
#include "platform/media/graph/BgrConversion.h"

#include "support/GstPipelines.h"

#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <QString>

#include <cstring>

namespace {

using media::GstPtr;

// One test picture in `format`, and the same picture as videoconvert turns it into BGR.
testenv::FramePair testPicture(const char* format, const char* pattern, int width, int height)
{
    // The tee gives both branches the same frame, and each queue runs its branch in a thread of
    // its own, so that one sink waiting for data does not hold up the other. QString::arg fills
    // the lowest number first, hence pattern before format.
    const QString launch =
        QString("videotestsrc num-buffers=1 pattern=%1 ! video/x-raw,format=%2,width=%3,height=%4 ! tee name=t "
                "t. ! queue ! appsink name=raw sync=false "
                "t. ! queue ! videoconvert ! video/x-raw,format=BGR ! appsink name=reference sync=false")
            .arg(pattern)
            .arg(format)
            .arg(width)
            .arg(height);
    return testenv::firstFrames(launch);
}

// The first byte where the picture differs from videoconvert's rows, or "" when none does.
std::string firstDifference(GstSample* expected, const QImage& image)
{
    GstVideoInfo info;
    gst_video_info_from_caps(&info, gst_sample_get_caps(expected));
    // Compared first, because the loop below uses the picture's width and height to walk both
    // buffers.
    if (image.size() != QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)) ||
        image.format() != QImage::Format_BGR888)
        return "size or format differs";
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(expected);
    gst_buffer_map(buffer, &map, GST_MAP_READ);
    std::string difference;
    // Rows in the reference are padded to a multiple of 4 bytes: at width 322 a row has 966 bytes
    // of pixels but a stride of 968. Only the pixel bytes are compared, as the padding has no
    // defined content.
    const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    for (int y = 0; y < image.height() && difference.empty(); ++y) {
        const uchar* want = map.data + static_cast<std::ptrdiff_t>(y) * stride;
        const uchar* got = image.constScanLine(y);
        for (int x = 0; x < image.width() * 3; ++x)
            if (want[x] != got[x]) {
                difference = "row " + std::to_string(y) + " byte " + std::to_string(x) + ": " +
                             std::to_string(got[x]) + " against " + std::to_string(want[x]);
                break;
            }
    }
    // The one exit after the mapping; the early return above comes before it.
    gst_buffer_unmap(buffer, &map);
    return difference;
}

TEST(BgrConversion, EqualsVideoconvertByteForByteForTheCamerasRawFormats)
{
    // The 322x241 cases reach the edges: rows need padding, and in I420 and NV12 the 241 rows
    // share 121 chroma rows, the last of which serves a single row.
    const struct {
        const char* format;
        const char* pattern;
        int width, height;
    } cases[] = {
        {"YUY2", "smpte", 640, 480}, {"YUY2", "snow", 322, 241},
        {"I420", "smpte", 640, 480}, {"I420", "snow", 322, 241},
        {"NV12", "smpte", 640, 480}, {"NV12", "snow", 322, 241},
        {"BGR", "snow", 322, 241},
    };
    // One converter serves all the cases, so changes of format and size between frames are covered
    // too.
    media::BgrConversion conversion;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.pattern + " " + std::to_string(c.width));
        const testenv::FramePair pair = testPicture(c.format, c.pattern, c.width, c.height);
        ASSERT_TRUE(pair.raw && pair.reference);
        QImage converted;
        ASSERT_TRUE(conversion.convert(pair.raw.get(), converted));
        EXPECT_EQ(firstDifference(pair.reference.get(), converted), "");
        // A picture of the right size is written over in place, and comes out the same.
        const uchar* before = converted.constBits();
        // Blackened so that pixels left from the first conversion cannot pass for the second one's
        // work.
        converted.fill(Qt::black);
        ASSERT_TRUE(conversion.convert(pair.raw.get(), converted));
        EXPECT_EQ(converted.constBits(), before);
        EXPECT_EQ(firstDifference(pair.reference.get(), converted), "");
    }
}

TEST(BgrConversion, RefusesWhatIsNotARawFrameAndLeavesThePictureAlone)
{
    media::BgrConversion conversion;
    QImage untouched(4, 4, QImage::Format_BGR888);
    untouched.fill(Qt::red);
    EXPECT_FALSE(conversion.convert(nullptr, untouched));
    // Not raw video, and a raw frame shorter than its caps say.
    const GstPtr<GstCaps> jpeg{gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, 4, "height", G_TYPE_INT, 4, nullptr)};
    // A 64x64 YUY2 frame needs 64 * 64 * 2 = 8192 bytes, while the buffer shared by both samples
    // holds 16.
    const GstPtr<GstCaps> yuy2{gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "YUY2", "width", G_TYPE_INT,
                                                   64, "height", G_TYPE_INT, 64, nullptr)};
    const GstPtr<GstBuffer> bytes{gst_buffer_new_allocate(nullptr, 16, nullptr)};
    for (GstCaps* caps : {jpeg.get(), yuy2.get()}) {
        const GstPtr<GstSample> sample{gst_sample_new(bytes.get(), caps, nullptr, nullptr)};
        EXPECT_FALSE(conversion.convert(sample.get(), untouched));
        EXPECT_EQ(untouched.size(), QSize(4, 4));
        EXPECT_EQ(untouched.pixelColor(3, 3), QColor(Qt::red));
    }
}

} // namespace
