// Calibrating on the simulated camera's stage micrometer and measuring with the result, with
// the program's own windows: the ruler-scale dialog's calibration button hands the camera to
// the calibration window, a line between two division lines of the frozen frame gives the
// scale, the record is saved, the main view then measures divisions in millimetres, and the
// measured picture is saved under a name that carries the scale.

#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/RulerScaleDlg.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntToolButton.h"
#include "support/CalibrationWindows.h"
#include "support/MicrometerPictures.h"
#include "support/ModalSteps.h"
#include "support/SimulatedCameras.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

using graphtest::waitFor;

// The division lines of a frozen view's still, along a row just above the baseline.
std::vector<int> divisionLines(TVideoCameraDS& view, int& baselineY)
{
    const TBitmap& still = *view.StillLayer->Picture()->Bitmap();
    const media::sim::MicrometerLayout layout = media::sim::micrometerLayout({still.Width(), still.Height()});
    baselineY = layout.baselineY;
    return darkRunStarts(still, layout.baselineY - 1);
}

// A left-button drag over the view's top layer, in panel pixels.
void drag(TVideoCameraDS& view, QPoint start, QPoint end)
{
    QWidget* top = view.DrawingLayer;
    QTest::mousePress(top, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(top, start + (end - start) * step / 4);
    QTest::mouseRelease(top, Qt::LeftButton, {}, end);
}

using CalibrateThenMeasure = CalibrationWindows;

TEST_F(CalibrateThenMeasure, TenDivisionsCalibrateTheScaleThatMeasuresTheMicrometer)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    // The second shipped scale, made for another magnification: the calibration corrects it.
    SetRulerDlg->ScaleFile_CB->setCurrentIndex(1);
    SetRulerDlg->ScaleFile_CBChange();
    ASSERT_EQ(ActiveRulerScale.ScaleNumber, 2);

    // 1. The calibration button: the main view lets the camera go, the window connects its own.
    const int divisions = 10;
    struct Calibration {
        bool mainViewConnected = true;
        bool frozen = false;
        int lineLength = 0;
        QString distance;
        int horizontal = 0, vertical = 0;
    } seen;
    whenReady([] { return CalibrateWindow->isVisible() && CalibrateVideoCamera->Connected &&
                          CalibrateVideoCamera->VideoWindow->GetRenderedImage(nullptr); },
              [&] {
                  TVideoCameraDS& view = *CalibrateVideoCamera;
                  seen.mainViewConnected = MainVideoCamera->Connected;
                  // 2. A right press freezes the frame; two division lines `divisions` apart.
                  QTest::mousePress(view.DrawingLayer, Qt::RightButton, {}, QPoint(320, 240));
                  QTest::mouseRelease(view.DrawingLayer, Qt::RightButton, {}, QPoint(320, 240));
                  seen.frozen = CalibrateFrozen;
                  int baselineY = 0;
                  const std::vector<int> ticks = divisionLines(view, baselineY);
                  if (ticks.size() == 101u) {
                      // 3. The real length of those divisions in hundredths of a millimetre, and
                      // the line between them, in the view's own pixels (it is as wide as the video).
                      CalibrateWindow->CSpinEdit_RealLength->SetValue(divisions);
                      const int from = ticks[20], to = ticks[20 + divisions];
                      seen.lineLength = to - from;
                      const int y = baselineY - 40;
                      drag(view, QPoint(from, y), QPoint(to, y));
                      seen.distance = CalibrateWindow->ST_Distance->Caption();
                      seen.horizontal = ActiveRulerScale.HorizontalValue;
                      seen.vertical = ActiveRulerScale.VerticalValue;
                      QTest::qWait(200);
                      saveScreenshotIfAsked("KVALA_CALIBRATE_SCREENSHOT", *CalibrateWindow);
                  }
                  CalibrateWindow->Btn_QuitDlg->click();
              },
              [] { CalibrateWindow->QuitCalibrate(); });
    SetRulerDlg->SemiAutomaticBtnClick();

    EXPECT_FALSE(seen.mainViewConnected);
    EXPECT_TRUE(seen.frozen);
    ASSERT_GT(seen.lineLength, 0) << "no micrometer divisions found on the calibration view";
    EXPECT_EQ(seen.distance, QString::asprintf("%0.2f", double(seen.lineLength)));
    // Single precision, floored: millimetres per pixel times the view's 640 x 480.
    const float millimetresPerPixel = float(divisions * 0.01) / float(seen.lineLength);
    const int horizontal = int(std::floor(double(640.0f * millimetresPerPixel) * 100));
    const int vertical = int(std::floor(double(480.0f * millimetresPerPixel) * 100));
    EXPECT_EQ(seen.horizontal, horizontal);
    EXPECT_EQ(seen.vertical, vertical);

    // 4. Closed: the main view has the camera back; the dialog shows the lengths; save them.
    ASSERT_TRUE(MainForm->IsConnected);
    ASSERT_TRUE(MainVideoCamera->Connected);
    EXPECT_EQ(SetRulerDlg->hCSpinEdit->Value(), horizontal);
    ASSERT_TRUE(SetRulerDlg->SaveBtn->isEnabled());
    SetRulerDlg->SaveBtnClick();
    const scales::ScaleRecord saved = SetRulerDlg->Scales().record(SetRulerDlg->ScaleFile_CB->currentIndex());
    EXPECT_EQ(saved.horizontalValue, horizontal);
    EXPECT_EQ(saved.verticalValue, vertical);
    EXPECT_FLOAT_EQ(ActiveRulerScale.FieldOfViewWidth, float(horizontal * 0.01));

    // Measure `measured` divisions on the main view at its normal 400 x 300.
    TVideoCameraDS& view = *MainVideoCamera;
    ASSERT_EQ(QSize(view.width(), view.height()), QSize(400, 300));
    ASSERT_TRUE(waitFor([&] { return view.VideoWindow->GetRenderedImage(nullptr); }));
    view.EntryMeasurementMode();
    DrawState.DrawingDisabled = 0;
    DrawState.WorkingItem.DrawType = dtLine;
    DrawStateTemp = DrawState;
    ASSERT_TRUE(view.FilterGraph_Pause(false, QString()));
    int baselineY = 0;
    const std::vector<int> ticks = divisionLines(view, baselineY);
    ASSERT_EQ(ticks.size(), 101u);
    const int first = 30, measured = 40;
    const double toPanel = double(view.width()) / view.StillLayer->Picture()->Bitmap()->Width();
    const int y = int((baselineY - 40) * toPanel);
    drag(view, QPoint(int(ticks[first] * toPanel), y), QPoint(int(ticks[first + measured] * toPanel), y));
    EXPECT_NEAR(MeasureInfoSettings.LineLength, measured * 0.01, measured * 0.01 * 0.02);

    // 5. The ruler bar saves the measured picture, as BMP: the name carries the scale, the
    // label its colour.
    const TColor labelColor = 0x0000FF00;  // green, unlike the blue line and the rulers' red
    MeasureInfoSettings.TextColor = labelColor;
    QList<ui::FileDialogQuestion> questions;
    QString written;
    ui::ScopedDialogAnswers answers({{}, {}, [&](const ui::FileDialogQuestion& question) {
                                         questions << question;
                                         written = LibraryFolders[0] + "/" + question.fileName + ".bmp";
                                         return ui::FileDialogAnswer{true, written, 1};
                                     }});
    MainForm->DrawRulerTB_SaveImageClick();
    ASSERT_EQ(DrawState.WorkingItem.ImageSaved, 1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].save);
    const QRegularExpression name(QString("^v%1h%2_\\d{12}$").arg(vertical).arg(horizontal));
    EXPECT_TRUE(name.match(questions[0].fileName).hasMatch()) << questions[0].fileName.toStdString();
    QImage file(written);
    ASSERT_EQ(file.size(), QSize(640, 480)) << written.toStdString();
    int labelPixels = 0;
    for (int py = 0; py < file.height(); ++py)
        for (int px = 0; px < file.width(); ++px)
            labelPixels += file.pixel(px, py) == qRgb(0, 255, 0);
    EXPECT_GT(labelPixels, 20);

    view.FilterGraph_Play();
    view.ExitMeasurementMode();
}

