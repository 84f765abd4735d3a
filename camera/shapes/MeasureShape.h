#pragma once

#include "camera/DrawState.h"

namespace cameraview {

class ShapePainter;

// One shape type of the measurement drawing. The mouse handlers only dispatch to it: the
// press has put the press point in p1, a move or release the pointer in p2; the shape keeps
// nothing itself, its state being the program-wide stroke state (DrawState, DrawStage and
// the three-point circle's centre).
class MeasureShape {
public:
    virtual ~MeasureShape() = default;

    // After the press point went into p1.
    virtual void press(DrawItemData&) const {}
    // The rubber band while the pointer (in p2) moves; `shift` as held.
    virtual void move(DrawItemData& item, bool shift, ShapePainter& painter) const = 0;
    // The final drawing of a stroke and the stage that follows; false when the release is
    // refused and nothing may follow it (three points on one line).
    virtual bool release(DrawItemData& item, bool shift, ShapePainter& painter) const = 0;
    // The completed item as it stands, with its angle label: the redraw of stored items.
    virtual void draw(const DrawItemData& item, ShapePainter& painter) const = 0;
    // The angle shapes' own label; other shapes are labelled by the value routines.
    virtual void label(const DrawItemData&, ShapePainter&) const {}
};

// The shape of a DrawType code; none for 0 and unknown codes.
const MeasureShape* measureShape(int drawType);
// Lines to rectangles, the shapes of one stroke.
const MeasureShape* oneStrokeShape(int drawType);

} // namespace cameraview
