#pragma once

#include "platform/ui/TColor.h"

#include <cstdint>

// One completed measurement item in the undo list: its points, pen and shape, and the label
// settings and values in force when it was drawn. Nodes are chained both ways; the first node
// has no Prev and the last no Next.
struct dsRedoUndoList {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    std::int32_t PenWidth = 0;
    std::int32_t PenStyle = 0;
    TColor PenColor = 0;
    std::int32_t DrawType = 0;
    std::int32_t LineInfo = 0;
    float LineValue = 0;
    std::int32_t CircleEllipseInfo = 0;
    float CircleEllipseValue = 0;
    float CircleEllipseValue2 = 0;  // the ellipse's long radius or diameter
    std::int32_t SquareRectInfo = 0;
    float SquareRectValue = 0;
    std::uint8_t DisplayUnit = 0;
    std::int32_t Precision = 0;
    TColor TextColor = 0;
    float x3 = 0;
    float y3 = 0;
    float x4 = 0;
    float y4 = 0;
    dsRedoUndoList* Prev = nullptr;
    dsRedoUndoList* Next = nullptr;
};
