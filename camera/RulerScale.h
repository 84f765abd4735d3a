#pragma once

#include "platform/ui/TColor.h"

#include <QString>

#include <cstdint>

// The active ruler scale: how many millimetres the whole picture spans, where the rulers
// stand and in which colour they are drawn. The ruler-scale dialog copies the chosen scale
// record here; the camera views read it for their rulers, their measured values and the
// names of measured pictures. One instance for the whole program.
struct RulerScaleControl {
    QString ScaleName;
    float FieldOfViewWidth = 0;   // mm, HorizontalValue x 0.01
    float FieldOfViewHeight = 0;  // mm, VerticalValue x 0.01
    std::int32_t HorizontalValue = 0;  // picture width in 1/100 mm
    std::int32_t VerticalValue = 0;    // picture height in 1/100 mm
    std::int32_t HorizontalPos = 0;    // 0 none, 1 top, 2 centre, 3 bottom
    std::int32_t VerticalPos = 0;      // 0 none, 1 left, 2 centre, 3 right
    std::int32_t HorizontalOrigin = 0; // zero at 0 left, 1 centre, 2 right
    std::int32_t VerticalOrigin = 0;   // zero at 0 top, 1 centre, 2 bottom
    std::int32_t ScaleNumber = 0;      // 1-based record number in the scale file
    TColor RulerColor = 0;             // a chosen pure white is held as clAlmostWhite
    std::uint8_t RenameScale = 0;      // the name dialog serves 0 New, 1 Rename
    std::uint8_t CalibrationMode = 0;  // the calibration window is measuring
};

extern RulerScaleControl ActiveRulerScale;
