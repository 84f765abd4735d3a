#pragma once

#include "camera/DrawState.h"
#include "camera/RulerScale.h"

// The drawing and measurement state is one for the whole program: every test starts it
// from nothing and leaves nothing behind for the next.
inline void resetDrawingState()
{
    ActiveRulerScale = {};
    DrawState = {};
    DrawStateTemp = {};
    MeasureInfoSettings = {};
    MeasureInfoTemp = {};
    OverlapMode = false;
    DrawStage = 0;
    ThreePointCircleReady = false;
    VideoWidth = VideoHeight = 0;
}
