// The five filters on a 5-megapixel picture as the program runs them (the filter into the
// view picture, the work picture back to the unfiltered one, the editor's copy), against a
// plain loop of the same arithmetic in the same run, and against one memcpy of the picture:
// the bandwidth a pass over it cannot beat.

#include "BenchSupport.h"

#include "app/filters/PictureFilters.h"

#include "platform/ui/TBitmap.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstring>
#include <malloc.h>
#include <random>

namespace {

using bench::median;

constexpr int kRepetitions = 15;
const QSize kPicture(2592, 1944);

QImage randomPicture()
{
    QImage picture(kPicture, QImage::Format_BGR888);
    std::mt19937 random(20260504);
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = picture.scanLine(y);
        for (int i = 0; i < picture.width() * 3; ++i)
            row[i] = static_cast<std::uint8_t>(random());
    }
    return picture;
}

int grey(const std::uint8_t* bgr) { return filters::GreyValue(bgr[2], bgr[1], bgr[0]); }

// The arithmetic as written: row pointers, each pixel and channel in turn, the neighbours
// by wrap-around index into a grey copy.
QImage referenceFilter(int kind, const QImage& source, int position)
{
    const int width = source.width();
    const int height = source.height();
    QImage result(source.size(), QImage::Format_BGR888);
    if (kind == filters::EdgeDetection || kind == filters::HighPass) {
        QImage greyPicture(source.size(), QImage::Format_BGR888);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = source.constScanLine(y);
            std::uint8_t* out = greyPicture.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = static_cast<std::uint8_t>(grey(in + 3 * x));
        }
        const int centre = kind == filters::EdgeDetection ? 8 : 9;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* rows[3] = {greyPicture.constScanLine((y + height - 1) % height),
                                           greyPicture.constScanLine(y),
                                           greyPicture.constScanLine((y + 1) % height)};
            std::uint8_t* out = result.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const int columns[3] = {(x + width - 1) % width, x, (x + 1) % width};
                for (int c = 0; c < 3; ++c) {
                    int v = (centre + 1) * rows[1][3 * x + c];
                    for (const std::uint8_t* row : rows)
                        for (const int column : columns)
                            v -= row[3 * column + c];
                    out[3 * x + c] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
                }
            }
        }
        return result;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source.constScanLine(y);
        std::uint8_t* out = result.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int y8 = grey(in + 3 * x);
            for (int c = 0; c < 3; ++c) {
                int v = 0;
                if (kind == filters::GrayLevel)
                    v = y8;
                else if (kind == filters::Binary)
                    v = y8 > position ? 255 : 0;
                else
                    v = std::abs(255 - position - in[3 * x + c]);
                out[3 * x + c] = static_cast<std::uint8_t>(v);
            }
        }
    }
    return result;
}

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

void Filter(benchmark::State& state)
{
    const struct {
        const char* name;
        filters::Kind kind;
        int position;
    } filterCases[] = {
        {"gray", filters::GrayLevel, 0},     {"complement", filters::Complement, 128},
        {"binary", filters::Binary, 127},    {"edge", filters::EdgeDetection, 0},
        {"highpass", filters::HighPass, 0},
    };
    const auto& c = filterCases[state.range(0)];
    const QImage source = randomPicture();
    QImage copy(source.size(), source.format());
    copy.fill(0);
    for (auto _ : state) {
        std::vector<double> programMs, referenceMs, copyMs;
        bool same = true;
        // The first round only warms the heap and the caches.
        for (int i = -1; i < kRepetitions; ++i) {
            QImage work = source;
            QImage shown;
            TBitmap working;
            QElapsedTimer timer;
            timer.start();
            filters::RunFilter(c.kind, c.position, source, work, shown);
            working.Assign(shown);
            if (i >= 0)
                programMs.push_back(elapsedMs(timer));

            timer.restart();
            const QImage reference = referenceFilter(c.kind, source, c.position);
            if (i >= 0)
                referenceMs.push_back(elapsedMs(timer));
            same = same && reference == shown;

            timer.restart();
            std::memcpy(copy.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
            if (i >= 0)
                copyMs.push_back(elapsedMs(timer));
            benchmark::DoNotOptimize(copy.constBits());
        }
        if (!same) {
            state.SkipWithError("the filter and the reference loop differ");
            continue;
        }
        const double ratio = median(programMs) / std::max(1e-6, median(referenceMs));
        state.counters["ratio"] = ratio;
        bench::reportFigure(QString("filter_%1_5mp: %2x (target <= 1.0x) %3 ms, plain loop %4 ms; "
                                    "%5x one memcpy of the picture (%6 ms, untargeted); medians of %7")
                                .arg(c.name)
                                .arg(ratio, 0, 'f', 2)
                                .arg(median(programMs), 0, 'f', 2)
                                .arg(median(referenceMs), 0, 'f', 2)
                                .arg(median(programMs) / std::max(1e-6, median(copyMs)), 0, 'f', 1)
                                .arg(median(copyMs), 0, 'f', 2)
                                .arg(kRepetitions));
    }
}
BENCHMARK(Filter)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Pictures of 15 MB stay in the heap once freed, so that both sides reuse warm pages: each
    // fresh mapping would cost thousands of page faults that say nothing about the filter.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return bench::runAndPrintFigures(argc, argv);
}
