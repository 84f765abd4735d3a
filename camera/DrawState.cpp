#include "DrawState.h"

DrawStateData DrawState;
DrawStateData DrawStateTemp;
MeasureInfoData MeasureInfoSettings;
MeasureInfoData MeasureInfoTemp;

std::int32_t DrawStage = 0;
bool OverlapMode = false;
bool CanUndoDrawing = false;
bool CanRedoDrawing = false;
std::int32_t VideoWidth = 0;
std::int32_t VideoHeight = 0;
std::int32_t ViewWidth = 400;
std::int32_t ViewHeight = 300;
std::int32_t CaptureWidth = 640;
std::int32_t CaptureHeight = 480;
bool ResolutionChanged = false;
bool CalibrateFrozen = false;
std::int32_t CalibrateFixedAxis = 0;
TBitmap* DrawSaveImage = nullptr;
FloatPoint ThreePointCentre;
bool ThreePointCircleReady = false;
bool ThreePointCircleRedraw = false;
bool RescaleOnRedraw = false;
std::int32_t ShapeMenuIndex = 1;
std::int32_t ShapeMenuType = 1;

namespace {

// The saved twins start from the same defaults as the live records, so that a replay of
// the undo list before the first completed item draws with a visible pen and labels
// instead of width 0 in black.
struct SavedCopiesStartFromDefaults {
    SavedCopiesStartFromDefaults()
    {
        SetDefaultDrawingState();
        DrawStateTemp = DrawState;
        MeasureInfoTemp = MeasureInfoSettings;
        DrawState = {};
        MeasureInfoSettings = {};
    }
} savedCopiesStartFromDefaults;

} // namespace

void SetDefaultDrawingState()
{
    MeasureInfoSettings = {};
    MeasureInfoSettings.LineInfo = 1;
    MeasureInfoSettings.CircleEllipseInfo = 1;
    MeasureInfoSettings.SquareRectInfo = 1;
    MeasureInfoSettings.DisplayUnit = 1;
    MeasureInfoSettings.Precision = 3;
    MeasureInfoSettings.TextColor = 0x00FF0000;

    DrawState = {};
    DrawState.DrawingDisabled = 1;
    DrawState.WorkingItem.PenColor = 0x00FF0000;
    DrawState.WorkingItem.PenWidth = 1;
}
