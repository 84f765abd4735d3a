/*
 * Runs the simulated camera inside real GStreamer pipelines and judges it by the frames and errors
 * that come out. A test writes a description file, builds a pipeline on it, plays it and pulls
 * frames, which are copied out and compared with the test card or reduced to one number such as
 * mean luma. Controls are changed through controlsFor, which gives the test the same object the
 * running camera uses for that file. The element has to be registered before a pipeline is built,
 * and the controls reset before a stream is compared with the card.
 */
#include "platform/media/GstPtr.h"
#include "platform/media/simcam/CameraControls.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include "platform/media/simcam/TestCard.h"

#include "support/TestEnvironment.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

using namespace media::sim;
using namespace std::chrono_literals;

namespace {

// Replaces any older file of that name and returns its full path. The file closes when the
// function returns, so its text is written out before a camera opens it. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
QString writeDescription(const QString& name, const QByteArray& text)
{
    const QString folder = testenv::root() + "/cameras";
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return file.fileName();
}

// One frame copied out of its sample, so that the sample goes back to the camera at once.
struct Frame {
    // The stride is the distance in bytes from one row to the next. It can exceed width * 3,
    // because GStreamer pads rows to a multiple of four bytes.
    int width = 0, height = 0, stride = 0;
    GstClockTime pts = GST_CLOCK_TIME_NONE;
    std::vector<std::uint8_t> pixels;

    // Expects packed pixels of three bytes, blue first, and checks no bounds. With a stride of
    // 1920, at(2, 1) is byte 1920 + 6 = 1926.
    const std::uint8_t* at(int x, int y) const { return pixels.data() + y * stride + x * 3; }
    Bgr pixel(int x, int y) const { return {at(x, y)[0], at(x, y)[1], at(x, y)[2]}; }
};

// camera ! [capsfilter] ! appsink, as the preview graph will build it.
class CameraPipeline {
public:
    // Without a format the capsfilter stays unset and lets through whatever the camera offers. The
    // sink holds one frame and drops the older one when a new one comes, so two pulls in a row
    // need not give neighbouring frames.
    explicit CameraPipeline(const QString& description, std::optional<QSize> format = std::nullopt)
    {
        pipeline_ = gst_pipeline_new(nullptr);
        source_ = gst_element_factory_make(kSimulatedCameraElement, nullptr);
        GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
        sink_ = gst_element_factory_make("appsink", nullptr);
        g_object_set(source_, "description", description.toUtf8().constData(), nullptr);
        if (format) {
            GstCaps* caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, format->width(), "height",
                                                G_TYPE_INT, format->height(), nullptr);
            // The filter takes its own reference to the caps, so the one made here is given back
            // afterwards.
            g_object_set(filter, "caps", caps, nullptr);
            gst_caps_unref(caps);
        }
        // The sink does not wait for the clock: any pacing comes from the camera itself.
        g_object_set(sink_, "sync", FALSE, "max-buffers", 1u, "drop", TRUE, nullptr);
        // The bin takes over the elements. source_ and sink_ are therefore borrowed from here on,
        // valid as long as the pipeline and not to be released on their own.
        gst_bin_add_many(GST_BIN(pipeline_), source_, filter, sink_, nullptr);
        gst_element_link_many(source_, filter, sink_, nullptr);
    }
    ~CameraPipeline()
    {
        // Going to NULL stops the streaming threads and has to come before the last reference
        // goes; GStreamer does not allow an element to be disposed of while it is still running.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }

    GstStateChangeReturn play() { return gst_element_set_state(pipeline_, GST_STATE_PLAYING); }

    std::optional<Frame> pull(std::chrono::milliseconds limit = 5s)
    {
        // The limit is turned from milliseconds into nanoseconds: 5 s is 5000 * 1,000,000. No
        // sample means that the time ran out or that the stream ended or is not running.
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink_), limit.count() * GST_MSECOND);
        if (!sample)
            return std::nullopt;
        Frame frame;
        GstVideoInfo info;
        GstMapInfo map;
        // The buffer belongs to the sample and is only borrowed, so it is copied and unmapped
        // before the sample is released.
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            frame.width = GST_VIDEO_INFO_WIDTH(&info);
            frame.height = GST_VIDEO_INFO_HEIGHT(&info);
            frame.stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
            frame.pts = GST_BUFFER_PTS(buffer);
            // Copies only if the rows are there in full, 1920 * 480 = 921,600 bytes for 640x480
            // BGR. Otherwise the frame comes back with its size set and no pixels, which a caller
            // can tell by pixels.empty().
            if (map.size >= std::size_t(frame.stride) * frame.height)
                frame.pixels.assign(map.data, map.data + std::size_t(frame.stride) * frame.height);
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        return frame;
    }

    // The text of the first error on the bus, waiting at most the limit.
    std::optional<std::string> error(std::chrono::milliseconds limit = 5s)
    {
        GstBus* bus = gst_element_get_bus(pipeline_);
        // Messages of other kinds that arrive before the error are taken off the bus and
        // discarded.
        GstMessage* message = gst_bus_timed_pop_filtered(bus, limit.count() * GST_MSECOND, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        if (!message)
            return std::nullopt;
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        // The text is copied because clearing the error frees the original.
        std::string text = error ? error->message : "";
        g_clear_error(&error);
        gst_message_unref(message);
        return text;
    }

private:
    GstElement* pipeline_ = nullptr;
    GstElement* source_ = nullptr;
    GstElement* sink_ = nullptr;
};

