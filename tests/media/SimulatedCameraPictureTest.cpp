/*
 * Renders simulated camera frames into memory and checks their pixels against the layout functions
 * testCardQuadrant and micrometerLayout. The card test goes through FrameGenerator, while the
 * field tests drive MicroscopeField directly and read the result back through a BgrView. One
 * helper copies a pixel for comparison, the other reduces a row to its dark runs, so that tick
 * positions can be compared as plain integers. The tests share no state, but within a field test
 * one MicroscopeField renders several frame numbers in turn.
 */
#include "platform/media/simcam/CameraControls.h"
#include "platform/media/simcam/FrameGenerator.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/media/simcam/TestCard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace media::sim;

namespace {

std::string sizeName(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

Bgr pixelAt(const BgrView& frame, int x, int y)
{
    const std::uint8_t* p = frame.pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Left edges of the dark runs along one row.
std::vector<int> darkRunStarts(const BgrView& frame, int y, std::vector<int>* widths = nullptr)
{
    // A pixel counts as dark when its green byte is below 100. Widths are appended without
    // clearing the vector, and only once a light pixel ends the run, so a run touching the right
    // edge yields a start but no width.
    std::vector<int> starts;
    bool inRun = false;
    for (int x = 0; x < frame.width; ++x) {
        const bool dark = frame.pixel(x, y)[1] < 100;
        if (dark && !inRun)
            starts.push_back(x);
        if (!dark && inRun && widths)
            widths->push_back(x - starts.back());
        inRun = dark;
    }
    return starts;
}

} // namespace

TEST(SimulatedCameraCard, EveryPixelIsItsQuadrantsColourWithDefaultControls)
{
    struct Case {
        QSize format;
        int extraStride;  // a downstream pool may pad rows further
    };
    // A width of 18 makes 54 bytes of pixels, not a multiple of four, and 18x14 splits into
    // quadrants of 9 by 7. The last case adds 8 bytes to every row, which catches a renderer that
    // works out the stride from the width instead of taking it from the view.
    const Case cases[] = {{{640, 480}, 0}, {{1600, 1200}, 0}, {{18, 14}, 0}, {{18, 14}, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(sizeName(c.format) + " extra stride " + std::to_string(c.extraStride));
        FrameGenerator generator(CameraDescription::Pattern::Card, c.format, std::make_shared<CameraControls>());
        const int stride = bgrStride(c.format.width()) + c.extraStride;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * c.format.height(), 0xEE);
        const BgrView frame{pixels.data(), c.format.width(), c.format.height(), stride};
        // The card must not change with the frame number. The buffer is not refilled in between,
        // so the 0xEE fill can expose unwritten pixels in the first frame alone.
        for (std::uint64_t n : {0u, 1u, 250u}) {
            generator.render(n, frame);
            // Mismatches are counted first, because a bad 1600x1200 frame could otherwise report
            // 1,920,000 failures.
            int wrong = 0;
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x)
                    wrong += !(pixelAt(frame, x, y) == testCardColour(testCardQuadrant(c.format, x, y)));
            ASSERT_EQ(wrong, 0) << "frame " << n;
        }
        // The split is at half the width and height, not one pixel off.
        EXPECT_EQ(pixelAt(frame, c.format.width() / 2 - 1, 0), testCardColour(Quadrant::TopLeft));
        // For 18x14 the vertical split lies between columns 8 and 9, the horizontal one between
        // rows 6 and 7.
        EXPECT_EQ(pixelAt(frame, c.format.width() / 2, 0), testCardColour(Quadrant::TopRight));
        EXPECT_EQ(pixelAt(frame, 0, c.format.height() / 2 - 1), testCardColour(Quadrant::TopLeft));
        EXPECT_EQ(pixelAt(frame, 0, c.format.height() / 2), testCardColour(Quadrant::BottomLeft));
    }
}

TEST(SimulatedCameraField, MicrometerTicksSitAtTheStatedPitch)
{
    // The documented calibration of the standard formats; the measurement tests rely on it.
    EXPECT_EQ(micrometerDivisionPixels({640, 480}), 5.0);
    EXPECT_EQ(micrometerDivisionPixels({1280, 1024}), 10.0);
    EXPECT_EQ(micrometerDivisionPixels({1600, 1200}), 12.0);

    for (const QSize format : {QSize(640, 480), QSize(1280, 1024), QSize(1600, 1200), QSize(800, 600)}) {
        SCOPED_TRACE(sizeName(format));
        const MicrometerLayout scale = micrometerLayout(format);
        // The cast drops any fraction, so the positions expected below suit formats whose pitch is
        // a whole number of pixels.
        const int pitch = static_cast<int>(micrometerDivisionPixels(format));
        MicroscopeField field(format);
        BgrImage image(format);
        for (std::uint64_t n : {0u, 77u, 301u}) {
            field.render(n, image.view());
            // Just above the baseline every tick shows; above the short ticks only every 5th,
            // above the middle ones only every 10th.
            struct Row {
                int y;
                int every;
            };
            for (const Row row : {Row{scale.baselineY - 1, 1}, Row{scale.baselineY - scale.shortTick - 1, 5},
                                  Row{scale.baselineY - scale.midTick - 1, 10}}) {
                std::vector<int> widths;
                const std::vector<int> starts = darkRunStarts(image.view(), row.y, &widths);
                // Steps of 1, 5 and 10 give 101, 21 and 11 ticks, the 0 tick included.
                ASSERT_EQ(starts.size(), std::size_t(100 / row.every + 1)) << "row " << row.y << " frame " << n;
                for (std::size_t i = 0; i < starts.size(); ++i) {
                    // At 1600x1200, i = 3 in the row of every 5th tick gives 3 * 5 * 12 = 180
                    // pixels right of originX.
                    EXPECT_EQ(starts[i], scale.originX + int(i) * row.every * pitch);
                    EXPECT_EQ(widths[i], scale.lineWidth);
                }
            }
            // Above the long ticks the scale ends.
            EXPECT_TRUE(darkRunStarts(image.view(), scale.baselineY - scale.longTick - 1).empty());
            // The baseline runs from the 0 tick to the end of the 100 tick.
            std::vector<int> widths;
            // At 640x480 the 100 tick starts 500 pixels after the 0 tick, so the single run is 500
            // pixels plus one line width.
            EXPECT_EQ(darkRunStarts(image.view(), scale.baselineY, &widths), std::vector<int>{scale.originX});
            EXPECT_EQ(widths, std::vector<int>{100 * pitch + scale.lineWidth});
        }
    }
}

TEST(SimulatedCameraField, SpecimensDriftWhileTheMicrometerStaysStill)
{
    const QSize format(640, 480);
    const MicrometerLayout scale = micrometerLayout(format);
    MicroscopeField field(format);
    BgrImage first(format), later(format);
    field.render(0, first.view());
    // bandBottom is exclusive: the last row held to be still is baselineY + lineWidth.
    const int bandTop = scale.baselineY - scale.longTick - 1, bandBottom = scale.baselineY + scale.lineWidth + 1;
    int changedOutsideBand = 0;
    for (std::uint64_t n : {15u, 90u, 400u}) {
        field.render(n, later.view());
        for (int y = 0; y < format.height(); ++y) {
            // Compares the 1920 pixel bytes of a row and leaves out any padding behind them.
            const bool rowSame =
                std::equal(first.view().row(y), first.view().row(y) + format.width() * 3, later.view().row(y));
            if (y >= bandTop && y < bandBottom)
                ASSERT_TRUE(rowSame) << "micrometer row " << y << " moved in frame " << n;
            else
                changedOutsideBand += !rowSame;
        }
    }
    // The count spans all three later frames, so one changed row in one of them is enough.
    EXPECT_GT(changedOutsideBand, 0);
}
