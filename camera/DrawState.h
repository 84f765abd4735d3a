#pragma once

#include "platform/ui/TColor.h"

#include <cstdint>

class TBitmap;

// The measurement drawing's program-wide state. The main window's ruler tool bar and
// shape menu, the measure-information dialog, the ruler-scale dialog and the calibration
// window write the user's choices here; both camera views read them while the user draws
// and write back what the windows need to know. One instance for the whole program.

// Shape codes of DrawItemData::DrawType, set by TMainForm's shape menu.
enum DrawShape : std::int32_t {
    dtNone = 0,
    dtLine = 1,
    dtCircleTwoPoints = 2,
    dtEllipse = 3,
    dtSquare = 4,
    dtRectangle = 5,
    dtAngleThreePoints = 6,
    dtAngleFourPoints = 7,
    dtCircleThreePoints = 8,
    dtFilletThreePoints = 9,
};

// Pen style codes of DrawItemData::PenStyle: the ruler tool bar's pen combo stores its
// item index plus 1 and sets PenWidth with it; TVideoCameraDS::SetPenStyle turns the code
// into a canvas pen style. 0 is the start value and draws solid.
enum PenStyleCode : std::int32_t {
    psCodeDefault = 0,
    psCodeSolid = 1,        // "psSolid", width 1
    psCodeDash = 2,         // "psDash", width 1
    psCodeDot = 3,          // "psDot", width 1
    psCodeDashDot = 4,      // "psDashDot", width 1
    psCodeDashDotDot = 5,   // "psDashDotDot", width 1
    psCodeSolid2 = 6,       // "psSolid2", width 2
    psCodeSolid3 = 7,       // "psSolid3", width 3
};

struct FloatPoint {
    float x = 0;
    float y = 0;
};

// One measurement item. Points are in drawing-bitmap pixels: video pixels while the panel
// is at least as wide as the video, panel pixels otherwise.
struct DrawItemData {
    FloatPoint p1;   // written by the mouse handlers, ClearData, the node copies and ReDrawBitmap
    FloatPoint p2;
    std::int32_t PenWidth = 0;  // 1 to 3; TMainForm's constructor sets 1, its pen combo the rest
    std::int32_t PenStyle = 0;  // a PenStyleCode; TMainForm's pen combo
    TColor PenColor = 0;        // TMainForm's constructor and colour button; pure white kept as 0xFFFFFE
    std::int32_t DrawType = 0;  // a DrawShape; TMainForm's shape menu, TCalibrateWindow (line)
    // Set while SaveDrawImage renders a picture for saving or copying: ReDrawBitmap rescales
    // to the target, the value routines show stored values, and TMainForm::Save_ImageFile
    // names the file as a measured picture.
    std::uint8_t SavingImage = 0;
    // The drawing was saved since the layers were last reset; SaveDrawImage then does nothing.
    // Set by SaveDrawImage, cleared by each layer reset and by the ruler bar's save and copy.
    std::uint8_t ImageSaved = 0;
    // FrameFrozen and PictureLoaded: the ruler tool bar sets both when it freezes the frame or
    // shows a picture file and clears both when it releases the still. Readers (the connect
    // button, the snapshot button's visibility) test whether either is set.
    std::uint8_t FrameFrozen = 0;
    std::uint8_t PictureLoaded = 0;
    // SaveDrawImage puts the picture on the clipboard instead of saving it; set by the ruler
    // tool bar only around that call.
    std::uint8_t CopyToClipboard = 0;
    // The rulers are not drawn. The ruler drawing reads this field of DrawStateTemp only;
    // TCalibrateWindow's CB_DisplayRuler and TSetRulerDlg write both copies.
    std::uint8_t RulerHidden = 0;
    FloatPoint p3;
    FloatPoint p4;
    float MeasuredLength = 0;  // calibration line in drawing pixels; the mouse handlers, TCalibrateWindow
    float RealLength = 0;      // calibration line in mm; TCalibrateWindow's length field times 0.01
};

struct DrawStateData {
    // Drawing is off: the view's mouse handlers draw nothing. TMainForm's constructor sets it,
    // its live-video tool bars and shape menu switch it, TCalibrateWindow clears it.
    std::uint8_t DrawingDisabled = 0;
    // A press-drag stroke is in progress; the view's mouse handlers only.
    std::uint8_t Drawing = 0;
    // The item being drawn or, during a replay of the undo list, redrawn.
    DrawItemData WorkingItem;
};

