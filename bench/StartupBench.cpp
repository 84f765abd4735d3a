// Start-up as a user waits for it: from the program's entry to the main window shown and
// idle (no splash, one simulated camera plugged in), against a plain window that shows the
// same picture files loaded by QImage, in the same run.

#include "app/MainForm.h"
#include "app/StartUp.h"

#include "platform/ui/Application.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SplashTime.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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
    }
}
BENCHMARK(StartupToIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir scratch;
    const QString home = scratch.path() + "/home";
    const QString cameras = scratch.path() + "/cameras";
    QDir().mkpath(home);
    QDir().mkpath(cameras);
    setenv("HOME", QFile::encodeName(home).constData(), 1);
    setenv("USERPROFILE", QFile::encodeName(home).constData(), 1);
    setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(cameras).constData(), 1);
    // A user's plugin registry is cached after the first run; the build's one stands for it.
    setenv("GST_REGISTRY", KVALA_GST_REGISTRY, 0);
    QFile::copy(QStringLiteral(KVALA_SOURCE_DIR "/resources/simulated-camera.ini"), cameras + "/microscope.ini");

    ui::Application app(argc, argv);
    Run state;
    run = &state;
    state.app = &app;
    state.program = scratch.path() + "/program";
    const QString shipped = QStringLiteral(KVALA_BIN_DIR);
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(shipped).relativeFilePath(file);
        if (!relative.startsWith("Lang/") && !relative.startsWith("Bitmap/") && !relative.startsWith("Sys/"))
            continue;
        QDir().mkpath(QFileInfo(state.program + "/" + relative).path());
        QFile::copy(file, state.program + "/" + relative);
    }
    // A returning user: the settings of an earlier run are there.
    QFile settings(state.program + "/Sys/UserSysInfo.ini");
    if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
        settings.write(("[Setting]\nDefData.Corp=Quorba\nDefData.Dir=Kvala\nDefData.Title=Kvala\n[Initial]\n"
                        "DefData.Init=1\n[User]\nDefData.User=" + home + "\n[Language]\nDefData.Language=English\n")
                           .toUtf8());
    settings.close();
    ui::setProgramFolder(state.program);
    ui::setSplashDurationForTesting(0);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("startup_to_idle: %.2fx (target <= 2.0x) kvala %.0f ms, plain window with the same pictures %.0f ms\n",
                state.kvala / state.baseline, state.kvala, state.baseline);
    return 0;
}
