#include "platform/media/graph/ViewScaler.h"

#include "platform/media/GstPtr.h"

#include "support/GstPipelines.h"

#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

using media::GstPtr;

// One frame of colour bars in `caps`, and the same frame as GStreamer scales and converts it
// to BGRx at `area`.
testenv::FramePair colourBars(const QString& caps, QSize area)
{
    const QString launch = QString("videotestsrc num-buffers=1 pattern=smpte ! %1 ! tee name=t "
                                   "t. ! queue ! appsink name=raw sync=false "
                                   "t. ! queue ! videoconvertscale add-borders=false ! "
                                   "video/x-raw,format=BGRx,width=%2,height=%3 ! appsink name=reference sync=false")
                               .arg(caps)
                               .arg(area.width())
                               .arg(area.height());
    testenv::FramePair frames = testenv::firstFrames(launch);
    if (!frames.raw || !frames.reference)
        ADD_FAILURE() << launch.toStdString() << ": no frames";
    return frames;
}

// A frame of `caps` holding `pixels` (one row after another, no padding).
GstPtr<GstSample> frameOf(const QString& caps, std::vector<uint8_t> pixels)
{
    const GstPtr<GstCaps> parsed{gst_caps_from_string(caps.toUtf8().constData())};
    auto* copy = new std::vector<uint8_t>(std::move(pixels));
    GstPtr<GstBuffer> buffer{gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, copy->data(), copy->size(), 0,
                                                         copy->size(), copy, [](gpointer data) {
                                                             delete static_cast<std::vector<uint8_t>*>(data);
                                                         })};
    return GstPtr<GstSample>{gst_sample_new(buffer.get(), parsed.get(), nullptr, nullptr)};
}

// Runs the scaler on a sample; false when it declines the frame.
bool scale(media::ViewScaler& scaler, GstSample* sample, QSize area, QImage& out)
{
    GstVideoInfo info;
    if (!sample || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return false;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return false;
    const bool made = scaler.scale(frame, area, out);
    gst_video_frame_unmap(&frame);
    return made;
}

struct Comparison {
    int compared = 0; // pixels inside a bar, where filters cannot differ
    int worst = 0;    // the largest difference of one channel there
    bool opaque = true;
};

// Compares the picture with GStreamer's inside the flat parts of the bars only: at a bar's
// edge two scaling filters may rightly differ. GStreamer's own fast conversion rounds the
// saturated bars up to 4 levels short of the exact colour, so 5 levels are allowed; another
// matrix or range, or U and V swapped, is off by 15 and more.
Comparison compare(const QImage& image, GstSample* reference)
{
    Comparison result;
    GstVideoInfo info;
    gst_video_info_from_caps(&info, gst_sample_get_caps(reference));
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(reference);
    gst_buffer_map(buffer, &map, GST_MAP_READ);
    const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    const auto at = [&](int x, int y, int c) { return int(map.data[y * stride + x * 4 + c]); };
    constexpr int kMargin = 3;
    for (int y = kMargin; y < image.height() - kMargin; ++y)
        for (int x = kMargin; x < image.width() - kMargin; ++x) {
            bool flat = true;
            for (int dy = -kMargin; dy <= kMargin && flat; ++dy)
                for (int dx = -kMargin; dx <= kMargin && flat; ++dx)
                    for (int c = 0; c < 3 && flat; ++c)
                        flat = std::abs(at(x + dx, y + dy, c) - at(x, y, c)) <= 1;
            if (!flat)
                continue;
            const uchar* got = image.constScanLine(y) + x * 4;
            for (int c = 0; c < 3; ++c)
                result.worst = std::max(result.worst, std::abs(int(got[c]) - at(x, y, c)));
            result.opaque = result.opaque && got[3] == 0xff;
            ++result.compared;
        }
    gst_buffer_unmap(buffer, &map);
    return result;
}

TEST(ViewScaler, ShowsEveryFormatItTakesInTheColoursGStreamerGives)
{
    const QString yuv = "video/x-raw,format=%1,width=640,height=480,colorimetry=%2";
    const struct {
        QString caps;
        QSize area;
    } cases[] = {
        // What cameras send, reduced as into the usual 400 x 300 view.
        {yuv.arg("YUY2", "bt601"), {400, 300}},
        {yuv.arg("I420", "bt601"), {400, 300}},
        {yuv.arg("NV12", "bt601"), {400, 300}},
        {"video/x-raw,format=BGR,width=640,height=480", {400, 300}},
        // The other planar and packed layouts, each at another size.
        {yuv.arg("YV12", "bt601"), {640, 480}},
        {yuv.arg("NV21", "bt601"), {1000, 750}},
        {yuv.arg("Y42B", "bt601"), {201, 151}},
        {yuv.arg("UYVY", "bt601"), {640, 480}},
        {yuv.arg("Y444", "bt601"), {400, 300}},
        {"video/x-raw,format=RGB,width=640,height=480", {640, 480}},
        {"video/x-raw,format=GRAY8,width=640,height=480", {400, 300}},
        // The matrix and range the caps name: HD cameras and decoded JPEG.
        {yuv.arg("YUY2", "bt709"), {400, 300}},
        {yuv.arg("I420", "1:4:0:0"), {400, 300}},
        {yuv.arg("NV12", "1:3:5:1"), {400, 300}},
        {yuv.arg("I420", "bt2020"), {640, 480}},
    };
    media::ViewScaler scaler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caps.toStdString() + " into " + std::to_string(c.area.width()) + "x" +
                     std::to_string(c.area.height()));
        const testenv::FramePair pair = colourBars(c.caps, c.area);
        ASSERT_TRUE(pair.raw && pair.reference);
        QImage shown;
        ASSERT_TRUE(scale(scaler, pair.raw.get(), c.area, shown));
        ASSERT_EQ(shown.size(), c.area);
        ASSERT_EQ(shown.format(), QImage::Format_RGB32);
        const Comparison result = compare(shown, pair.reference.get());
        EXPECT_GT(result.compared, c.area.width() * c.area.height() / 3);
        EXPECT_LE(result.worst, 5);
        EXPECT_TRUE(result.opaque);
    }
}

