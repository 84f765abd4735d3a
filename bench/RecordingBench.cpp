// Recording as a user pays for it: the process CPU per frame while the camera view records the
// simulated camera at 640 x 480 and 30 fps (live picture painted meanwhile), against a bare
// GStreamer pipeline that tees the same source and caps into the same file writing
// (`queue ! [jpegenc] ! avimux ! filesink`) beside a `queue ! videoconvert ! fakesink` display.
// Both write about ten seconds; the frames that entered the recording are checked against the
// frames a decoder reads back from the file, since a recording must not lose any. The two take
// turns, a few rounds each, and the figure is the median of the rounds' ratios.

#include "BenchSupport.h"

#include "camera/support/RecordedVideo.h"
#include "support/CompressorIndex.h"

#include "platform/media/GstPtr.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/media/graph/TFilterGraph.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>
#include <memory>

using testenv::compressorIndexOf;

namespace {

using bench::runEventsFor;
using media::GstPtr;

constexpr int kWarmUpMs = 700;
constexpr int kMeasureMs = 10000;
// Five pairs, as for the live view: on a shared machine single rounds range over half the ratio.
constexpr int kRounds = 5;
const QString kCameraCaps = QStringLiteral("video/x-raw,format=YUY2,width=640,height=480,framerate=30/1");

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

GstPadProbeReturn countFrame(GstPad*, GstPadProbeInfo* info, gpointer frames)
{
    const unsigned n = GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER_LIST
                           ? gst_buffer_list_length(GST_PAD_PROBE_INFO_BUFFER_LIST(info))
                           : 1;
    static_cast<std::atomic<int>*>(frames)->fetch_add(static_cast<int>(n));
    return GST_PAD_PROBE_OK;
}

constexpr auto kFrames = static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST);

// Counts the frames entering an element from the first frame on; the probe's id, 0 when the
// element has no input.
gulong countEntering(GstElement* element, std::atomic<int>& frames)
{
    const GstPtr<GstPad> input{gst_element_get_static_pad(element, "sink")};
    return input ? gst_pad_add_probe(input.get(), kFrames, countFrame, &frames, nullptr) : 0;
}

QString factoryOf(GstElement* element)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? QString::fromUtf8(GST_OBJECT_NAME(factory)) : QString();
}

// The element feeding `element`'s first input, or null.
GstPtr<GstElement> upstreamOf(GstElement* element)
{
    GstPtr<GstElement> result;
    GstIterator* pads = gst_element_iterate_sink_pads(element);
    GValue pad = G_VALUE_INIT;
    if (gst_iterator_next(pads, &pad) == GST_ITERATOR_OK) {
        const GstPtr<GstPad> peer{gst_pad_get_peer(GST_PAD(g_value_get_object(&pad)))};
        if (peer)
            result.reset(gst_pad_get_parent_element(peer.get()));
    }
    g_value_unset(&pad);
    gst_iterator_free(pads);
    return result;
}

