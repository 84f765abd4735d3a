#pragma once

// What the benchmarks share: the event loop run for a while, medians, the simulated camera
// they measure, the format dialog's change of the capture format, and the run that prints
// the figures.

#include "camera/VideoCameraDS.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/graph/GraphInterfaces.h"
#include "platform/media/graph/TFilterGraph.h"

#include "support/SimulatedCameras.h"
#include "support/WaitFor.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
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

// The simulated camera the benchmarks measure (640 x 480, 1280 x 1024 and 1600 x 1200, the
// test card), the only camera there is while this lives.
struct BenchCamera {
    graphtest::SimulatedCameras cameras;
    QString description = QDir(cameras.folder()).absoluteFilePath(QStringLiteral("Bench Camera"));

    // False when the camera did not show. Plugging again with another pixel format (BGR,
    // YUY2, I420, MJPEG) replaces the camera's description; the next connect sees it.
    bool plug(const QByteArray& pixelFormat = "BGR")
    {
        return cameras.plug(QStringLiteral("Bench Camera"), "serial=BENCH0\nformats=640x480 1280x1024 1600x1200\n"
                                                            "pattern=card\npixel_format=" + pixelFormat + "\n")
               != nullptr;
    }
};

// The camera view at its own size as the main window shows it in its normal window size
// (or at `viewSize`, as a larger window size shows it), connected to the bench camera in
// `format` until this is gone.
class ShownView {
public:
    explicit ShownView(QSize format, QSize viewSize = QSize(400, 300))
    {
        window_.resize(viewSize);
        view = new TVideoCameraDS(&window_);
        view->SetWidth(viewSize.width());
        view->SetHeight(viewSize.height());
        window_.show();
        connected_ = view->SearchDevice() && view->DeviceConnect();
        if (connected_ && format != QSize(640, 480))
            chooseFormat(*view, format);
    }
    ~ShownView()
    {
        if (connected_)
            view->DeviceDisConnect();
    }
    ShownView(const ShownView&) = delete;
    ShownView& operator=(const ShownView&) = delete;

    bool connected() const { return connected_; }

    TVideoCameraDS* view = nullptr;

private:
    QWidget window_;
    bool connected_ = false;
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