class SimulatedCameraE2E : public testing::Test {
protected:
    // Runs once before the first test of the suite; until the element is registered, the factory
    // cannot make a camera.
    static void SetUpTestSuite() { ASSERT_TRUE(registerSimulatedCameraElement()); }
};

// Allows no tolerance, so it suits only frames that reach the sink as the camera's own BGR with
// neutral controls. The quadrant comes from the frame's own size, so the check works for each
// format. The pixels must have been copied.
bool isExactCard(const Frame& frame)
{
    const QSize format(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!(frame.pixel(x, y) == testCardColour(testCardQuadrant(format, x, y))))
                return false;
    return true;
}

} // namespace

TEST_F(SimulatedCameraE2E, EachFormatStreamsFramesOfItsSizeInRealTime)
{
    const QString description = writeDescription("formats.cam", "formats = 1280x1024, 640x480, 1600x1200\n");
    struct Case {
        std::optional<QSize> asked;
        QSize delivered;
    };
    // Without a caps filter the camera starts in its first format.
    const Case cases[] = {{QSize(640, 480), QSize(640, 480)},
                          {QSize(1280, 1024), QSize(1280, 1024)},
                          {QSize(1600, 1200), QSize(1600, 1200)},
                          {std::nullopt, QSize(1280, 1024)}};
    // Comes to 33,333,333 ns, as the division rounds down.
    const GstClockTime frameDuration = gst_util_uint64_scale(1, GST_SECOND, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delivered.width());
        CameraPipeline pipeline(description, c.asked);
        // Taken before play, so that the measured time includes all of the stream's running time;
        // a later start could make punctual frames look early.
        const auto started = std::chrono::steady_clock::now();
        ASSERT_NE(pipeline.play(), GST_STATE_CHANGE_FAILURE);
        std::vector<Frame> frames;
        for (int i = 0; i < 6; ++i) {
            auto frame = pipeline.pull();
            ASSERT_TRUE(frame) << "frame " << i << " did not come";
            EXPECT_EQ(QSize(frame->width, frame->height), c.delivered);
            EXPECT_FALSE(frame->pixels.empty());
            frames.push_back(std::move(*frame));
        }
        const auto elapsed = std::chrono::steady_clock::now() - started;
        // Time stamps n / 30 s; the sink may drop frames, so compare through the frame numbers.
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const GstClockTime step = frames[i].pts - frames[i - 1].pts;
            const double framesBetween = double(step) / double(frameDuration);
            // The rounding of time stamps to whole nanoseconds makes some steps 33,333,334 ns
            // long, which gives 1.00000003 frames, well within the tolerance. A dropped frame
            // gives a number near 2 and passes too.
            EXPECT_NEAR(framesBetween, std::round(framesBetween), 1e-6);
            // A time stamp that repeats gives 0 and fails here, though it passes the whole-number
            // check above.
            EXPECT_GE(framesBetween, 1.0);
        }
        // A live camera cannot deliver frames before their time.
        EXPECT_GE(elapsed, std::chrono::nanoseconds(frames.back().pts) - 5ms);
    }
}

