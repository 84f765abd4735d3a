#pragma once

// The program's windows over simulated cameras, with the calibration window closed and the
// shared drawing state and scale reset after each test.

#include "MainWindowWithCameras.h"

#include "app/CalibrateDlg.h"
#include "camera/DrawState.h"
#include "camera/RulerScale.h"

class CalibrationWindows : public MainWindowWithCameras<> {
protected:
    void TearDown() override
    {
        if (CalibrateWindow && CalibrateWindow->isVisible())
            CalibrateWindow->Close();
        MainWindowWithCameras<>::TearDown();
        SetDefaultDrawingState();
        ActiveRulerScale = {};
    }
};