// Value-label settings and the last computed values, in millimetres.
struct MeasureInfoData {
    std::int32_t LineInfo = 0;          // 0 nothing, 1 length
    float LineLength = 0;
    std::int32_t CircleEllipseInfo = 0; // 0 nothing, 1 circumference, 2 area, 3 radius, 4 diameter
    float Circumference = 0;
    float CircleArea = 0;
    float Radius = 0;
    float Diameter = 0;
    float ShortRadius = 0;    // the ellipse semi-axis with the smaller pixel extent
    float LongRadius = 0;
    float ShortDiameter = 0;
    float LongDiameter = 0;
    std::int32_t SquareRectInfo = 0;    // 0 nothing, 1 perimeter, 2 area
    float Perimeter = 0;
    float RectArea = 0;
    std::uint8_t DisplayUnit = 0;       // labels carry their unit
    std::int32_t Precision = 0;         // decimals, 0 to 9
    TColor TextColor = 0;               // pure white kept as 0xFFFFFE
};

// The live drawing state and its saved twin. The view's DataSaveToTemp copies the live
// record into the twin after each completed item; a replay of the undo list keeps the live
// record itself (KeptDrawingSettings below), so the twin is never copied back.
extern DrawStateData DrawState;
extern DrawStateData DrawStateTemp;
// The live label settings (TShowMeasureInfoDlg's OK writes both copies) and the saved twin.
extern MeasureInfoData MeasureInfoSettings;
extern MeasureInfoData MeasureInfoTemp;

// 0 first stroke, 1 second stroke of a two-stroke shape (angles, three-point circle, fillet).
// The mouse handlers advance it; ClearData and the shape menu reset it; the action update
// disables undo and redo while it is 1.
extern std::int32_t DrawStage;
// Completed items accumulate on the measurement base and enter the undo list. The ruler
// tool bar's Overlap button; off during calibration.
extern bool OverlapMode;
// Whether the undo list's cursor can move back or forward; the view writes, the action update reads.
extern bool CanUndoDrawing;
extern bool CanRedoDrawing;
// Size of the current capture format, or of the still while one is shown. Written when the
// preview graph is built and when a still is frozen or released.
extern std::int32_t VideoWidth;
extern std::int32_t VideoHeight;
// Size of the view panel before its last resize, or at the last mouse press.
extern std::int32_t ViewWidth;
extern std::int32_t ViewHeight;
// The camera's current capture size; the window-size menu's "By Resolution" reads it.
extern std::int32_t CaptureWidth;
extern std::int32_t CaptureHeight;
// The capture width changed when the preview graph was rebuilt; the main window clears it
// after re-applying its window size.
extern bool ResolutionChanged;
// The calibration view is frozen on a still (right press toggles; the calibration window
// clears it on close).
extern bool CalibrateFrozen;
// The calibration line's axis: 0 free, 1 horizontal, 2 vertical; TCalibrateWindow's RG_FixedAxis.
extern std::int32_t CalibrateFixedAxis;
// The picture SaveDrawImage renders into: the ruler tool bar creates it before the call and
// frees it after.
extern TBitmap* DrawSaveImage;
// Centre of the last solved three-point circle.
extern FloatPoint ThreePointCentre;
// A three-point circle is shown by the rubber band.
extern bool ThreePointCircleReady;
// ReDrawBitmap has just drawn a three-point circle whose label is still to be drawn.
extern bool ThreePointCircleRedraw;
// Set while the undo list's view-size redraw runs: ReDrawBitmap converts items to the new size.
extern bool RescaleOnRedraw;
// The shape menu's last choice: item index and shape code.
extern std::int32_t ShapeMenuIndex;
extern std::int32_t ShapeMenuType;

// Keeps the user's pen, shape and label settings across a redraw of stored items, which
// loads each item into the live records to draw it: the live records are copied when it is
// made and put back whole when it goes. Only ImageSaved stays as the redraw left it, since
// the redraw reset the layers that flag speaks of.
class KeptDrawingSettings {
public:
    KeptDrawingSettings() : draw_(DrawState), info_(MeasureInfoSettings) {}
    ~KeptDrawingSettings()
    {
        const std::uint8_t imageSaved = DrawState.WorkingItem.ImageSaved;
        DrawState = draw_;
        DrawState.WorkingItem.ImageSaved = imageSaved;
        MeasureInfoSettings = info_;
    }
    KeptDrawingSettings(const KeptDrawingSettings&) = delete;
    KeptDrawingSettings& operator=(const KeptDrawingSettings&) = delete;

private:
    DrawStateData draw_;
    MeasureInfoData info_;
};

// The defaults TMainForm's constructor gives the live records: lines labelled with their
// length, circles and ellipses with their circumference, squares and rectangles with their
// perimeter, three decimals with the unit, in blue; drawing off, blue pen of width 1.
void SetDefaultDrawingState();
