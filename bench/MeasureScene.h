#pragma once

// The measuring scene the drawing benchmarks share: the user's default pen and labels, lines
// chosen and drawing on, rulers along the bottom and the left of a 6.4 x 4.8 mm field, and
// overlap mode, so that items pile up on the measurement base and enter the undo list.

#include "camera/DrawState.h"
#include "camera/RulerScale.h"

namespace bench {

inline void prepareMeasuredScene()
{
    SetDefaultDrawingState();
    DrawState.DrawingDisabled = 0;
    DrawState.WorkingItem.DrawType = dtLine;
    ActiveRulerScale = {};
    ActiveRulerScale.FieldOfViewWidth = 6.4f;
    ActiveRulerScale.FieldOfViewHeight = 4.8f;
    ActiveRulerScale.HorizontalPos = 3;
    ActiveRulerScale.VerticalPos = 1;
    ActiveRulerScale.RulerColor = 0x0000FF;
    OverlapMode = true;
}

} // namespace bench
