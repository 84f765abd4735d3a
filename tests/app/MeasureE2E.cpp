// Measuring on the simulated camera's stage micrometer with the program's own windows: the
// active scale is the first record of the shipped scale file, the view is the main window's
// 400 x 300 one, and a line dragged between two division lines of the frozen frame reads
// their distance.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/ScaleFileCodec.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "support/MainWindowWithCameras.h"
#include "support/MicrometerPictures.h"
#include "support/ScaleLines.h"
#include "support/SimulatedCameras.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
    // Freezes the connected main view and drags a line from micrometer division `first` over
    // `divisions` more, between the division lines of the frozen frame; call through
    // ASSERT_NO_FATAL_FAILURE.
    void measureDivisions(int first, int divisions, QPoint& start, QPoint& end);
};

void Measuring::measureDivisions(int first, int divisions, QPoint& start, QPoint& end)
{
    TVideoCameraDS* view = MainVideoCamera;
    ASSERT_EQ(QSize(view->width(), view->height()), QSize(400, 300));
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));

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
    const int from = ticks[first], to = ticks[first + divisions];

    // 3. Drag from one to the other on the view, in its own pixels.
    const double toPanel = double(view->width()) / still.Width();
    const int y = int((layout.baselineY - 2 * layout.divisionPixels) * toPanel);
    start = QPoint(int(from * toPanel), y);
    end = QPoint(int(to * toPanel), y);
    QWidget* top = view->DrawingLayer;
    ASSERT_EQ(top->parentWidget(), view->VideoWindow);
    QTest::mousePress(top, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(top, start + (end - start) * step / 4);
    QTest::mouseRelease(top, Qt::LeftButton, {}, end);
}

TEST_F(Measuring, LineBetweenMicrometerDivisionsReadsTheirDistance)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
    const int divisions = 32;
    QPoint start, end;
    ASSERT_NO_FATAL_FAILURE(measureDivisions(16, divisions, start, end));

    // 4. The label reads the divisions' distance, within one panel pixel.
    TVideoCameraDS* view = MainVideoCamera;
    const double millimetresPerPanelPixel = double(ActiveRulerScale.FieldOfViewWidth) / view->width();
    EXPECT_NEAR(MeasureInfoSettings.LineLength, divisions * 0.01, millimetresPerPanelPixel);
    EXPECT_EQ(DrawState.WorkingItem.p1.x, start.x());
    EXPECT_EQ(DrawState.WorkingItem.p2.x, end.x());

    QTest::qWait(300);
    saveScreenshotIfAsked("KVALA_MEASURE_SCREENSHOT", *MainForm);
}

// A scale file the program cannot read at all (random bytes where the working file should be)
// is set aside at start and the shipped scales take its place, so measuring goes on right.
TEST_F(Measuring, AWorkingScaleFileOfRandomBytesGivesWayToTheShippedScales)
{
    const QString dataFolder = testenv::home() + "/Quorba/Kvala/DATA/";
    const QString working = dataFolder + "ScaleData_Temp.txt";
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    QFile::remove(working + ".bad");
    const QByteArray damaged = randomScaleFileBytes();
    {
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    std::vector<ui::MessageBoxQuestion> told;
    ui::DialogAnswers seam;
    seam.messageBox = [&](const ui::MessageBoxQuestion& question) {
        told.push_back(question);
        return int(mrOk);
    };
    ui::ScopedDialogAnswers answers(seam);

    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    ASSERT_EQ(DataRootDir + "DATA/ScaleData_Temp.txt", working);
    ASSERT_TRUE(waitFor([&] { return !told.empty(); }));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(MessgeBoxData.ScaleFileReplaced_MsgBox.isEmpty());
    EXPECT_EQ(told[0].text, MessgeBoxData.ScaleFileReplaced_MsgBox + " ScaleData_Temp.txt.bad");
    EXPECT_EQ(scales::readScaleFile(working),
              scales::readScaleFile(testenv::programFolder() + "/Sys/DefScaleData.ini"));
    QFile kept(working + ".bad");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    kept.remove();

    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
    QPoint start, end;
    ASSERT_NO_FATAL_FAILURE(measureDivisions(40, 10, start, end));
    const double millimetresPerPanelPixel = double(ActiveRulerScale.FieldOfViewWidth) / MainVideoCamera->width();
    EXPECT_NEAR(MeasureInfoSettings.LineLength, 0.100, millimetresPerPanelPixel);
}

} // namespace