// The queue that opens the recording: upstream of the multiplexer.
GstPtr<GstElement> recordingQueue(GstElement* pipeline)
{
    GstPtr<GstElement> element;
    GstIterator* all = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (!element && gst_iterator_next(all, &item) == GST_ITERATOR_OK) {
        auto* candidate = GST_ELEMENT(g_value_get_object(&item));
        if (factoryOf(candidate) == "avimux")
            element = media::gstRef(candidate);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(all);
    while (element && factoryOf(element.get()) != "queue")
        element = upstreamOf(element.get());
    return element;
}

// The queues the view adds to its graph while a recording starts, each counted from its first
// frame: the one that turns out to open the recording gives the frames entering it.
class QueueCounters {
public:
    explicit QueueCounters(GstElement* pipeline) : pipeline_(pipeline)
    {
        handler_ = g_signal_connect(pipeline, "element-added", G_CALLBACK(&QueueCounters::added), this);
    }
    ~QueueCounters()
    {
        stopWatching();
        // The view may keep an element for its next graph: no probe may outlive its counter.
        for (auto& [queue, counter] : counters_) {
            const GstPtr<GstPad> input{gst_element_get_static_pad(queue.get(), "sink")};
            if (input && counter->probe)
                gst_pad_remove_probe(input.get(), counter->probe);
        }
    }
    QueueCounters(const QueueCounters&) = delete;
    QueueCounters& operator=(const QueueCounters&) = delete;

    void stopWatching()
    {
        if (handler_)
            g_signal_handler_disconnect(pipeline_, handler_);
        handler_ = 0;
    }

    // -1 when the recording's queue was not among the queues added.
    int entered(GstElement* queue) const
    {
        for (const auto& [counted, counter] : counters_)
            if (counted.get() == queue)
                return counter->frames.load();
        return -1;
    }

private:
    static void added(GstBin*, GstElement* element, gpointer self)
    {
        if (factoryOf(element) != "queue")
            return;
        auto counter = std::make_unique<Counter>();
        counter->probe = countEntering(element, counter->frames);
        static_cast<QueueCounters*>(self)->counters_.emplace_back(media::gstRef(element), std::move(counter));
    }

    GstElement* pipeline_;
    gulong handler_ = 0;
    struct Counter {
        std::atomic<int> frames{0};
        gulong probe = 0;
    };
    std::vector<std::pair<GstPtr<GstElement>, std::unique_ptr<Counter>>> counters_;
};

struct Measurement {
    double cpuPerFrameMs = 0;
    int entered = -1;  // frames entering the recording, from its start to its end
    int inFile = -1;   // frames a decoder reads from the file
};

// The camera view recording: connected, the compressor chosen, recording for the warm-up and
// the measured time, stopped with the stop command.
Measurement measureView(int compressorIndex, const QString& file)
{
    Measurement result;
    const bench::ShownView shown(QSize(640, 480));
    if (!shown.connected()) {
        std::fprintf(stderr, "the view could not connect the simulated camera\n");
        return result;
    }
    TVideoCameraDS& view = *shown.view;
    runEventsFor(kWarmUpMs);
    view.SetCompressorIndex(compressorIndex);
    {
        QueueCounters queues(view.FilterGraph->pipeline());
        if (!view.VideoCaptureAvi(file)) {
            std::fprintf(stderr, "the view could not record: %s\n", view.RecordingFailure().toUtf8().constData());
            return result;
        }
        queues.stopWatching();
        const GstPtr<GstElement> queue = recordingQueue(view.FilterGraph->pipeline());
        runEventsFor(kWarmUpMs);
        const int before = queues.entered(queue.get());
        const double cpuBefore = processCpuSeconds();
        runEventsFor(kMeasureMs);
        const double cpu = processCpuSeconds() - cpuBefore;
        const int during = queues.entered(queue.get()) - before;
        result.cpuPerFrameMs = cpu * 1000 / std::max(1, during);
        view.VideoCaptureAviStop();
        result.entered = queues.entered(queue.get());
    }
    result.inFile = recordtest::decodedFrames(file);
    return result;
}

// The bare pipeline: the same source and caps teed into the same file writing and a display
// that converts and drops, ended by the source's end of stream.
Measurement measureBare(const QString& description, const QString& encoder, const QString& file)
{
    Measurement result;
    const QString launch = QString("kvalasimcamsrc description=\"%1\" ! %2 ! tee name=t ! queue name=record ! %3"
                                   "avimux ! filesink location=\"%4\" t. ! queue ! videoconvert ! fakesink")
                               .arg(description, kCameraCaps, encoder.isEmpty() ? QString() : encoder + " ! ", file);
    GError* error = nullptr;
    const GstPtr<GstElement> pipeline{gst_parse_launch(launch.toUtf8().constData(), &error)};
    if (!pipeline || error) {
        std::fprintf(stderr, "pipeline %s: %s\n", launch.toUtf8().constData(), error ? error->message : "?");
        g_clear_error(&error);
        return result;
    }
    std::atomic<int> entered{0};
    const GstPtr<GstElement> queue{gst_bin_get_by_name(GST_BIN(pipeline.get()), "record")};
    countEntering(queue.get(), entered);
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    g_usleep(kWarmUpMs * 1000);
    const int before = entered.load();
    const double cpuBefore = processCpuSeconds();
    g_usleep(kMeasureMs * 1000);
    const double cpu = processCpuSeconds() - cpuBefore;
    result.cpuPerFrameMs = cpu * 1000 / std::max(1, entered.load() - before);
    gst_element_send_event(pipeline.get(), gst_event_new_eos());
    const GstPtr<GstBus> bus{gst_element_get_bus(pipeline.get())};
    const GstPtr<GstMessage> end{gst_bus_timed_pop_filtered(
        bus.get(), 5 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))};
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    result.entered = entered.load();
    if (end && GST_MESSAGE_TYPE(end.get()) == GST_MESSAGE_EOS)
        result.inFile = recordtest::decodedFrames(file);
    return result;
}

