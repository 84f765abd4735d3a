// The calibration window without a camera: the scale a line of some pixels over a real
// length gives, the ruler box's rule, what each activation resets and keeps.

#include "app/CalibrateDlg.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"

#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntRadioGroup.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

class CalibrateWindowTest : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
        ASSERT_NE(CalibrateWindow, nullptr);
        window = CalibrateWindow;
    }
    void TearDown() override
    {
        ActiveRulerScale.CalibrationMode = 0;
        ProgramWindows::TearDown();
        SetDefaultDrawingState();
        ActiveRulerScale = {};
        VideoWidth = VideoHeight = 0;
    }

    void activate()
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activation);
    }
    // The real length typed in hundredths of a millimetre, and a line drawn of some pixels.
    void typeRealLength(int hundredths) { window->CSpinEdit_RealLength->SetValue(hundredths); }
    void drawLine(float pixels)
    {
        DrawState.WorkingItem.MeasuredLength = pixels;
        window->CalibrationLengthChanged(pixels);
    }

    TCalibrateWindow* window = nullptr;
};

TEST_F(CalibrateWindowTest, ALineOverARealLengthGivesTheFieldOfView)
{
    activate();
    struct Case {
        int field;
        float line;
        int horizontal, vertical;
        const char* distance;
    };
    // The single-precision ratio of 1.00 mm over 200 px lies just below 0.005: 319, not 320.
    const Case cases[] = {
        {100, 64, 1000, 750, "64.00"},
        {100, 320, 200, 150, "320.00"},
        {100, 200, 319, 239, "200.00"},
        {1000, 64, 10000, 7500, "64.00"},
        // 10000 reached the fields' limit: shorter lines now count as 64 pixels.
        {1000, 32, 10000, 7500, "64.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " / " << c.line);
        typeRealLength(c.field);
        drawLine(c.line);
        EXPECT_EQ(ActiveRulerScale.HorizontalValue, c.horizontal);
        EXPECT_EQ(ActiveRulerScale.VerticalValue, c.vertical);
        EXPECT_EQ(window->ST_Distance->Caption(), c.distance);
    }
    EXPECT_EQ(window->MinimumLineLength, 64);
    EXPECT_EQ(DrawState.WorkingItem.MeasuredLength, 64.0f);
    EXPECT_EQ(window->ST_Length->Caption(), "10.00 mm");

    // A new real length clears the bound.
    typeRealLength(100);
    EXPECT_EQ(window->MinimumLineLength, 0);
    drawLine(32);
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 2000);
    EXPECT_EQ(window->ST_Distance->Caption(), "32.00");
}

TEST_F(CalibrateWindowTest, ALineOfNoLengthKeepsTheScaleButShowsTheDistance)
{
    ActiveRulerScale.HorizontalPos = 1;
    ActiveRulerScale.VerticalPos = 0;
    activate();
    drawLine(64);
    const RulerScaleControl before = ActiveRulerScale;
    ASSERT_TRUE(window->CB_DisplayRuler->isEnabled());

    drawLine(0);
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, before.HorizontalValue);
    EXPECT_EQ(ActiveRulerScale.VerticalValue, before.VerticalValue);
    EXPECT_EQ(ActiveRulerScale.FieldOfViewWidth, before.FieldOfViewWidth);
    EXPECT_EQ(ActiveRulerScale.FieldOfViewHeight, before.FieldOfViewHeight);
    EXPECT_EQ(window->ST_Distance->Caption(), "0.00");
    EXPECT_TRUE(window->CB_DisplayRuler->isEnabled());

    // The rule still runs: a ruler taken away meanwhile disables the box.
    ActiveRulerScale.HorizontalPos = 0;
    drawLine(0);
    EXPECT_FALSE(window->CB_DisplayRuler->isEnabled());
}

TEST_F(CalibrateWindowTest, DisplayRulerNeedsARulerAndAScaleThatSpansSomething)
{
    struct Case {
        int horizontalPos, verticalPos, field;
        bool enabled;
    };
    const Case cases[] = {
        {0, 2, 100, true},   // the vertical ruler alone
        {3, 0, 100, true},
        {0, 0, 100, false},  // no ruler
        {0, 2, 0, false},    // a real length of 0 spans 0 x 0 mm
    };
    activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontalPos << ", " << c.verticalPos << ", " << c.field);
        ActiveRulerScale.HorizontalPos = c.horizontalPos;
        ActiveRulerScale.VerticalPos = c.verticalPos;
        typeRealLength(c.field);
        drawLine(64);
        EXPECT_EQ(window->CB_DisplayRuler->isEnabled(), c.enabled);
    }
}