// The README's calibration as a user goes through it: Measure, Shape > Line, Scale settings,
// another record, Calibrate, a line over ten divisions, Close, OK. The main view has the
// camera back, and the next line dragged on the live picture is drawn with the new scale.
TEST_F(CalibrateThenMeasure, AfterTheReadmesCalibrationTheNextLineOnTheLivePictureIsDrawn)
{
    // A new user's scales, whatever an earlier test of this process saved.
    const QString dataFolder = testenv::home() + "/Quorba/Kvala/DATA/";
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    QFile::remove(dataFolder + "ScaleData_Temp.txt");
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    ASSERT_TRUE(waitFor([] { return MainVideoCamera->VideoWindow->GetRenderedImage(nullptr); }));
    MainForm->UpdateActions();
    MainForm->ChangeModeTB_Draw->click();
    MainForm->ST_Line->action()->trigger();
    ASSERT_EQ(DrawState.DrawingDisabled, 0);
    ASSERT_EQ(MainVideoCamera->VideoWindow->cursor().shape(), Qt::CrossCursor);

    const int divisions = 10;
    const int lineLength = int(divisions * media::sim::micrometerDivisionPixels({640, 480}));
    struct Seen {
        QString distance;
        bool saveOffered = false;
        int result = 0;
    } seen;
    whenReady([] { return SetRulerDlg->isVisible(); },
              [&] {
                  SetRulerDlg->ScaleFile_CB->setCurrentIndex(1);
                  SetRulerDlg->ScaleFile_CBChange();
                  whenReady([] { return CalibrateWindow->isVisible() && CalibrateVideoCamera->Connected &&
                                        CalibrateVideoCamera->VideoWindow->GetRenderedImage(nullptr); },
                            [&] {
                                CalibrateWindow->CSpinEdit_RealLength->SetValue(divisions);
                                drag(*CalibrateVideoCamera, QPoint(200, 300), QPoint(200 + lineLength, 300));
                                seen.distance = CalibrateWindow->ST_Distance->Caption();
                                CalibrateWindow->Btn_QuitDlg->click();
                            },
                            [] { CalibrateWindow->QuitCalibrate(); });
                  SetRulerDlg->SemiAutomaticBtn->click();
                  seen.saveOffered = SetRulerDlg->SaveBtn->isEnabled();
                  SetRulerDlg->OKBtn->click();
              },
              [] { SetRulerDlg->CancelBtn->click(); });
    MainForm->DrawRulerTB_SetScale->click();
    EXPECT_EQ(seen.distance, QString::asprintf("%0.2f", double(lineLength)));
    EXPECT_TRUE(seen.saveOffered);
    EXPECT_FALSE(SetRulerDlg->isVisible());
    const scales::ScaleRecord saved = SetRulerDlg->Scales().record(1);
    EXPECT_EQ(saved.horizontalValue, ActiveRulerScale.HorizontalValue);
    EXPECT_NEAR(saved.horizontalValue, 128, 1);

    // The shape chosen before is drawn on the next drag over the live picture.
    ASSERT_TRUE(MainForm->IsConnected);
    TVideoCameraDS& view = *MainVideoCamera;
    ASSERT_TRUE(waitFor([&] { return view.VideoWindow->GetRenderedImage(nullptr); }));
    EXPECT_EQ(DrawState.DrawingDisabled, 0);
    EXPECT_EQ(DrawState.WorkingItem.DrawType, dtLine);
    EXPECT_EQ(view.VideoWindow->cursor().shape(), Qt::CrossCursor);
    MeasureInfoSettings.LineLength = 0;
    // 100 panel pixels of the 400 x 300 view are 160 of the video: 32 divisions.
    drag(view, QPoint(100, 150), QPoint(200, 150));
    EXPECT_NEAR(MeasureInfoSettings.LineLength, 0.32, 0.32 * 0.02);
}

} // namespace
