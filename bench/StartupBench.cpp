// Start-up as a user waits for it: from the program's entry to the main window shown and
// idle (no splash, one simulated camera plugged in), against a plain window that shows the
// same picture files loaded by QImage, in the same run.

#include "BenchSupport.h"

#include "app/MainForm.h"
#include "app/StartUp.h"

#include "platform/ui/Application.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SplashTime.h"

#include "support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

namespace {

// Runs the loop until it has nothing left to do right away.
void runUntilIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
}

QStringList shippedPictures(const QString& program)
{
    QStringList files;
    QDirIterator it(program + "/Bitmap", {"*.bmp", "*.ico"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

double baselineMs(const QString& program)
{
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    auto* central = new QWidget(&window);
    auto* grid = new QGridLayout(central);
    int i = 0;
    for (const QString& file : shippedPictures(program)) {
        auto* label = new QLabel(central);
        label->setPixmap(QPixmap::fromImage(QImage(file)));
        grid->addWidget(label, i / 8, i % 8);
        ++i;
    }
    window.setCentralWidget(central);
    window.show();
    runUntilIdle();
    return timer.nsecsElapsed() / 1e6;
}

double kvalaMs(ui::Application& app)
{
    QElapsedTimer timer;
    timer.start();
    startup::ShowSplash(app);
    startup::CreateWindows(app);
    MainForm->Show();
    runUntilIdle();
    return timer.nsecsElapsed() / 1e6;
}

struct Run {
    ui::Application* app = nullptr;
    QString program;
    double baseline = 0;
    double kvala = 0;
};
Run* run = nullptr;

void StartupToIdle(benchmark::State& state)
{
    for (auto _ : state) {
        baselineMs(run->program); // fonts and the platform plugin load once, for both
        run->baseline = baselineMs(run->program);
        run->kvala = kvalaMs(*run->app);
        state.counters["ratio"] = run->kvala / run->baseline;
        bench::reportFigure(QString("startup_to_idle: %1x (target <= 2.0x) kvala %2 ms, plain window with the same "
                                    "pictures %3 ms")
                                .arg(run->kvala / run->baseline, 0, 'f', 2)
                                .arg(run->kvala, 0, 'f', 0)
                                .arg(run->baseline, 0, 'f', 0));
    }
}
BENCHMARK(StartupToIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A returning user: the settings of an earlier run are there, one simulated camera is
    // plugged in.
    const testenv::TemporaryUser user;
    testenv::installProgramFiles();
    testenv::writeReturningUserSettings(QStringLiteral("English"));
    if (!testenv::plugShippedCamera())
        return 1;

    ui::Application app(argc, argv);
    Run state;
    run = &state;
    state.app = &app;
    state.program = testenv::programFolder();
    ui::setProgramFolder(state.program);
    ui::setSplashDurationForTesting(0);

    return bench::runAndPrintFigures(argc, argv);
}
