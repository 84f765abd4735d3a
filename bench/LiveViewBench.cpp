// The live view as a user feels it: CPU per displayed frame of the whole view (pipeline,
// grabber, paint) against the same simulated camera into a bare appsink, frames dropped
// at 30 frames per second, and the latency from a frame's capture to its paint.

#include "BenchSupport.h"

#include "platform/media/graph/TVideoWindow.h"

#include <benchmark/benchmark.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using bench::runEventsFor;

constexpr int kFramesPerSecond = 30;
constexpr int kMeasureMs = 3000;
constexpr int kWarmUpMs = 700;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct Measurement {
    double cpuPerFrameMs = 0;
    int frames = 0;
    int expectedFrames = 0;
    std::vector<double> latenciesMs;
};

// The camera alone: the same source and format into an appsink, frames pulled as they come.
Measurement measureBareSource(const QString& description, QSize format)
{
    const QString launch = QString("kvalasimcamsrc description=\"%1\" ! video/x-raw,width=%2,height=%3 ! "
                                   "appsink name=sink sync=false max-buffers=1 drop=true")
                               .arg(description)
                               .arg(format.width())
                               .arg(format.height());
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(launch.toUtf8().constData(), &error);
    if (!pipeline) {
        std::fprintf(stderr, "bare pipeline: %s\n", error ? error->message : "?");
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
    result.expectedFrames = kMeasureMs * kFramesPerSecond / 1000;
    result.cpuPerFrameMs = (processCpuSeconds() - cpuBefore) * 1000 / std::max(1, result.frames);

    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return result;
}

// Counts the video window's paints and notes how old the painted frame is.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(TVideoCameraDS& view) : view_(view) { view.VideoWindow->installEventFilter(this); }
    int paints = 0;
    bool recording = false;
    std::vector<double> latenciesMs;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !recording)
            return false;
        ++paints;
        GstElement* pipeline = view_.FilterGraph->pipeline();
        const qint64 frameTime = view_.VideoWindow->LatestFrameTime();
        if (GstClock* clock = gst_element_get_clock(pipeline); clock && frameTime >= 0) {
            const GstClockTime now = gst_clock_get_time(clock) - gst_element_get_base_time(pipeline);
            latenciesMs.push_back((static_cast<double>(now) - frameTime) / 1e6);
            gst_object_unref(clock);
        }
        return false;
    }

private:
    TVideoCameraDS& view_;
};

// The whole view: connected through the camera view, shown in a window, each frame painted.
Measurement measureView(QSize format)
{
    const bench::ShownView shown(format);
    Measurement result;
    if (!shown.connected()) {
        std::fprintf(stderr, "the view could not connect the simulated camera\n");
        return result;
    }

    PaintCounter counter(*shown.view);
    runEventsFor(kWarmUpMs);
    counter.recording = true;
    const double cpuBefore = processCpuSeconds();
    runEventsFor(kMeasureMs);
    const double cpu = processCpuSeconds() - cpuBefore;
    counter.recording = false;

    result.frames = counter.paints;
    result.expectedFrames = kMeasureMs * kFramesPerSecond / 1000;
    result.cpuPerFrameMs = cpu * 1000 / std::max(1, counter.paints);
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

void LiveView(benchmark::State& state)
{
    const QSize format(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const Measurement bare = measureBareSource(camera->description, format);
        const Measurement view = measureView(format);
        const double ratio = view.cpuPerFrameMs / std::max(1e-6, bare.cpuPerFrameMs);
        state.counters["ratio"] = ratio;
        const QString name = QString("live_view_cpu_%1x%2").arg(format.width()).arg(format.height());
        bench::reportFigure(QString("%1: %2x (target <= 1.5x) view %3 ms/frame, source alone %4 ms/frame, "
                                         "%5 of %6 frames shown, %7 dropped")
                                     .arg(name)
                                     .arg(ratio, 0, 'f', 2)
                                     .arg(view.cpuPerFrameMs, 0, 'f', 3)
                                     .arg(bare.cpuPerFrameMs, 0, 'f', 3)
                                     .arg(view.frames)
                                     .arg(view.expectedFrames)
                                     .arg(std::max(0, view.expectedFrames - view.frames)));
        if (format == QSize(640, 480)) {
            const double interval = 1000.0 / kFramesPerSecond;
            bench::reportFigure(QString("live_view_latency_640x480: %1x (target < 1x) median %2 ms, "
                                             "95th percentile %3 ms, %4 frames")
                                         .arg(percentile(view.latenciesMs, 0.5) / interval, 0, 'f', 2)
                                         .arg(percentile(view.latenciesMs, 0.5), 0, 'f', 1)
                                         .arg(percentile(view.latenciesMs, 0.95), 0, 'f', 1)
                                         .arg(view.latenciesMs.size()));
        }
    }
}
BENCHMARK(LiveView)->Args({640, 480})->Args({1600, 1200})->Iterations(1)->Unit(benchmark::kMillisecond);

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