TEST_F(SimulatedCameraE2E, CardIsPixelExactAtEachQuadrant)
{
    const QString description = writeDescription("card.cam", "pattern = card\nformats = 640x480, 1600x1200\n");
    // Controls belong to the file's path and not to a pipeline, so a setting made earlier for this
    // path would still tint the card.
    controlsFor(description)->resetToDefaults();
    for (const QSize format : {QSize(640, 480), QSize(1600, 1200)}) {
        SCOPED_TRACE(format.width());
        CameraPipeline pipeline(description, format);
        ASSERT_NE(pipeline.play(), GST_STATE_CHANGE_FAILURE);
        auto frame = pipeline.pull();
        ASSERT_TRUE(frame);
        const int w = format.width(), h = format.height();
        struct Point {
            int x, y;
            Quadrant quadrant;
        };
        // Two opposite corners of each quadrant, among them the pixels that meet at the centre: at
        // a width of 640, column 319 is still left and 320 already right. A split that is off by
        // one fails here with its coordinates, before the whole card is compared.
        const Point points[] = {{0, 0, Quadrant::TopLeft},           {w / 2 - 1, h / 2 - 1, Quadrant::TopLeft},
                                {w / 2, 0, Quadrant::TopRight},      {w - 1, h / 2 - 1, Quadrant::TopRight},
                                {0, h / 2, Quadrant::BottomLeft},    {w / 2 - 1, h - 1, Quadrant::BottomLeft},
                                {w / 2, h / 2, Quadrant::BottomRight}, {w - 1, h - 1, Quadrant::BottomRight}};
        for (const auto& p : points)
            EXPECT_EQ(frame->pixel(p.x, p.y), testCardColour(p.quadrant)) << p.x << "," << p.y;
        EXPECT_TRUE(isExactCard(*frame));
    }
}

namespace {

// Takes the bytes in the order blue, green, red. The weights add up to 1, so a grey pixel keeps
// its level.
double luma(const std::uint8_t* p)
{
    return 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
}

double meanLuma(const Frame& f)
{
    double sum = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            sum += luma(f.at(x, y));
    return sum / (f.width * f.height);
}

// The standard deviation of the luma, in two passes because the mean has to be known first. A
// picture half at 100 and half at 140 has a mean of 120 and a spread of 20.
double lumaSpread(const Frame& f)
{
    const double mean = meanLuma(f);
    double sum = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            sum += (luma(f.at(x, y)) - mean) * (luma(f.at(x, y)) - mean);
    return std::sqrt(sum / (f.width * f.height));
}

// How far, in degrees, the hue of the red quadrant's middle is turned from the card's red.
double topLeftHueTurn(const Frame& f)
{
    // The angle of the pair (blue - luma, red - luma). Taking the luma off leaves the colour
    // alone, so a change of brightness that moves all channels equally does not turn the angle.
    auto hue = [](const std::uint8_t* p) {
        return std::atan2(p[2] - luma(p), p[0] - luma(p)) * 180.0 / std::numbers::pi;
    };
    const Bgr red = testCardColour(Quadrant::TopLeft);
    const std::uint8_t card[3] = {red.b, red.g, red.r};
    const double turn = hue(f.at(f.width / 4, f.height / 4)) - hue(card);
    // Brings the difference into -180 to 180 degrees, so that a turn across the end of the circle
    // is not misread: -350 becomes 10.
    return std::remainder(turn, 360.0);
}

double meanChroma(const Frame& f)
{
    double sum = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const std::uint8_t* p = f.at(x, y);
            // The largest channel minus the smallest, which is 0 for grey and grows with the
            // strength of the colour.
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        }
    return sum / (f.width * f.height);
}

// The steepest step between neighbours across the vertical split, in any channel.
double edgeSteepness(const Frame& f)
{
    int steepest = 0;
    const int y = f.height / 4;
    // Covers four pixels on each side of the split, pairs 316/317 to 323/324 at a width of 640, so
    // a step that a filter has moved or spread a little is still found. The row at a quarter of
    // the height keeps clear of the horizontal split.
    for (int x = f.width / 2 - 4; x < f.width / 2 + 4; ++x)
        for (int c = 0; c < 3; ++c)
            steepest = std::max(steepest, std::abs(f.at(x + 1, y)[c] - f.at(x, y)[c]));
    return steepest;
}

