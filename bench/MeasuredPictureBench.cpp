// The operations that redraw a whole measured drawing, on the live 640 x 480 picture with the
// rulers shown and 300 labelled lines piled up in overlap mode: an undo (the replay of 299
// items), a ChangeWindows (the replay after a preview start or a resize) and a SaveDrawImage
// (the measured picture rendered for saving). The baseline, in the same run, draws the same
// 300 lines with their labels straight onto one 640 x 480 bitmap with the canvas.
//
// The figures are the processor time of the thread that runs each operation (the GUI thread),
// which counts the work and its page faults but not the moments the scheduler gives the
// processor to someone else: on a shared, loaded machine wall times of a few milliseconds
// measure the scheduler. The wall times stay in the details; an operation that waited on
// another thread would show there as wall time well above its processor time.

#include "BenchSupport.h"
#include "MeasureScene.h"

#include "camera/CameraViewHost.h"
#include "camera/DrawState.h"
#include "camera/Rulers.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <ctime>
#include <vector>

namespace {

using bench::median;
using bench::runEventsFor;

constexpr int kItems = 300;
constexpr int kRounds = 7;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One operation timed both ways.
struct Timing {
    std::vector<double> cpuMs, wallMs;

    template <typename Operation> void measure(Operation&& operation)
    {
        QElapsedTimer wall;
        const double cpuStart = threadCpuMs();
        wall.start();
        operation();
        wallMs.push_back(wall.nsecsElapsed() / 1e6);
        cpuMs.push_back(threadCpuMs() - cpuStart);
    }
};

// The main window's part in a save: the picture is rendered, the file dialog is not timed.
class RenderOnlyHost : public CameraViewHost {
public:
    bool Save_ImageFile(TBitmap* picture) override
    {
        benchmark::DoNotOptimize(picture);
        return true;
    }
    void ExitMediaPlayer() override {}
    void CalibrationLengthChanged(float) override {}
    bool RulerToolBarVisible() const override { return true; }
    void SetPlayerButton(PlayerButton, bool, bool) override {}
    void RecordingEnded(const RecordingEndReason&) override {}
};

struct Line {
    int x1, y1, x2, y2;
};

std::vector<Line> sceneLines()
{
    std::vector<Line> lines;
    for (int i = 0; i < kItems; ++i) {
        const int x = 20 + (i * 37) % 560;
        const int y = 20 + (i * 53) % 400;
        lines.push_back({x, y, x + 30 + i % 17, y + 10 + i % 11});
    }
    return lines;
}

// The user draws the scene: each line dragged and released, entering the undo list.
void drawScene(TVideoCameraDS& view, const std::vector<Line>& lines)
{
    view.EntryMeasurementMode();
    view.ClearData();
    for (const Line& l : lines) {
        view.dsVideoWindowMouseDown(mbLeft, {}, l.x1, l.y1);
        view.dsVideoWindowMouseMove({}, l.x2, l.y2);
        view.dsVideoWindowMouseUp(mbLeft, {}, l.x2, l.y2);
    }
}

// The same lines and labels, drawn the plain way.
void drawPlainly(TBitmap& picture, const std::vector<Line>& lines)
{
    TCanvas* canvas = picture.Canvas();
    canvas->Brush.Style = bsClear;
    for (const Line& l : lines) {
        canvas->Pen.Color = DrawState.WorkingItem.PenColor;
        canvas->Pen.Width = DrawState.WorkingItem.PenWidth;
        canvas->MoveTo(l.x1, l.y1);
        canvas->LineTo(l.x2, l.y2);
        canvas->Font.Color = MeasureInfoSettings.TextColor;
        canvas->Font.Style |= fsBold;
        const float mm = std::hypot(float(l.x2 - l.x1), float(l.y2 - l.y1)) * 0.01f;
        cameraview::Rulers::DrawTextA(&picture, l.x2 + 4, l.y2 + 4, mm, MeasureInfoSettings.Precision,
                                      cameraview::luMm, QStringLiteral("L"));
    }
    benchmark::DoNotOptimize(picture.image().constBits());
}

void MeasuredPictureOps(benchmark::State& state)
{
    for (auto _ : state) {
        RenderOnlyHost host;
        QWidget window;
        window.resize(640, 480);
        auto* view = new TVideoCameraDS(&window, &host);
        view->resize(640, 480);
        window.show();
        if (!view->SearchDevice() || !view->DeviceConnect()) {
            std::fprintf(stderr, "measured_picture_ops_300_items: the view could not connect the simulated camera\n");
            state.SkipWithError("no camera");
            continue;
        }
        runEventsFor(700);
        bench::prepareMeasuredScene();
        const std::vector<Line> lines = sceneLines();
        drawScene(*view, lines);

        TBitmap saved;
        DrawSaveImage = &saved;
        TBitmap plain;
        Timing baseline, undo, change, save;
        bool saveFailed = false;
        // Rounds alternate, so that a busy moment of the machine weighs on every side alike.
        for (int round = 0; round < kRounds; ++round) {
            plain.SetPixelFormat(pf24bit);
            plain.SetSize(640, 480);
            plain.image().fill(Qt::white);
            baseline.measure([&] { drawPlainly(plain, lines); });

            undo.measure([&] { view->UndoList(); });
            view->RedoList();

            change.measure([&] { view->ChangeWindows(); });

            DrawState.WorkingItem.ImageSaved = 0;
            save.measure([&] { saveFailed |= !view->SaveDrawImage(); });
        }
        DrawSaveImage = nullptr;
        view->ExitMeasurementMode();
        OverlapMode = false;
        view->DeviceDisConnect();
        if (saveFailed) {
            std::fprintf(stderr, "measured_picture_ops_300_items: SaveDrawImage produced no picture\n");
            state.SkipWithError("no picture");
            continue;
        }

        const double base = std::max(1e-6, median(baseline.cpuMs));
        const double ratio = median(undo.cpuMs) / base;
        state.counters["ratio"] = ratio;
        bench::reportFigure(QString("measured_picture_ops_%1_items: %2x (target <= 2.0x) undo %3 ms; "
                                    "ChangeWindows %4 ms, %5x (target <= 2x); SaveDrawImage %6 ms, %7x "
                                    "(target <= 3x); baseline: the %1 labelled lines drawn on one 640 x 480 "
                                    "bitmap %8 ms; processor time of the GUI thread, medians of %9 rounds; "
                                    "wall times undo %10, ChangeWindows %11, SaveDrawImage %12, baseline %13 ms")
                                .arg(kItems)
                                .arg(ratio, 0, 'f', 2)
                                .arg(median(undo.cpuMs), 0, 'f', 2)
                                .arg(median(change.cpuMs), 0, 'f', 2)
                                .arg(median(change.cpuMs) / base, 0, 'f', 2)
                                .arg(median(save.cpuMs), 0, 'f', 2)
                                .arg(median(save.cpuMs) / base, 0, 'f', 2)
                                .arg(base, 0, 'f', 2)
                                .arg(kRounds)
                                .arg(median(undo.wallMs), 0, 'f', 2)
                                .arg(median(change.wallMs), 0, 'f', 2)
                                .arg(median(save.wallMs), 0, 'f', 2)
                                .arg(median(baseline.wallMs), 0, 'f', 2));
    }
}
BENCHMARK(MeasuredPictureOps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::BenchCamera camera;
    if (!camera.plug())
        return 1;
    return bench::runAndPrintFigures(argc, argv);
}
