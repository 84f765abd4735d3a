// A snapshot to a JPEG file as a user feels it: the camera view's snapshot of the simulated
// camera (flip mode 1, so the picture is turned) and its JPEG at quality 90, against
// libjpeg-turbo alone encoding the same frame into memory at the same quality and chroma
// subsampling (4:2:0, libjpeg's default that the program's writer keeps).

#include "BenchSupport.h"

#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;
using bench::runEventsFor;

constexpr int kRepetitions = 30;
constexpr int kQuality = 90;

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

struct Measurement {
    bool ok = false;
    QString failure;
    std::vector<double> snapshotMs;   // VideoSnapShot alone
    std::vector<double> encodeMs;     // the writer's JPEG into memory
    std::vector<double> writeMs;      // the writer's file write of those bytes (it syncs)
    std::vector<double> saveJpgMs;    // SaveJpgFile as a whole, encode and file
    std::vector<double> baselineMs;   // libjpeg-turbo alone into memory
    qint64 programBytes = 0;
    unsigned long baselineBytes = 0;
};

Measurement measure(QSize format, const QString& outputFolder)
{
    Measurement result;
    const bench::ShownView shown(format);
    TVideoCameraDS* view = shown.view;
    if (!shown.connected()) {
        result.failure = "the view could not connect the simulated camera";
        return result;
    }
    if (!view->SetFlipMode(fmRotated180)) {
        result.failure = "the view could not set flip mode 1";
        return result;
    }
    view->SetCompressionQ(kQuality);
    runEventsFor(700);

    tjhandle compressor = tjInitCompress();
    const unsigned long capacity = tjBufSize(format.width(), format.height(), TJSAMP_420);
    unsigned char* baselineBuffer = tjAlloc(static_cast<int>(capacity));

    const QString file = QDir(outputFolder).absoluteFilePath("snapshot.jpg");
    const QString wholeFile = QDir(outputFolder).absoluteFilePath("snapshot-whole.jpg");
    for (int i = 0; i < kRepetitions; ++i) {
        TBitmap bitmap;
        QElapsedTimer timer;
        timer.start();
        const bool taken = view->VideoSnapShot(&bitmap, 0, 0);
        result.snapshotMs.push_back(elapsedMs(timer));
        if (!taken || bitmap.Width() != format.width() || bitmap.Height() != format.height()) {
            result.failure = QString("snapshot %1 failed (%2 x %3)").arg(i).arg(bitmap.Width()).arg(bitmap.Height());
            break;
        }

        // SaveJpgFile's own steps, so that the encode into memory and the file write are apart.
        timer.restart();
        TJPEGImage jpeg;
        jpeg.Assign(&bitmap);
        jpeg.CompressionQuality = view->JPGCompressionQ;
        jpeg.Compress();
        result.encodeMs.push_back(elapsedMs(timer));
        timer.restart();
        jpeg.SaveToFile(file);
        result.writeMs.push_back(elapsedMs(timer));
        result.programBytes = jpeg.data().size();

        timer.restart();
        view->SaveJpgFile(wholeFile, &bitmap);
        result.saveJpgMs.push_back(elapsedMs(timer));

        // The same frame through libjpeg-turbo alone.
        const QImage& frame = bitmap.image();
        unsigned long size = capacity;
        timer.restart();
        const int failed = tjCompress2(compressor, frame.constBits(), frame.width(),
                                       static_cast<int>(frame.bytesPerLine()), frame.height(), TJPF_BGR,
                                       &baselineBuffer, &size, TJSAMP_420, kQuality, TJFLAG_NOREALLOC);
        result.baselineMs.push_back(elapsedMs(timer));
        if (failed) {
            result.failure = QString("tjCompress2: %1").arg(tjGetErrorStr2(compressor));
            break;
        }
        result.baselineBytes = size;

        runEventsFor(20);  // the view goes on showing frames between snapshots, as in use
    }
    tjFree(baselineBuffer);
    tjDestroy(compressor);
    result.ok = result.failure.isEmpty();
    return result;
}

QTemporaryDir* output = nullptr;

void SnapshotToJpeg(benchmark::State& state)
{
    const QSize format(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const double target = format == QSize(640, 480) ? 1.5 : 1.3;
    for (auto _ : state) {
        const Measurement m = measure(format, output->path());
        const QString name = QString("snapshot_to_jpeg_%1x%2").arg(format.width()).arg(format.height());
        if (!m.ok) {
            std::fprintf(stderr, "%s: %s\n", name.toUtf8().constData(), m.failure.toUtf8().constData());
            state.SkipWithError("measurement failed");
            continue;
        }
        // Per repetition, so that the median is of whole snapshots into memory.
        std::vector<double> programMs;
        std::vector<double> onDiskMs;
        for (size_t i = 0; i < m.snapshotMs.size(); ++i) {
            programMs.push_back(m.snapshotMs[i] + m.encodeMs[i]);
            onDiskMs.push_back(m.snapshotMs[i] + m.saveJpgMs[i]);
        }
        const double baseline = median(m.baselineMs);
        const double ratio = median(programMs) / std::max(1e-6, baseline);
        state.counters["ratio"] = ratio;
        bench::reportFigure(
            QString("%1: %2x (target <= %3x) snapshot+encode %4 ms (snapshot %5 ms, encode %6 ms), "
                    "libjpeg-turbo alone %7 ms; on /dev/shm: snapshot+SaveJpgFile %8 ms (%9x, file write alone "
                    "%10 ms, untargeted); %11 vs %12 bytes, medians of %13")
                .arg(name)
                .arg(ratio, 0, 'f', 2)
                .arg(target)
                .arg(median(programMs), 0, 'f', 2)
                .arg(median(m.snapshotMs), 0, 'f', 2)
                .arg(median(m.encodeMs), 0, 'f', 2)
                .arg(baseline, 0, 'f', 2)
                .arg(median(onDiskMs), 0, 'f', 2)
                .arg(median(onDiskMs) / std::max(1e-6, baseline), 0, 'f', 2)
                .arg(median(m.writeMs), 0, 'f', 2)
                .arg(m.programBytes)
                .arg(m.baselineBytes)
                .arg(m.snapshotMs.size()));
    }
}
BENCHMARK(SnapshotToJpeg)->Args({640, 480})->Args({1600, 1200})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The pictures go to a tmpfs folder where there is one, so that the disk does not weigh in.
    QTemporaryDir folder(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kvala-bench-XXXXXX") : QString());
    output = &folder;
    bench::BenchCamera camera;
    if (!folder.isValid() || !camera.plug())
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