// A mean difference and not a quotient: it is negative where blue outweighs red, and it needs no
// care for pixels without blue.
double redOverBlue(const Frame& f)
{
    double sum = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            sum += f.at(x, y)[2] - f.at(x, y)[0];
    return sum / (f.width * f.height);
}

} // namespace

TEST_F(SimulatedCameraE2E, EachControlMovesItsOwnStatisticWithinTheNextFrames)
{
    const QString description = writeDescription("controls.cam", "pattern = card\nformats = 640x480\n");
    const auto controls = controlsFor(description);
    controls->resetToDefaults();
    CameraPipeline pipeline(description);
    ASSERT_NE(pipeline.play(), GST_STATE_CHANGE_FAILURE);
    auto reference = pipeline.pull();
    ASSERT_TRUE(reference);
    ASSERT_TRUE(isExactCard(*reference));

    using Statistic = std::function<double(const Frame&)>;
    struct Case {
        const char* what;
        Control control;
        int value;
        bool automatic;
        Statistic statistic;
        double change;  // at least this much, in this direction
    };
    // Each case has a statistic that its control has to move, with a bound on the least change
    // rather than an exact value. The sign gives the direction, and all cases run one after
    // another on the same playing camera.
    const Case cases[] = {
        {"brightness up: mean", Control::Brightness, 40, false, meanLuma, +30},
        {"brightness down: mean", Control::Brightness, -40, false, meanLuma, -30},
        {"contrast up: spread", Control::Contrast, 60, false, lumaSpread, +15},
        {"contrast down: spread", Control::Contrast, 8, false, lumaSpread, -15},
        {"hue: colour angle", Control::Hue, 90, false, topLeftHueTurn, +45},
        {"saturation up: chroma", Control::Saturation, 120, false, meanChroma, +40},
        {"saturation down: chroma", Control::Saturation, 8, false, meanChroma, -40},
        {"sharpness up: edges", Control::Sharpness, 10, false, edgeSteepness, +20},
        {"sharpness down: edges", Control::Sharpness, 0, false, edgeSteepness, -20},
        {"gamma up: mid-tones", Control::Gamma, 200, false, meanLuma, +20},
        {"gamma down: mid-tones", Control::Gamma, 72, false, meanLuma, -5},
        {"white balance warmer: red over blue", Control::WhiteBalance, 6500, false, redOverBlue, +10},
        {"white balance cooler: red over blue", Control::WhiteBalance, 2800, false, redOverBlue, -10},
        {"manual exposure longer: mean", Control::Exposure, -4, false, meanLuma, +40},
        {"manual exposure shorter: mean", Control::Exposure, -8, false, meanLuma, -40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = c.statistic(*reference);
        ASSERT_TRUE(controls->set(c.control, c.value, c.automatic));
        // One frame may be queued and one in the making when the control changes; the
        // next one drawn must show it.
        double after = before;
        // Each pull overwrites the result, so only the third frame counts and the earlier ones may
        // still show the old setting.
        for (int i = 0; i < 3; ++i) {
            auto frame = pipeline.pull();
            ASSERT_TRUE(frame);
            after = c.statistic(*frame);
        }
        if (c.change > 0)
            EXPECT_GE(after - before, c.change) << "before " << before << " after " << after;
        else
            EXPECT_LE(after - before, c.change) << "before " << before << " after " << after;

        controls->resetToDefaults();
        // Three frames that may still carry the setting are thrown away and the fourth has to be
        // the exact card. This also lets the next case compare with the reference taken at the
        // start.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(pipeline.pull());
        auto restored = pipeline.pull();
        ASSERT_TRUE(restored);
        EXPECT_TRUE(isExactCard(*restored));
    }

    // With automatic exposure, the exposure value has no visible effect.
    ASSERT_TRUE(controls->set(Control::Exposure, -1, true));
    // No frame is skipped here: the picture was the plain card before the change and has to stay
    // so, which makes even a frame drawn earlier a valid one.
    for (int i = 0; i < 4; ++i) {
        auto frame = pipeline.pull();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(isExactCard(*frame));
    }
    controls->resetToDefaults();
}

TEST_F(SimulatedCameraE2E, CameraThatCannotStartFailsTheStateChangeWithAnError)
{
    struct Case {
        const char* what;
        QString description;
        const char* message;
    };
    // The files are written while the table is built, before a pipeline runs. Each expected text
    // names the cause: the camera's name, the key that cannot be read, or the file that is not
    // there.
    const Case cases[] = {
        {"fail_start", writeDescription("broken.cam", "name = Bench Scope\nfail_start = 1\n"), "Bench Scope"},
        {"malformed", writeDescription("malformed.cam", "formats = huge\n"), "formats"},
        {"missing", testenv::root() + "/cameras/absent.cam", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CameraPipeline pipeline(c.description);
        // The failure has to show in the return value of play itself, and the reason has to be on
        // the bus as well.
        EXPECT_EQ(pipeline.play(), GST_STATE_CHANGE_FAILURE);
        const auto error = pipeline.error();
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

TEST_F(SimulatedCameraE2E, EachPixelFormatTravelsAsACameraSendsItAndDecodesToThePicture)
{
    const struct {
        const char* key;
        const char* caps; // what leaves the camera
        const char* decoder;
    } cases[] = {{"YUY2", "video/x-raw,format=YUY2", ""},
                 {"I420", "video/x-raw,format=I420", ""},
                 {"MJPEG", "image/jpeg", "jpegdec !"},
                 {"bgr", "video/x-raw,format=BGR", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The size asked for later is the second in the list, so the camera has to follow the caps
        // and cannot pass by starting in its first format.
        const QString description =
            writeDescription("wire.cam", QByteArray("pattern=card\nformats=1280x1024 640x480\npixel_format=") + c.key + "\n");
        controlsFor(description)->resetToDefaults();
        // The caps stand directly behind the camera and so fix what it sends, before a decoder or
        // videoconvert can change it. For raw formats the decoder's place stays empty; in the end
        // each case arrives as BGR.
        const QString launch = QString("%1 name=camera description=\"%2\" ! %3,width=640,height=480 ! %4 videoconvert ! "
                                       "video/x-raw,format=BGR ! appsink name=sink sync=false")
                                   .arg(kSimulatedCameraElement, description, c.caps, c.decoder);
        const media::GstPtr<GstElement> pipeline{gst_parse_launch(launch.toUtf8().constData(), nullptr)};
        ASSERT_TRUE(pipeline);
        const media::GstPtr<GstElement> sink{gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink")};
        ASSERT_NE(gst_element_set_state(pipeline.get(), GST_STATE_PLAYING), GST_STATE_CHANGE_FAILURE);
        const media::GstPtr<GstSample> sample{gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 10 * GST_SECOND)};
        ASSERT_TRUE(sample) << "no frame";
        GstVideoFrame frame;
        GstVideoInfo info;
        ASSERT_TRUE(gst_video_info_from_caps(&info, gst_sample_get_caps(sample.get())));
        ASSERT_TRUE(gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample.get()), GST_MAP_READ));
        EXPECT_EQ(GST_VIDEO_FRAME_WIDTH(&frame), 640);
        const auto* rows = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
        // The stride comes from the mapped frame, because the converter's rows may be padded.
        const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
        // The middle of each quadrant keeps the card's colour through the encoding.
        for (const auto& [x, y] : {std::pair{160, 120}, {480, 120}, {160, 360}, {480, 360}}) {
            const std::uint8_t* p = rows + y * stride + x * 3;
            const Bgr want = testCardColour(testCardQuadrant(QSize(640, 480), x, y));
            // Converting to YUV and back, and JPEG above all, shifts the levels a little, hence
            // the margin of 6. Mid-quadrant points stay clear of the edges, where shared chroma
            // samples mix two colours.
            EXPECT_NEAR(p[0], want.b, 6) << x << "," << y;
            EXPECT_NEAR(p[1], want.g, 6) << x << "," << y;
            EXPECT_NEAR(p[2], want.r, 6) << x << "," << y;
        }
        // The frame is unmapped while its sample is still held, and the pipeline is stopped before
        // the smart pointers let go of it.
        gst_video_frame_unmap(&frame);
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    }
}
