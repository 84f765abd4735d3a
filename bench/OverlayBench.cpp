// What the live video's overlays cost: CPU of the whole process per painted frame with a
// cleared overlay, with cross-hair marks or rulers, and with a compare picture, against the
// same view with no overlay ever shown, measured in the same round on the same connection.
// Each size in turn: 640 x 480 into the 400 x 300 view, 1280 x 1024 into the 1280 x 960 one;
// each figure is the worse size (and the worse case where a figure has two).

#include "BenchSupport.h"
#include "ShownFrames.h"

#include "camera/RulerScale.h"
#include "camera/VideoOverlay.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <map>

namespace {

using bench::runEventsFor;

// Five rounds: the view without an overlay costs about 1 ms a frame at 640 x 480, where a shared
// machine's swings between rounds reach a fifth of it.
constexpr int kRounds = 5;
constexpr int kWarmUpMs = 700;
constexpr int kMeasureMs = 3600; // about 108 frames at 30 per second: over 300 in the rounds

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct Size {
    QSize format;
    QSize view;
};
const Size kSizes[] = {{{640, 480}, {400, 300}}, {{1280, 1024}, {1280, 960}}};

// A 1280 x 1024 photograph-like JPEG: smooth shading with a few flat patches, one of them white.
QString writeComparePicture(const QString& folder)
{
    QImage picture(1280, 1024, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 1279, y * 255 / 1023, (x + y) % 256));
    {
        QPainter painter(&picture);
        painter.fillRect(100, 100, 200, 150, Qt::white);
        painter.fillRect(700, 500, 300, 200, QColor(30, 90, 160));
    }
    TBitmap bitmap;
    bitmap.Assign(picture.convertToFormat(QImage::Format_BGR888));
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    const QString file = folder + "/Compare.JPG";
    jpeg.SaveToFile(file);
    return file;
}

struct Case {
    const char* name;
    const char* figure;
    std::function<void(TVideoCameraDS&)> apply;
};

QString comparePicture;

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"cleared", "overlay_cpu_cleared", [](TVideoCameraDS& view) { view.VMRBitmap_Clear(); }},
        {"four marks", "overlay_cpu_marks",
         [](TVideoCameraDS& view) {
             view.VMRBitmap_Init();
             view.VMRBitmap_Cross(60, 0);
             view.VMRBitmap_Area(80, 0);
             view.VMRBitmap_Circle(100, 0, 0);
             view.VMRBitmap_Rectangle(40, 0, 1);
         }},
        {"rulers", "overlay_cpu_marks",
         [](TVideoCameraDS& view) {
             ActiveRulerScale.FieldOfViewWidth = 8;
             ActiveRulerScale.FieldOfViewHeight = 6;
             ActiveRulerScale.HorizontalPos = 3;
             ActiveRulerScale.VerticalPos = 1;
             ActiveRulerScale.RulerColor = clRed;
             view.StartDrawScale(2);
         }},
        {"whole at 0.5", "overlay_cpu_compare",
         [](TVideoCameraDS& view) {
             view.VMRBitmap_LoadAssignImage(comparePicture, 0);
             view.VMRBitmap_Transparent(0.5f);
         }},
        {"left-right", "overlay_cpu_compare",
         [](TVideoCameraDS& view) {
             CompareSplitPosition = 640;
             view.VMRBitmap_LoadAssignImage(comparePicture, 1);
         }},
    };
    return all;
}

struct Measured {
    double cpuSeconds = 0;
    int frames = 0;
    double perFrameMs() const { return cpuSeconds * 1000 / std::max(1, frames); }
};

Measured measure(TVideoCameraDS& view)
{
    bench::ShownFrames counter(view);
    runEventsFor(kWarmUpMs);
    counter.recording = true;
    const double before = processCpuSeconds();
    runEventsFor(kMeasureMs);
    return {processCpuSeconds() - before, counter.shown};
}

void Overlay(benchmark::State& state)
{
    for (auto _ : state) {
        // Per size and case (the baseline at -1), the rounds' ratios and the totals.
        std::map<std::pair<int, int>, std::vector<double>> ratios;
        std::map<std::pair<int, int>, Measured> totals;
        for (int round = 0; round < kRounds; ++round) {
            for (int size = 0; size < int(std::size(kSizes)); ++size) {
                const bench::ShownView shown(kSizes[size].format, kSizes[size].view);
                if (!shown.connected()) {
                    state.SkipWithError("the view could not connect the simulated camera");
                    return;
                }
                const Measured baseline = measure(*shown.view);
                totals[{size, -1}].cpuSeconds += baseline.cpuSeconds;
                totals[{size, -1}].frames += baseline.frames;
                for (int c = 0; c < int(cases().size()); ++c) {
                    cases()[c].apply(*shown.view);
                    const Measured with = measure(*shown.view);
                    ratios[{size, c}].push_back(with.perFrameMs() / std::max(1e-9, baseline.perFrameMs()));
                    totals[{size, c}].cpuSeconds += with.cpuSeconds;
                    totals[{size, c}].frames += with.frames;
                }
            }
        }

        std::map<QString, std::pair<double, QStringList>> figures;
        std::vector<QString> order;
        for (int c = 0; c < int(cases().size()); ++c) {
            const Case& which = cases()[c];
            auto [entry, isNew] = figures.try_emplace(which.figure, 0.0, QStringList());
            if (isNew)
                order.push_back(which.figure);
            for (int size = 0; size < int(std::size(kSizes)); ++size) {
                const double ratio = bench::median(ratios[{size, c}]);
                entry->second.first = std::max(entry->second.first, ratio);
                const Measured& with = totals[{size, c}];
                const Measured& base = totals[{size, -1}];
                entry->second.second << QString("%1 %2x%3 in %4x%5: %6x (%7 against %8 ms/frame, %9 and %10 frames)")
                                            .arg(which.name)
                                            .arg(kSizes[size].format.width())
                                            .arg(kSizes[size].format.height())
                                            .arg(kSizes[size].view.width())
                                            .arg(kSizes[size].view.height())
                                            .arg(ratio, 0, 'f', 2)
                                            .arg(with.perFrameMs(), 0, 'f', 3)
                                            .arg(base.perFrameMs(), 0, 'f', 3)
                                            .arg(with.frames)
                                            .arg(base.frames);
            }
        }
        for (const QString& figure : order) {
            const auto& [worst, details] = figures[figure];
            const double target = figure == "overlay_cpu_cleared" ? 1.1 : 1.25;
            state.counters[figure.toStdString()] = worst;
            bench::reportFigure(QString("%1: %2x (target <= %3x) worse of the medians of %4 paired rounds; %5")
                                    .arg(figure)
                                    .arg(worst, 0, 'f', 2)
                                    .arg(target)
                                    .arg(kRounds)
                                    .arg(details.join("; ")));
        }
    }
}
BENCHMARK(Overlay)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    comparePicture = writeComparePicture(folder.path());
    bench::BenchCamera plugged;
    if (!plugged.plug())
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
