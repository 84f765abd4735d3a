// The live view as a user feels it: CPU per frame shown by the whole view (pipeline, grabber,
// paint) against the same simulated camera shown by a plain GStreamer display pipeline with
// GStreamer's own scaler at the view's video area, and the latency from a frame's capture to
// its paint. The two take turns, a few rounds each, and the figure is the median of the
// rounds' ratios. The CPU against the camera into a bare appsink is given in the details.

#include "BenchSupport.h"
#include "ShownFrames.h"

#include "platform/media/graph/TVideoWindow.h"

#include <benchmark/benchmark.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

using bench::runEventsFor;

constexpr int kFramesPerSecond = 30;
constexpr int kMeasureMs = 1500;
constexpr int kWarmUpMs = 700;
// The view and the plain display take turns, and each turn's pair gives one ratio: the
// machine is shared, and a load that comes and goes then weighs on both sides of a pair.
// Every other round the display goes first, so neither side always follows the other.
constexpr int kRounds = 5;

// Under Xvfb (QT_QPA_PLATFORM=xcb) the X server draws what both sides show: its process, found
// by the display it serves; 0 when there is none, or when GStreamer has no ximagesink
// (gstreamer1.0-x) to show the plain pipeline's frames through it.
qint64 findXServer()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || display.isEmpty())
        return 0;
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GstElementFactory* sink = gst_element_factory_find("ximagesink");
    if (!sink)
        return 0;
    gst_object_unref(sink);
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        if (!args.isEmpty() && (args[0].endsWith("Xvfb") || args[0].endsWith("Xorg")) && args.contains(display))
            return entry.toLongLong();
    }
    return 0;
}

const qint64 xServer = findXServer();

// CPU seconds the X server has used, 0 without one.
double xServerCpuSeconds()
{
    if (!xServer)
        return 0;
    QFile stat(QString("/proc/%1/stat").arg(xServer));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // utime and stime are the 14th and 15th fields, counted after the command's closing parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK);
}

// This process's CPU, and the X server's when the picture goes through one.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9 + xServerCpuSeconds();
}

struct Measurement {
    double cpuPerFrameMs = 0;
    int frames = 0;
    int expectedFrames = kMeasureMs * kFramesPerSecond / 1000;
    std::vector<double> latenciesMs;
    QSize videoArea; // the view's, in device pixels
};

// What the camera sends for a pixel format, and the decoder a display needs for it.
QString cameraCaps(const QByteArray& pixelFormat, QSize format)
{
    const QString size = QString(",width=%1,height=%2").arg(format.width()).arg(format.height());
    if (pixelFormat == "MJPEG")
        return "image/jpeg" + size + " ! jpegdec";
    return "video/x-raw,format=" + QString::fromLatin1(pixelFormat) + size;
}

GstPadProbeReturn countFrame(GstPad*, GstPadProbeInfo*, gpointer frames)
{
    static_cast<std::atomic<int>*>(frames)->fetch_add(1);
    return GST_PAD_PROBE_OK;
}

Measurement measureShownPipeline(const QString& launch)
{
    GstElement* pipeline = gst_parse_launch(launch.toUtf8().constData(), nullptr);
    if (!pipeline)
        return {};
    std::atomic<int> frames{0};
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstPad* input = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_BUFFER, countFrame, &frames, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    g_usleep(kWarmUpMs * 1000);
    const int before = frames.load();
    const double cpuBefore = processCpuSeconds();
    g_usleep(kMeasureMs * 1000);
    Measurement result;
    result.frames = frames.load() - before;
    result.cpuPerFrameMs = (processCpuSeconds() - cpuBefore) * 1000 / std::max(1, result.frames);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(input);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return result;
}

// A pipeline ending in an appsink, its frames pulled as they come; or, under X, in an
// ximagesink, its frames counted as they reach it.
Measurement measurePipeline(const QString& launch)
{
    if (launch.contains("ximagesink"))
        return measureShownPipeline(launch);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(launch.toUtf8().constData(), &error);
    if (!pipeline) {
        std::fprintf(stderr, "pipeline %s: %s\n", launch.toUtf8().constData(), error ? error->message : "?");
        g_clear_error(&error);
        return {};
    }
    GstAppSink* sink = GST_APP_SINK(gst_bin_get_by_name(GST_BIN(pipeline), "sink"));
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    auto pullFor = [&](int ms) {
        int frames = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (GstSample* sample = gst_app_sink_try_pull_sample(sink, 100 * GST_MSECOND)) {
                gst_sample_unref(sample);
                ++frames;
            }
        }
        return frames;
    };
    pullFor(kWarmUpMs);
    const double cpuBefore = processCpuSeconds();
    Measurement result;
    result.frames = pullFor(kMeasureMs);
    result.cpuPerFrameMs = (processCpuSeconds() - cpuBefore) * 1000 / std::max(1, result.frames);

    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return result;
}

// The camera alone: the same source and format into an appsink.
Measurement measureBareSource(const QString& description, const QByteArray& pixelFormat, QSize format)
{
    QString caps = cameraCaps(pixelFormat, format);
    caps.remove(" ! jpegdec");
    return measurePipeline(QString("kvalasimcamsrc description=\"%1\" ! %2 ! "
                                   "appsink name=sink sync=false max-buffers=1 drop=true")
                               .arg(description, caps));
}

// GStreamer's way to scale and convert in one pass, with the cheapest of its methods that keeps
// every 1-pixel micrometer division visible at 640 x 480 into 400 x 300 (the renderer's own
// scaler keeps them too).
constexpr const char* kPlainScaler = "videoconvertscale method=bilinear2 add-borders=false";

