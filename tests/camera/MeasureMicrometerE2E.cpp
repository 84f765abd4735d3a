/*
 * Measures a known distance end to end: a simulated camera shows a stage micrometer, the picture
 * is frozen, and a line is dragged with mouse events between two of its ticks. The tick positions
 * are found in the frozen bitmap itself, then converted to panel pixels for the mouse. The length
 * the view reports must match the number of divisions, which ties together the video size, the
 * panel size and the ruler scale.
 */
#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <vector>

using graphtest::waitFor;

namespace {

// A line dragged on the frozen stage micrometer, in the view's normal 400 x 300, with the
// default low-magnification scale: the field of view the simulated camera shows at 640 x 480.
class MeasureMicrometer : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        // The defaults come first, as they would overwrite the drawing settings made below.
        SetDefaultDrawingState();
        DrawState.DrawingDisabled = 0;
        DrawState.WorkingItem.DrawType = dtLine;
        ActiveRulerScale = {};
        ActiveRulerScale.HorizontalValue = 128;
        ActiveRulerScale.VerticalValue = 96;
        // Across a panel 400 pixels wide this makes 1.28 / 400 = 0.0032 mm per pixel.
        ActiveRulerScale.FieldOfViewWidth = 1.28f;
        ActiveRulerScale.FieldOfViewHeight = 0.96f;
        ActiveRulerScale.HorizontalPos = 3;
        ActiveRulerScale.VerticalPos = 1;
        ActiveRulerScale.RulerColor = 0x0000FF;
    }
    void TearDown() override
    {
        ActiveRulerScale = {};
        SetDefaultDrawingState();
        ViewInWindow::TearDown();
    }
};

// Left edges of the dark tick lines along a row of the still.
std::vector<int> tickEdges(const TBitmap& still, int row)
{
    std::vector<int> edges;
    const std::uint8_t* pixels = still.ScanLine(row);
    const auto dark = [&](int x) { return pixels[3 * x] < 100 && pixels[3 * x + 1] < 100 && pixels[3 * x + 2] < 100; };
    // A tick several pixels wide counts once, at the pixel where light turns to dark. The scan
    // starts at 1 because it looks at the left neighbour.
    for (int x = 1; x < still.Width(); ++x)
        if (dark(x) && !dark(x - 1))
            edges.push_back(x);
    return edges;
}

TEST_F(MeasureMicrometer, LineBetweenTwoDivisionsReadsTheirDistance)
{
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=field\n"));
    parent.show();
    ASSERT_TRUE(view->SearchDevice());
    ASSERT_TRUE(view->DeviceConnect());
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));

    ASSERT_TRUE(view->FilterGraph_Pause(false, QString()));
    const TBitmap* still = view->StillLayer->Picture()->Bitmap();
    ASSERT_EQ(still->Width(), 640);
    ASSERT_EQ(VideoWidth, 640);

    const media::sim::MicrometerLayout layout = media::sim::micrometerLayout(QSize(640, 480));
    // One row above the baseline, where the ticks are still separated by light gaps.
    const std::vector<int> ticks = tickEdges(*still, layout.baselineY - 1);
    // 100 divisions are bounded by 101 ticks.
    ASSERT_EQ(ticks.size(), 101u);
    const int divisions = 80;
    const int from = ticks[10];
    const int to = ticks[10 + divisions];
    ASSERT_EQ(to - from, divisions * layout.divisionPixels);

    // The panel is narrower than the video: the drawing is in panel pixels.
    const double toPanel = 400.0 / 640.0;
    // The height is worked out in video pixels, 20 above the baseline, and only then scaled to the
    // panel.
    const int y = int((layout.baselineY - 20) * toPanel);
    QWidget* top = view->DrawingLayer;
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, QPoint(int(from * toPanel), y));
    QTest::mouseMove(top, QPoint(int((from + to) / 2 * toPanel), y));
    QTest::mouseMove(top, QPoint(int(to * toPanel), y));
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, QPoint(int(to * toPanel), y));

    const double millimetresPerPanelPixel = 1.28 / 400;
    // 80 divisions of 0.01 mm are 0.8 mm. Mouse positions are cut to whole pixels, so the reading
    // may be off by one panel pixel.
    EXPECT_NEAR(MeasureInfoSettings.LineLength, divisions * 0.01, millimetresPerPanelPixel);
    EXPECT_NEAR(DrawStateTemp.WorkingItem.p2.x - DrawStateTemp.WorkingItem.p1.x, (to - from) * toPanel, 1.0);

    // The screenshot is written only when the variable is set, and no check depends on it.
    if (const char* folder = std::getenv("KVALA_SCREENSHOT_DIR"))
        parent.grab().save(QDir(folder).absoluteFilePath("measure-micrometer.png"));
    view->DeviceDisConnect();
}

} // namespace