bench::BenchCamera* camera = nullptr;

struct Case {
    const char* figure;
    const char* encoder;  // empty: the camera's frames as sent
    double target;
};
const Case kCases[] = {
    {"record_cpu_mjpeg_640x480", "jpegenc", 1.3},
    {"record_cpu_raw_640x480", "", 1.5},
};

void Recording(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    for (auto _ : state) {
        if (!camera->plug("YUY2")) {
            state.SkipWithError("the camera did not show");
            return;
        }
        const QString encoder = QString::fromLatin1(c.encoder);
        const int compressor = encoder.isEmpty() ? 0 : compressorIndexOf(encoder);
        if (!encoder.isEmpty() && compressor == 0) {
            state.SkipWithError("the encoder is not in the compressor catalogue");
            return;
        }
        QTemporaryDir folder;
        std::vector<double> ratios;
        std::vector<double> viewMs;
        std::vector<double> bareMs;
        QStringList rounds;
        QStringList viewFrames;
        QStringList bareFrames;
        int lost = 0;
        for (int round = 0; round < kRounds; ++round) {
            const QString viewFile = folder.filePath(QString("view%1.avi").arg(round));
            const QString bareFile = folder.filePath(QString("bare%1.avi").arg(round));
            Measurement view;
            Measurement bare;
            if (round % 2 == 0) {
                view = measureView(compressor, viewFile);
                bare = measureBare(camera->description, encoder, bareFile);
            } else {
                bare = measureBare(camera->description, encoder, bareFile);
                view = measureView(compressor, viewFile);
            }
            ratios.push_back(view.cpuPerFrameMs / std::max(1e-6, bare.cpuPerFrameMs));
            viewMs.push_back(view.cpuPerFrameMs);
            bareMs.push_back(bare.cpuPerFrameMs);
            rounds << QString::number(ratios.back(), 'f', 2);
            viewFrames << QString("%1/%2").arg(view.inFile).arg(view.entered);
            bareFrames << QString("%1/%2").arg(bare.inFile).arg(bare.entered);
            if (view.entered < 0 || view.inFile != view.entered)
                ++lost;
        }
        const double ratio = bench::median(ratios);
        state.counters["ratio"] = ratio;
        bench::reportFigure(QString("%1: %2x (target <= %3x) median of %4 paired rounds (%5); camera %6 %7, "
                                    "recording view %8 ms/frame, bare pipeline %9 ms/frame (medians); frames in "
                                    "the file / entering the recording: view %10, bare %11; %12")
                                .arg(c.figure)
                                .arg(ratio, 0, 'f', 2)
                                .arg(c.target, 0, 'f', 1)
                                .arg(kRounds)
                                .arg(rounds.join(", "))
                                .arg(kCameraCaps, encoder.isEmpty() ? "written as sent" : "through " + encoder)
                                .arg(bench::median(viewMs), 0, 'f', 3)
                                .arg(bench::median(bareMs), 0, 'f', 3)
                                .arg(viewFrames.join(", "), bareFrames.join(", "))
                                .arg(lost ? QString("%1 view recordings LOST FRAMES").arg(lost)
                                          : QString("no frame dropped")));
    }
}
BENCHMARK(Recording)->DenseRange(0, std::size(kCases) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::BenchCamera plugged;
    camera = &plugged;
    if (!plugged.plug("YUY2"))
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