// The box shows the rulers when ticked and hides them when cleared, in both copies of the
// drawing state: the rulers read the saved copy, and a finished line copies the live one over it.
TEST_F(CalibrateWindowTest, TheRulerBoxShowsTheRulersWhileTicked)
{
    ActiveRulerScale.HorizontalPos = 1;
    ActiveRulerScale.VerticalPos = 1;
    ActiveRulerScale.FieldOfViewWidth = 6.4f;
    ActiveRulerScale.FieldOfViewHeight = 4.8f;
    ActiveRulerScale.RulerColor = clRed;
    VideoWidth = 640;  // what the camera's connection gives the layers
    VideoHeight = 480;
    activate();
    ASSERT_TRUE(window->CB_DisplayRuler->isEnabled());
    ASSERT_FALSE(window->CB_DisplayRuler->Checked());
    const auto rulersShown = [] {
        const QImage layer = CalibrateVideoCamera->RulerLayer->Picture()->Bitmap()->image();
        EXPECT_FALSE(layer.isNull());
        return !layer.isNull() && (layer.pixel(5, 0) & 0xFFFFFF) == 0xFF0000;  // the top ruler's base line
    };
    EXPECT_FALSE(rulersShown()) << "not ticked at first";
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        window->CB_DisplayRuler->click();
        ASSERT_EQ(window->CB_DisplayRuler->Checked(), ticked);
        EXPECT_EQ(DrawState.WorkingItem.RulerHidden, !ticked);
        EXPECT_EQ(DrawStateTemp.WorkingItem.RulerHidden, !ticked);
        EXPECT_EQ(rulersShown(), ticked);
    }
}

TEST_F(CalibrateWindowTest, EachActivationResetsTheAxisAndKeepsTheDrawnLength)
{
    ActiveRulerScale.ScaleName = "Stage 10x";
    OverlapMode = true;
    DrawState.DrawingDisabled = 1;
    activate();
    EXPECT_EQ(ActiveRulerScale.CalibrationMode, 1);
    EXPECT_FALSE(OverlapMode);
    EXPECT_EQ(DrawState.DrawingDisabled, 0);
    EXPECT_EQ(DrawState.WorkingItem.DrawType, dtLine);
    EXPECT_EQ(DrawState.WorkingItem.RealLength, 1.0f);
    EXPECT_EQ(DrawState.WorkingItem.MeasuredLength, 0.0f);
    // Nothing connected: the cover stays, and no camera means no message.
    EXPECT_FALSE(window->CoverPanel->isHidden());

    drawLine(120);
    window->RG_FixedAxis->SetItemIndex(2);
    window->RG_FixedAxisClick();
    ASSERT_EQ(CalibrateFixedAxis, 2);

    activate();
    EXPECT_EQ(DrawState.WorkingItem.MeasuredLength, 120.0f);
    EXPECT_EQ(CalibrateFixedAxis, 0);
    EXPECT_EQ(window->RG_FixedAxis->ItemIndex(), 0);
    EXPECT_EQ(window->Caption(), CalibrateDialogData.CalibrationTittle_Dlg_CW + " [Stage 10x]");
    EXPECT_FALSE(CalibrateDialogData.CalibrationTittle_Dlg_CW.isEmpty());

    // Closing ends calibration mode; the bound and the real length stay for the next opening.
    typeRealLength(1000);
    drawLine(64);
    window->Close();
    EXPECT_EQ(ActiveRulerScale.CalibrationMode, 0);
    EXPECT_EQ(DrawState.WorkingItem.MeasuredLength, 0.0f);
    EXPECT_EQ(window->MinimumLineLength, 64);
    activate();
    EXPECT_EQ(DrawState.WorkingItem.RealLength, 10.0f);
}

TEST_F(CalibrateWindowTest, RealLengthIsHeldToTheFieldsRange)
{
    typeRealLength(12345);
    EXPECT_EQ(window->CSpinEdit_RealLength->Value(), 9999);
    EXPECT_EQ(window->ST_Length->Caption(), "99.99 mm");
    typeRealLength(-5);
    EXPECT_EQ(window->CSpinEdit_RealLength->Value(), 0);
    EXPECT_EQ(DrawState.WorkingItem.RealLength, 0.0f);
}

TEST_F(CalibrateWindowTest, QuitCalibrateWithoutACalibrationChangesNothing)
{
    MainForm->IsConnected = true;  // the main view's state, which a closing calibration clears
    DrawState.WorkingItem.MeasuredLength = 42;
    MainForm->QuitCalibrate();
    EXPECT_TRUE(MainForm->IsConnected);
    EXPECT_EQ(DrawState.WorkingItem.MeasuredLength, 42.0f);
    EXPECT_TRUE(window->isHidden());
    MainForm->IsConnected = false;
}

} // namespace
