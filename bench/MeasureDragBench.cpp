// One rubber-band move of a measured line over the live 640 x 480 picture, with the rulers
// shown and overlap mode on, as the user drags. Every move redraws the whole drawing layer
// from the measurement base, so items already committed there must cost nothing: the figure
// is the move with 300 committed items against the same move with none, in the same run.
// The details give the move against one plain copy of the 640 x 480 picture.

#include "BenchSupport.h"
#include "MeasureScene.h"

#include "camera/DrawState.h"
#include "platform/ui/TBitmap.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

using bench::median;
using bench::runEventsFor;

constexpr int kItems = 300;
constexpr int kMovesPerRound = 40;
constexpr int kRounds = 5;

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// A fresh measurement base with `items` lines committed to it.
void commitItems(TVideoCameraDS& view, int items)
{
    view.EntryMeasurementMode();
    view.StartDrawScale(1);
    for (int i = 0; i < items; ++i) {
        const int x = 20 + (i * 37) % 560;
        const int y = 20 + (i * 53) % 400;
        view.dsVideoWindowMouseDown(mbLeft, {}, x, y);
        view.dsVideoWindowMouseMove({}, x + 30, y + 10);
        view.dsVideoWindowMouseUp(mbLeft, {}, x + 30, y + 10);
    }
}

// Times single moves of a line being dragged from (50, 50).
void timeMoves(TVideoCameraDS& view, std::vector<double>& movesMs)
{
    view.dsVideoWindowMouseDown(mbLeft, {}, 50, 50);
    for (int i = 0; i < kMovesPerRound; ++i) {
        QElapsedTimer timer;
        timer.start();
        view.dsVideoWindowMouseMove({}, 300 + (i % 2) * 7, 200 + (i % 3));
        movesMs.push_back(elapsedMs(timer));
    }
    view.dsVideoWindowMouseUp(mbLeft, {}, 300, 200);
}

// A copy of the picture as any code makes one: a new picture, filled from the old.
double plainCopyMs()
{
    TBitmap picture;
    picture.SetSize(640, 480);
    std::vector<double> copiesMs;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage copy = picture.image().copy();
        benchmark::DoNotOptimize(copy.constBits());
        copiesMs.push_back(elapsedMs(timer));
    }
    return median(copiesMs);
}

void MeasureDrag(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(640, 480);
        auto* view = new TVideoCameraDS(&window);
        view->resize(640, 480);
        window.show();
        if (!view->SearchDevice() || !view->DeviceConnect()) {
            std::fprintf(stderr, "measure_drag_300_items: the view could not connect the simulated camera\n");
            state.SkipWithError("no camera");
            continue;
        }
        runEventsFor(700);
        bench::prepareMeasuredScene();

        // Rounds alternate, so that a busy moment of the machine weighs on both sides alike.
        std::vector<double> emptyMs;
        std::vector<double> committedMs;
        for (int round = 0; round < kRounds; ++round) {
            commitItems(*view, 0);
            timeMoves(*view, emptyMs);
            commitItems(*view, kItems);
            timeMoves(*view, committedMs);
        }
        view->ExitMeasurementMode();
        OverlapMode = false;
        view->DeviceDisConnect();

        const double copyMs = plainCopyMs();
        const double ratio = median(committedMs) / std::max(1e-6, median(emptyMs));
        const double toCopy = median(committedMs) / std::max(1e-6, copyMs);
        state.counters["ratio"] = ratio;
        bench::reportFigure(QString("measure_drag_%1_items: %2x (target <= 1.2x) one move %3 ms with %1 items, "
                                    "%4 ms with none; %5x one plain copy of the 640 x 480 picture (%6 ms, "
                                    "target <= 20x); medians of %7 moves")
                                .arg(kItems)
                                .arg(ratio, 0, 'f', 2)
                                .arg(median(committedMs), 0, 'f', 3)
                                .arg(median(emptyMs), 0, 'f', 3)
                                .arg(toCopy, 0, 'f', 1)
                                .arg(copyMs, 0, 'f', 3)
                                .arg(committedMs.size()));
    }
}
BENCHMARK(MeasureDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::BenchCamera camera;
    if (!camera.plug())
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
