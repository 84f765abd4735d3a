// One frame of a video file, as the library's video thumbnails and the player's still picture
// take it: frame 8 of a 10 s 640 x 480 MJPEG AVI through the camera view's extractor against
// a bare decodebin pipeline on the same file taken to PAUSED and back, and the resident
// memory after many extractions (some of a missing file) against that after the first few.

#include "BenchSupport.h"

#include "platform/ui/TBitmap.h"

#include "support/GstPipelines.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using bench::median;

constexpr unsigned kFrame = 8;
constexpr int kTimedRuns = 20;
constexpr int kMemoryRuns = 500;
constexpr int kMemoryFirstRuns = 10;

// VmRSS of /proc/self/status in kB; 0 when it cannot be read.
long residentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Ten seconds of the test pattern at 640 x 480 and 25 frames per second, MJPEG or raw.
bool writeVideo(const QString& path, bool jpeg)
{
    const QString launch = QString("videotestsrc num-buffers=250 ! video/x-raw,width=640,height=480,framerate=25/1%1 ! "
                                   "%2avimux ! filesink name=out")
                               .arg(jpeg ? "" : ",format=BGR")
                               .arg(jpeg ? "jpegenc ! " : "");
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(launch.toUtf8().constData(), &error);
    if (!pipeline) {
        std::fprintf(stderr, "writing %s: %s\n", path.toUtf8().constData(), error ? error->message : "?");
        return false;
    }
    testenv::setLocation(pipeline, "out", path);
    return testenv::runToEos(pipeline);
}

// The bare pipeline: the file decoded to the first frame (PAUSED) and torn down.
bool bareDecode(const QString& path)
{
    GstElement* pipeline = gst_parse_launch("filesrc name=in ! decodebin ! fakesink", nullptr);
    if (!pipeline)
        return false;
    testenv::setLocation(pipeline, "in", path);
    return testenv::runUntil(pipeline, GST_STATE_PAUSED, GST_MESSAGE_ASYNC_DONE, 30 * GST_SECOND);
}

struct Timing {
    std::vector<double> extractMs;
    std::vector<double> bareMs;
    int extractFailures = 0;
    int bareFailures = 0;
};

// Alternates the two sides so that a machine slowing down weighs on both alike.
Timing timeFrame(TVideoCameraDS& view, const QString& path)
{
    Timing timing;
    TBitmap picture;
    view.GetAviFrame(path, &picture, kFrame);  // warms both: plugins loaded, file cached
    bareDecode(path);
    for (int i = 0; i < kTimedRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!view.GetAviFrame(path, &picture, kFrame))
            ++timing.extractFailures;
        timing.extractMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        if (!bareDecode(path))
            ++timing.bareFailures;
        timing.bareMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    return timing;
}

QTemporaryDir* folder = nullptr;

void AviFrame8(benchmark::State& state)
{
    for (auto _ : state) {
        TVideoCameraDS view(nullptr);
        view.Initial();
        const QString mjpeg = QDir(folder->path()).absoluteFilePath("ten-seconds-mjpeg.avi");
        const QString raw = QDir(folder->path()).absoluteFilePath("ten-seconds-raw.avi");
        const QString missing = QDir(folder->path()).absoluteFilePath("missing.avi");
        if (!writeVideo(mjpeg, true)) {
            state.SkipWithError("the MJPEG video could not be written");
            continue;
        }

        // Memory first, so that "the first extractions" are the process's first.
        TBitmap picture;
        long firstKb = 0;
        std::vector<std::pair<int, long>> checkpoints;  // along the way, to tell a leak from a plateau
        int memoryFailures = 0;
        for (int i = 1; i <= kMemoryRuns; ++i) {
            const bool ok = view.GetAviFrame(i % 10 == 0 ? missing : mjpeg, &picture, kFrame);
            if (!ok && i % 10 != 0)
                ++memoryFailures;
            if (i == kMemoryFirstRuns)
                firstKb = residentKb();
            if (i % 100 == 0 && i < kMemoryRuns)
                checkpoints.emplace_back(i, residentKb());
        }
        const long lastKb = residentKb();
        const double growth = static_cast<double>(lastKb) / std::max(1L, firstKb);
        QStringList along;
        for (const auto& [runs, kb] : checkpoints)
            along << QString("%1 kB after %2").arg(kb).arg(runs);

        const Timing jpegTiming = timeFrame(view, mjpeg);
        const bool ok = picture.Width() == 640 && picture.Height() == 480;
        const double ratio = median(jpegTiming.extractMs) / std::max(1e-6, median(jpegTiming.bareMs));
        state.counters["ratio"] = ratio;

        // Raw frames as well: 230 MB of file, worth it only for the details.
        QString rawDetails = "raw not measured";
        if (writeVideo(raw, false)) {
            const Timing rawTiming = timeFrame(view, raw);
            rawDetails = QString("raw AVI: extractor %1 ms, bare decodebin %2 ms (%3x), %4 failed")
                             .arg(median(rawTiming.extractMs), 0, 'f', 1)
                             .arg(median(rawTiming.bareMs), 0, 'f', 1)
                             .arg(median(rawTiming.extractMs) / std::max(1e-6, median(rawTiming.bareMs)), 0, 'f', 2)
                             .arg(rawTiming.extractFailures + rawTiming.bareFailures);
            QFile::remove(raw);
        }

        bench::reportFigure(QString("avi_frame8_extract: %1x (target <= 1.5x) MJPEG AVI 640x480: GetAviFrame %2 ms, "
                                         "bare decodebin to PAUSED and back %3 ms, medians of %4, %5 extractions "
                                         "and %6 bare runs failed%7; %8")
                                     .arg(ratio, 0, 'f', 2)
                                     .arg(median(jpegTiming.extractMs), 0, 'f', 1)
                                     .arg(median(jpegTiming.bareMs), 0, 'f', 1)
                                     .arg(kTimedRuns)
                                     .arg(jpegTiming.extractFailures)
                                     .arg(jpegTiming.bareFailures)
                                     .arg(ok ? "" : ", WRONG PICTURE SIZE")
                                     .arg(rawDetails));
        bench::reportFigure(QString("avi_frame8_rss_growth: %1x (target <= 1.05x) VmRSS %2 kB after %3 "
                                         "extractions, %4 kB after the first %5 (every 10th of a missing file; "
                                         "%6 of the others failed; %7)")
                                     .arg(growth, 0, 'f', 3)
                                     .arg(lastKb)
                                     .arg(kMemoryRuns)
                                     .arg(firstKb)
                                     .arg(kMemoryFirstRuns)
                                     .arg(memoryFailures)
                                     .arg(along.join(", ")));
        view.ReleaseGetAviFrameBuffer();
    }
}
BENCHMARK(AviFrame8)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    QTemporaryDir videos;
    folder = &videos;
    if (!videos.isValid())
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