TEST(ViewScaler, WithoutAnAreaTheFrameKeepsItsSizeAndAFormatItDoesNotTakeIsDeclined)
{
    media::ViewScaler scaler;
    const testenv::FramePair bars = colourBars("video/x-raw,format=YUY2,width=320,height=240", {320, 240});
    QImage shown;
    ASSERT_TRUE(scale(scaler, bars.raw.get(), QSize(), shown));
    EXPECT_EQ(shown.size(), QSize(320, 240));
    EXPECT_LE(compare(shown, bars.reference.get()).worst, 5);

    const auto bgrx = frameOf("video/x-raw,format=BGRx,width=4,height=2", std::vector<uint8_t>(4 * 2 * 4, 0x80));
    QImage declined;
    EXPECT_FALSE(scale(scaler, bgrx.get(), QSize(2, 1), declined));
}

// A grey field crossed by 1-pixel dark lines every `gap` columns, as an I420 frame.
GstPtr<GstSample> ruledField(QSize size, int gap)
{
    const int chroma = (size.width() / 2) * (size.height() / 2);
    std::vector<uint8_t> pixels(size.width() * size.height() + 2 * chroma, 128);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            pixels[y * size.width() + x] = x % gap == gap / 2 ? 16 : 220;
    return frameOf(QString("video/x-raw,format=I420,width=%1,height=%2").arg(size.width()).arg(size.height()),
                   std::move(pixels));
}

TEST(ViewScaler, NoOnePixelLineIsLostInAReduction)
{
    media::ViewScaler scaler;
    const struct {
        QSize frame;
        int gap;
    } cases[] = {
        {{640, 480}, 7},   // 1.6 times smaller, as into the usual view
        {{1600, 1200}, 9}, // 4 times: every line falls inside one box
        {{1280, 1024}, 11},
    };
    const QSize area(400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width()) + "x" + std::to_string(c.frame.height()));
        QImage shown;
        ASSERT_TRUE(scale(scaler, ruledField(c.frame, c.gap).get(), area, shown));
        const double factor = double(area.width()) / c.frame.width();
        const int row = area.height() / 2;
        int lost = 0;
        for (int line = c.gap / 2 + c.gap; line < c.frame.width() - c.gap; line += c.gap) {
            const int x = static_cast<int>((line + 0.5) * factor);
            int darkest = 255;
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qGray(shown.pixel(x + dx, row)));
            // The field between two lines, where it shows brightest.
            const int beside = qGray(shown.pixel(static_cast<int>((line + c.gap / 2.0 + 0.5) * factor), row));
            if (beside - darkest < 40)
                ++lost;
        }
        EXPECT_EQ(lost, 0);
    }
}

TEST(ViewScaler, APictureSomebodyStillHoldsIsNeverWrittenOver)
{
    media::ViewScaler scaler;
    const testenv::FramePair dark = colourBars("video/x-raw,format=I420,width=64,height=48", {32, 24});
    QImage shown;
    ASSERT_TRUE(scale(scaler, dark.raw.get(), QSize(32, 24), shown));
    const uchar* firstPixels = shown.constBits();

    // Nobody else holds it: the next frame is written into the same pixels.
    ASSERT_TRUE(scale(scaler, dark.raw.get(), QSize(32, 24), shown));
    EXPECT_EQ(shown.constBits(), firstPixels);

    // The painter holds a copy: the next frame goes into a picture of its own.
    const QImage painted = shown;
    const QImage before = painted.copy();
    const auto grey = frameOf("video/x-raw,format=GRAY8,width=32,height=24", std::vector<uint8_t>(32 * 24, 200));
    ASSERT_TRUE(scale(scaler, grey.get(), QSize(32, 24), shown));
    EXPECT_EQ(painted, before);
    EXPECT_EQ(shown.pixel(5, 5), qRgb(200, 200, 200));
}

} // namespace
