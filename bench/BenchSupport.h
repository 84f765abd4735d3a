#pragma once

// What the benchmarks share: the event loop run for a while, medians, the simulated camera
// they measure, the format dialog's change of the capture format, and the run that prints
// the figures.

#include "camera/VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SimulatedCameraProvider.h"
#include "platform/media/graph/GraphInterfaces.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/simcam/SimulatedCameraElement.h"

#include "support/WaitFor.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench {

using testenv::runEventsFor;

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Changes the capture format as the format dialog does with the user's choice.
inline void chooseFormat(TVideoCameraDS& view, QSize format)
{
    view.StopGraph();
    IAMStreamConfig* config = nullptr;
    view.BuilderGraph();
    CapData.Builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, CapData.Source, &config);
    AM_MEDIA_TYPE mediaType;
    config->GetFormat(&mediaType);
    mediaType.videoInfo.bmiHeader.biWidth = format.width();
    mediaType.videoInfo.bmiHeader.biHeight = format.height();
    config->SetFormat(mediaType);
    view.BuilderGraph();
    view.StartGraph();
}

// The simulated camera the benchmarks measure (640 x 480 and 1600 x 1200, the test card),
// the only camera there is from plug() until this is gone.
struct BenchCamera {
    QTemporaryDir folder;
    QString description = QDir(folder.path()).absoluteFilePath("bench-camera.ini");
    std::unique_ptr<media::SimulatedCameraProvider> provider;

    // False when the description cannot be written.
    bool plug()
    {
        QFile file(description);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("name=Bench Camera\nserial=BENCH0\nformats=640x480 1600x1200\npattern=card\n");
        file.close();
        media::sim::registerSimulatedCameraElement();
        provider = std::make_unique<media::SimulatedCameraProvider>(folder.path());
        media::setDeviceProvidersForTesting({provider.get()});
        return true;
    }

    ~BenchCamera()
    {
        if (provider)
            media::resetDeviceProviders();
    }
};

// The figure lines of this binary's benchmarks, printed after Google Benchmark's report.
inline std::vector<QString>& figureLines()
{
    static std::vector<QString> lines;
    return lines;
}

// Each figure as one line: `<figure>: <ratio>x (target <= <t>x) <details>`.
inline void reportFigure(const QString& line) { figureLines().push_back(line); }

// Runs the benchmarks the binary registered, then prints their figures.
inline int runAndPrintFigures(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const QString& line : figureLines())
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}

} // namespace bench
