// Measuring on the simulated camera's stage micrometer with the program's own windows: the
// active scale is the first record of the shipped scale file, the view is the main window's
// 400 x 300 one, and a line dragged between two division lines of the frozen frame reads
// their distance.

#include "app/MainForm.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "support/MainWindowWithCameras.h"
#include "support/MicrometerPictures.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace {

using graphtest::waitFor;

class Measuring : public MainWindowWithCameras<> {
protected:
    void TearDown() override
    {
        MainWindowWithCameras<>::TearDown();
        SetDefaultDrawingState();
    }
};

TEST_F(Measuring, LineBetweenMicrometerDivisionsReadsTheirDistance)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    TVideoCameraDS* view = MainVideoCamera;
    ASSERT_EQ(QSize(view->width(), view->height()), QSize(400, 300));
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");

    // Measuring lines, as the ruler tool bar sets it up.
    view->EntryMeasurementMode();
    DrawState.DrawingDisabled = 0;
    DrawState.WorkingItem.DrawType = dtLine;
    DrawStateTemp = DrawState;
    view->SetCursor(-3);

    // 1. Freeze on the frame on screen.
    ASSERT_TRUE(view->FilterGraph_Pause(false, QString()));
    const TBitmap& still = *view->StillLayer->Picture()->Bitmap();
    ASSERT_EQ(QSize(still.Width(), still.Height()), QSize(640, 480));

    // 2. Division lines along a row just above the micrometer's baseline, where every tick is.
    const media::sim::MicrometerLayout layout = media::sim::micrometerLayout({640, 480});
    const std::vector<int> ticks = darkRunStarts(still, layout.baselineY - 1);
    ASSERT_EQ(ticks.size(), 101u);
    const int first = 16, divisions = 32;
    const int from = ticks[first], to = ticks[first + divisions];

    // 3. Drag from one to the other on the view, in its own pixels.
    const double toPanel = double(view->width()) / still.Width();
    const int y = int((layout.baselineY - 2 * layout.divisionPixels) * toPanel);
    const QPoint start(int(from * toPanel), y), end(int(to * toPanel), y);
    QWidget* top = view->DrawingLayer;
    ASSERT_EQ(top->parentWidget(), view->VideoWindow);
    QTest::mousePress(top, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(top, start + (end - start) * step / 4);
    QTest::mouseRelease(top, Qt::LeftButton, {}, end);

    // 4. The label reads the divisions' distance, within one panel pixel.
    const double millimetresPerPanelPixel = double(ActiveRulerScale.FieldOfViewWidth) / view->width();
    EXPECT_NEAR(MeasureInfoSettings.LineLength, divisions * 0.01, millimetresPerPanelPixel);
    EXPECT_EQ(DrawState.WorkingItem.p1.x, start.x());
    EXPECT_EQ(DrawState.WorkingItem.p2.x, end.x());

    QTest::qWait(300);
    saveScreenshotIfAsked("KVALA_MEASURE_SCREENSHOT", *MainForm);
}

} // namespace
