// A page of the JPG library as a user feels it: the tab's refresh (FileList(1)) over five
// 5-megapixel captures, against libjpeg-turbo alone reading and decoding the same five files
// at full size, which is what a plain picture viewer does before it shrinks them.

#include "BenchSupport.h"

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/StartUp.h"

#include "platform/ui/Application.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntImage.h"
#include "support/TestEnvironment.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRadialGradient>

#include <vector>

namespace {

using bench::median;

// An odd count, so the median is a time that was measured: the fifth of nine sorted values, not
// the mean of two.
constexpr int kRepetitions = 9;
constexpr int kPictures = 5;
constexpr int kQuality = 90;
const QSize kCapture(2592, 1944);

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// A smooth microscope field, the same every run: a lit disc fading to the edge, with soft
// round cells of a few sizes and tints scattered by a fixed sequence. Picture `n` shifts them.
QImage microscopeField(int n)
{
    QImage field(kCapture, QImage::Format_RGB32);
    field.fill(QColor(24, 20, 18));
    QPainter painter(&field);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kCapture.width() / 2.0, kCapture.height() / 2.0);
    // The radius is 1944 * 0.62, about 1205 pixels: more than half the height (972) and less than
    // half the width (1296). The disc is therefore cut off at the top and bottom and leaves a dark
    // strip about 91 pixels wide at the left and right.
    QRadialGradient light(centre, kCapture.height() * 0.62);
    light.setColorAt(0.0, QColor(236, 228, 206));
    light.setColorAt(0.8, QColor(200, 186, 160));
    light.setColorAt(1.0, QColor(24, 20, 18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, kCapture.height() * 0.62, kCapture.height() * 0.62);

    // Unsigned arithmetic wraps by definition, so each `n` gives the same sequence on every run:
    // picture 0 starts from 12345, picture 1 from 20264.
    unsigned seed = 12345u + static_cast<unsigned>(n) * 7919u;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so they are dropped; the
        // result is 0 to 65535.
        return (seed >> 8) & 0xFFFF;
    };
    for (int i = 0; i < 60; ++i) {
        // Centres fall in x 400 to 2199 and y 250 to 1699. With a radius of at most 169, a cell
        // reaches no further than x 2368 and y 1868, inside the picture.
        const QPointF at(400 + next() % 1800, 250 + next() % 1450);
        const double radius = 30 + next() % 140;
        QRadialGradient cell(at, radius);
        // At most 59, which keeps the channels below 255: the largest red here is 150 + 59 = 209.
        const int tint = static_cast<int>(next() % 60);
        cell.setColorAt(0.0, QColor(150 + tint, 90 + tint / 2, 140 + tint, 230));
        cell.setColorAt(0.7, QColor(190, 140 + tint, 170, 140));
        cell.setColorAt(1.0, QColor(210, 196, 170, 0));
        painter.setBrush(cell);
        painter.drawEllipse(at, radius, radius);
    }
    painter.end();
    return field.convertToFormat(QImage::Format_BGR888);
}

// An empty `files` means that writing failed; the caller compares its size with kPictures.
struct Fixture {
    QStringList files;
    qint64 bytes = 0;
};

Fixture writeFixture()
{
    Fixture fixture;
    for (int n = 0; n < kPictures; ++n) {
        const QString path = LibraryFolders[1] + QString("/Jpg_2026010112000%1.jpg").arg(n);
        const QByteArray jpeg = ui::jpeg::encode(microscopeField(n), kQuality, path);
        QFile file(path);
        // A short write counts as a failure too. The file closes at the end of each pass, so its
        // data is flushed before anything reads it back.
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            return {};
        fixture.files << path;
        fixture.bytes += jpeg.size();
    }
    return fixture;
}