// The same camera shown the plain way: decoded, scaled with GStreamer's scaler and converted
// to the view's video area, into an appsink pulled on this thread (offscreen) or an
// ximagesink (under X, the X server's CPU counted on both sides).
Measurement measureDisplay(const QString& description, const QByteArray& pixelFormat, QSize format, QSize area)
{
    const QString sink = xServer ? "ximagesink name=sink sync=false"
                                 : "appsink name=sink sync=false max-buffers=1 drop=true";
    return measurePipeline(QString("kvalasimcamsrc description=\"%1\" ! %2 ! %3 ! "
                                   "video/x-raw,format=BGRx,width=%4,height=%5 ! %6")
                               .arg(description, cameraCaps(pixelFormat, format),
                                    QString::fromLatin1(kPlainScaler))
                               .arg(area.width())
                               .arg(area.height())
                               .arg(sink));
}

// The whole view: connected through the camera view, shown in a window, each frame painted.
Measurement measureView(QSize format)
{
    const bench::ShownView shown(format);
    Measurement result;
    if (!shown.connected()) {
        std::fprintf(stderr, "the view could not connect the simulated camera\n");
        return result;
    }

    bench::ShownFrames counter(*shown.view);
    runEventsFor(kWarmUpMs);
    counter.recording = true;
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer measured;
    measured.start();
    runEventsFor(kMeasureMs);
    const double cpu = processCpuSeconds() - cpuBefore;
    counter.recording = false;
    // The event loop may run a little past its time: the camera's frames are due for as long.
    result.expectedFrames = static_cast<int>(measured.elapsed() * kFramesPerSecond / 1000);

    TVideoWindow* window = shown.view->VideoWindow;
    const QSize bounds = window->size() * window->devicePixelRatio();
    result.videoArea = window->VMROptions.KeepAspectRatio ? format.scaled(bounds, Qt::KeepAspectRatio) : bounds;
    result.frames = counter.shown;
    result.cpuPerFrameMs = cpu * 1000 / std::max(1, counter.shown);
    result.latenciesMs = counter.latenciesMs;
    return result;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5))];
}

bench::BenchCamera* camera = nullptr;

struct Case {
    const char* figure;
    QByteArray pixelFormat;
    QSize format;
};
const Case kCases[] = {
    {"live_view_vs_display_640x480", "BGR", {640, 480}},
    {"live_view_vs_display_1600x1200", "BGR", {1600, 1200}},
    {"live_view_vs_display_yuy2_1600x1200", "YUY2", {1600, 1200}},
    {"live_view_vs_display_mjpeg_1280x1024", "MJPEG", {1280, 1024}},
};

void LiveView(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    for (auto _ : state) {
        if (!camera->plug(c.pixelFormat)) {
            state.SkipWithError("the camera did not show");
            return;
        }
        std::vector<double> ratios;
        std::vector<double> viewMs;
        std::vector<double> displayMs;
        std::vector<double> latenciesMs;
        QStringList rounds;
        int shown = 0;
        int expected = 0;
        int displayed = 0;
        QSize area;
        for (int round = 0; round < kRounds; ++round) {
            Measurement view;
            Measurement display;
            if (round % 2 == 0) {
                view = measureView(c.format);
                display = measureDisplay(camera->description, c.pixelFormat, c.format, view.videoArea);
            } else {
                display = measureDisplay(camera->description, c.pixelFormat, c.format, area);
                view = measureView(c.format);
            }
            ratios.push_back(view.cpuPerFrameMs / std::max(1e-6, display.cpuPerFrameMs));
            viewMs.push_back(view.cpuPerFrameMs);
            displayMs.push_back(display.cpuPerFrameMs);
            latenciesMs.insert(latenciesMs.end(), view.latenciesMs.begin(), view.latenciesMs.end());
            rounds << QString::number(ratios.back(), 'f', 2);
            shown += view.frames;
            expected += view.expectedFrames;
            displayed += display.frames;
            area = view.videoArea;
        }
        const Measurement bare = measureBareSource(camera->description, c.pixelFormat, c.format);
        const double ratio = bench::median(ratios);
        state.counters["ratio"] = ratio;
        bench::reportFigure(QString("%1: %2x (target <= 1.3x) median of %3 paired rounds (%4); view %5 ms/frame, "
                                    "display %6 ms/frame at %7x%8 (medians), %9 of %10 frames shown (display %11); "
                                    "live_view_cpu_%12 against the source alone (%13 ms/frame): %14x")
                                .arg(c.figure)
                                .arg(ratio, 0, 'f', 2)
                                .arg(kRounds)
                                .arg(rounds.join(", "))
                                .arg(bench::median(viewMs), 0, 'f', 3)
                                .arg(bench::median(displayMs), 0, 'f', 3)
                                .arg(area.width())
                                .arg(area.height())
                                .arg(shown)
                                .arg(expected)
                                .arg(displayed)
                                .arg(QString(c.figure).section('_', 4))
                                .arg(bare.cpuPerFrameMs, 0, 'f', 3)
                                .arg(bench::median(viewMs) / std::max(1e-6, bare.cpuPerFrameMs), 0, 'f', 2));
        if (state.range(0) == 0) {
            const double interval = 1000.0 / kFramesPerSecond;
            bench::reportFigure(QString("live_view_latency_640x480: %1x (target < 1x) median %2 ms, "
                                        "95th percentile %3 ms, %4 frames")
                                    .arg(percentile(latenciesMs, 0.5) / interval, 0, 'f', 2)
                                    .arg(percentile(latenciesMs, 0.5), 0, 'f', 1)
                                    .arg(percentile(latenciesMs, 0.95), 0, 'f', 1)
                                    .arg(latenciesMs.size()));
        }
    }
}
BENCHMARK(LiveView)->DenseRange(0, std::size(kCases) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::BenchCamera plugged;
    camera = &plugged;
    if (!plugged.plug())
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