// Reads and decodes each file at full size into one BGR buffer, as plainly as libjpeg-turbo allows.
double baselineMs(const QStringList& files, tjhandle decompressor, std::vector<unsigned char>& pixels)
{
    // The time covers opening, reading and decoding. `pixels` belongs to the caller and keeps its
    // capacity, so after the first picture (2592 * 1944 * 3 = 15,116,544 bytes) later ones need no
    // new allocation.
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
        if (tjDecompressHeader3(decompressor, data, static_cast<unsigned long>(bytes.size()), &width, &height,
                                &subsampling, &colourspace) != 0)
            return -1;
        pixels.resize(static_cast<size_t>(width) * height * 3);
        // The pitch of 0 means rows packed without padding, width * 3 bytes each, which is the
        // size given to `pixels`.
        if (tjDecompress2(decompressor, data, static_cast<unsigned long>(bytes.size()), pixels.data(), width, 0,
                          height, TJPF_BGR, 0) != 0)
            return -1;
    }
    return elapsedMs(timer);
}

// Every thumbnail of the page holds its picture, not the crossed cell.
bool pageShows(const QStringList& files)
{
    for (int k = 0; k < kPictures; ++k) {
        TTntImage* image = MainForm->Jpg_Image[k];
        // Slot k must hold file k, so a page in another order fails as well.
        if (image->Hint() != files[k] || !image->Picture()->HasBitmap())
            return false;
        const QImage picture = image->Picture()->Bitmap()->image();
        // The centre of a 128 x 96 thumbnail. The drawn field has a red of at least 150 there,
        // with or without a cell over it, so 120 leaves room for scaling and JPEG losses.
        const QColor middle = picture.pixelColor(64, 48);
        if (picture.size() != QSize(128, 96) || middle.red() < 120)
            return false;
    }
    return true;
}

void LibraryPage(benchmark::State& state)
{
    for (auto _ : state) {
        // The cast is unchecked: it relies on main having built the application as a
        // ui::Application.
        startup::CreateWindows(*static_cast<ui::Application*>(QCoreApplication::instance()));
        const Fixture fixture = writeFixture();
        if (fixture.files.size() != kPictures) {
            state.SkipWithError("the pictures could not be written");
            continue;
        }
        tjhandle decompressor = tjInitDecompress();
        std::vector<unsigned char> pixels;
        std::vector<double> programMs;
        std::vector<double> plainMs;
        bool ok = true;
        for (int i = 0; i < kRepetitions && ok; ++i) {
            QElapsedTimer timer;
            timer.start();
            MainForm->FileList(1);
            // Taken before pageShows, so the check is not part of the measured time.
            programMs.push_back(elapsedMs(timer));
            ok = pageShows(fixture.files);
            const double plain = baselineMs(fixture.files, decompressor, pixels);
            // Keeps an earlier page failure; either failure ends the loop after this round.
            ok = ok && plain > 0;
            plainMs.push_back(plain);
        }
        // Released before the result is examined, so the failure path frees it too.
        tjDestroy(decompressor);
        if (!ok) {
            state.SkipWithError("the page or the baseline failed");
            continue;
        }
        // Needs no lower bound on the divisor: each plain time has passed the `> 0` test.
        const double ratio = median(programMs) / median(plainMs);
        state.counters["ratio"] = ratio;
        bench::reportFigure(QString("library_page_5x5mp: %1x (target <= 0.5x) FileList(1) %2 ms, libjpeg-turbo "
                                    "reading and decoding the five at full size %3 ms; five %4 x %5 q%6 JPEGs, "
                                    "%7 KiB in all; medians of %8")
                                .arg(ratio, 0, 'f', 2)
                                .arg(median(programMs), 0, 'f', 1)
                                .arg(median(plainMs), 0, 'f', 1)
                                .arg(kCapture.width())
                                .arg(kCapture.height())
                                .arg(kQuality)
                                .arg(fixture.bytes / 1024)
                                .arg(kRepetitions));
    }
}
// One iteration, because the function repeats the measurement itself and creates the windows at
// its start.
BENCHMARK(LibraryPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared before the application, so it is destroyed after it.
    const testenv::TemporaryUser user;
    testenv::installProgramFiles();
    testenv::writeReturningUserSettings(QStringLiteral("English"));
    ui::Application app(argc, argv);
    // This and the splash duration are set before the run, because the benchmark creates the
    // windows inside runAndPrintFigures.
    ui::setProgramFolder(testenv::programFolder());
    ui::setSplashDurationForTesting(0);
    return bench::runAndPrintFigures(argc, argv);
}
