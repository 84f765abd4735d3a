/*
 * Draws the small toolbar pictures in code and hands them out as named sets, one per bar. A set
 * pairs each name with a function that paints on a 48 x 48 grid; toolPicture() takes such a pair,
 * has it drawn on a transparent layer, shrinks it and lays it on the button face colour. Inside a
 * drawing function the pen and brush stay set for the shapes that follow, so the order of calls
 * decides both colour and overlap. Some functions serve several names, so a change to one can show
 * in more than one bar.
 */
#include "ToolPictures.h"

#include "Style.h"

#include <QPainterPath>

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

// The tool pictures are read at a third of their drawing size: strokes that sit on whole
// multiples of three stay sharp after the reduction.

void measured(QPainter& p)
{
    // Leaves the painter with a blue pen and no fill, so the shapes that follow are outlines.
    // Calling it again returns to this state after another pen was used.
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
}

void dot(QPainter& p, QPointF at)
{
    // Saved and restored because fillOnly() drops the pen; callers can go on drawing with their
    // own pen and brush after a dot.
    p.save();
    fillOnly(p, red);
    p.drawEllipse(at, 4.5, 4.5);
    p.restore();
}

void drawLockFrame(QPainter& p)
{
    p.setPen(linePen(ink));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock, so this is
    // the upper half of the ellipse. It ends at y 18, where the two straight legs take over.
    p.drawArc(QRectF(13.5, 6, 21, 24), 0, 180 * 16);
    p.drawLine(QPointF(13.5, 18), QPointF(13.5, 22));
    p.drawLine(QPointF(34.5, 18), QPointF(34.5, 22));
    // The body comes after the shackle and covers the lower ends of its legs, which reach 1 px
    // below the body's top edge.
    inkOutlined(p, amber);
    p.drawRoundedRect(QRectF(7.5, 21, 33, 21), 3, 3);
    fillOnly(p, ink);
    p.drawEllipse(QPointF(24, 30), 3.5, 3.5);
    p.drawRect(QRectF(22.5, 30, 3, 7));
}

void drawLoadImage(QPainter& p)
{
    inkOutlined(p, amberTint);
    p.drawPath(polyline({{3, 12}, {18, 12}, {21, 18}, {45, 18}, {45, 42}, {3, 42}}, true));
    inkOutlined(p, white);
    p.drawRect(QRectF(12, 24, 24, 15));
    fillOnly(p, green);
    p.drawPath(polyline({{15, 36}, {22, 28}, {27, 33}, {30, 30}, {34, 36}}, true));
}

void drawSavePicture(QPainter& p)
{
    inkOutlined(p, blue);
    p.drawRoundedRect(QRectF(6, 6, 36, 36), 4, 4);
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(15, 6, 18, 12));
    inkOutlined(p, white);
    p.drawRect(QRectF(12, 27, 24, 15));
}

void drawCopyPicture(QPainter& p)
{
    inkOutlined(p, white);
    p.drawRect(QRectF(6, 6, 24, 27));
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(18, 15, 24, 27));
    p.setPen(linePen(blue));
    p.drawLine(QPointF(24, 24), QPointF(36, 24));
    p.drawLine(QPointF(24, 33), QPointF(36, 33));
}

void drawRulerScale(QPainter& p)
{
    p.save();
    p.translate(24, 24);
    // Turned about the centre of the cell, so the ruler can be laid out flat around (0, 0).
    p.rotate(-45);
    inkOutlined(p, amber);
    p.drawRect(QRectF(-22.5, -9, 45, 18));
    p.setPen(linePen(ink));
    // Ticks start at the upper edge, 6 units apart from -18 to 18. Even ones are 9 long and odd
    // ones 6. The test is for 0 because i % 2 is -1, not 1, for negative odd values.
    for (int i = -3; i <= 3; ++i)
        p.drawLine(QPointF(i * 6, -9), QPointF(i * 6, i % 2 == 0 ? 0 : -3));
    p.restore();
}

void drawLabelOptions(QPainter& p)
{
    inkOutlined(p, blueTint);
    p.drawPath(polyline({{6, 12}, {33, 12}, {42, 24}, {33, 36}, {6, 36}}, true));
    fillOnly(p, ink);
    p.drawEllipse(QPointF(33, 24), 3, 3);
    p.setPen(linePen(blue));
    p.drawLine(QPointF(12, 21), QPointF(24, 21));
    p.drawLine(QPointF(12, 27), QPointF(21, 27));
}

void drawOverlap(QPainter& p)
{
    // Drawn back to front, each square 7.5 further left and down, so that the later ones cover the
    // earlier ones.
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(21, 6, 21, 21));
    inkOutlined(p, greenTint);
    p.drawRect(QRectF(13.5, 13.5, 21, 21));
    inkOutlined(p, amberTint);
    p.drawRect(QRectF(6, 21, 21, 21));
}

// A curved arrow over the top, pointing left for undo (-1) and right for redo (1).
void drawTurnArrow(QPainter& p, int direction)
{
    p.save();
    // The arrow is designed for undo and mirrored for redo: x becomes 48 - x, so the outermost
    // corner of the head at x 3 moves to 45. Any direction that is not positive draws the undo
    // form.
    if (direction > 0) {
        p.translate(48, 0);
        p.scale(-1, 1);
    }
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(12, 21);
    path.cubicTo(18, 9, 39, 9, 39, 24);
    path.cubicTo(39, 33, 33, 39, 24, 39);
    p.drawPath(path);
    fillOnly(p, blue);
    p.drawPath(polyline({{3, 15}, {18, 12}, {12, 27}}, true));
    p.restore();
}

void drawPenColour(QPainter& p)
{
    inkOutlined(p, white);
    p.drawEllipse(QPointF(24, 24), 19.5, 19.5);
    // This also removes the pen, so the three setBrush() calls below are enough to change colour
    // for the other dots.
    fillOnly(p, red);
    p.drawEllipse(QPointF(17, 17), 5, 5);
    p.setBrush(green);
    p.drawEllipse(QPointF(31, 17), 5, 5);
    p.setBrush(blue);
    p.drawEllipse(QPointF(17, 31), 5, 5);
    p.setBrush(amber);
    p.drawEllipse(QPointF(31, 31), 5, 5);
}

void drawClear(QPainter& p)
{
    p.save();
    p.translate(24, 24);
    p.rotate(-45);
    inkOutlined(p, redTint);
    p.drawRect(QRectF(-18, -9, 18, 18));
    inkOutlined(p, white);
    p.drawRect(QRectF(0, -9, 18, 18));
    // Undone before the last line, which has to lie level under the tilted eraser.
    p.restore();
    p.setPen(linePen(inkSoft));
    p.drawLine(QPointF(21, 42), QPointF(42, 42));
}

void drawNoShape(QPainter& p)
{
    p.setPen(linePen(inkSoft));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 16.5, 16.5);
    p.drawLine(QPointF(12, 36), QPointF(36, 12));
}

void drawLine(QPainter& p)
{
    measured(p);
    p.drawLine(QPointF(9, 39), QPointF(39, 9));
    dot(p, {9, 39});
    dot(p, {39, 9});
}

void drawTwoPointCircle(QPainter& p)
{
    measured(p);
    p.drawEllipse(QPointF(24, 24), 18, 18);
    // The diameter is set back in a softer colour, and both dots come last so that they cover its
    // ends.
    p.setPen(linePen(inkSoft));
    p.drawLine(QPointF(6, 24), QPointF(42, 24));
    dot(p, {6, 24});
    dot(p, {42, 24});
}

void drawThreePointCircle(QPainter& p)
{
    measured(p);
    p.drawEllipse(QPointF(24, 24), 18, 18);
    dot(p, {6, 24});
    // These two points are placed by angle in radians so that they lie exactly on the circle. As y
    // grows downward, subtracting the sine goes up: the dots land near (33.7, 8.9) and (36.5,
    // 36.9).
    dot(p, {24 + 18 * std::cos(1.0), 24 - 18 * std::sin(1.0)});
    dot(p, {24 + 18 * std::cos(0.8), 24 + 18 * std::sin(0.8)});
}

void drawEllipse(QPainter& p)
{
    measured(p);
    p.drawEllipse(QPointF(24, 24), 21, 13.5);
}

void drawSquare(QPainter& p)
{
    measured(p);
    p.drawRect(QRectF(9, 9, 30, 30));
}

void drawRectangle(QPainter& p)
{
    measured(p);
    p.drawRect(QRectF(4.5, 12, 39, 24));
}

void drawThreePointAngle(QPainter& p)
{
    measured(p);
    p.drawLine(QPointF(9, 39), QPointF(42, 39));
    p.drawLine(QPointF(9, 39), QPointF(33, 9));
    p.setPen(linePen(amber));
    // The rectangle is centred on the vertex (9, 39) with radius 15. The slanted side rises 30
    // over 24, about 51 degrees, so the arc runs from one side to the other. Moving either line
    // means changing this angle as well.
    p.drawArc(QRectF(-6, 24, 30, 30), 0, 51 * 16);
    dot(p, {9, 39});
}

void drawThreePointFillet(QPainter& p)
{
    p.setPen(linePen(inkSoft));
    p.drawLine(QPointF(6, 42), QPointF(6, 6));
    p.drawLine(QPointF(6, 6), QPointF(42, 6));
    measured(p);
    // A quarter circle about (24, 24) with radius 18, from twelve o'clock to nine o'clock. It
    // touches the two straight edges at (24, 6) and (6, 24), which is where the dots go.
    p.drawArc(QRectF(6, 6, 36, 36), 90 * 16, 90 * 16);
    dot(p, {6, 24});
    dot(p, {24, 6});
}

void drawFourPointAngle(QPainter& p)
{
    measured(p);
    p.drawLine(QPointF(3, 36), QPointF(45, 36));
    p.drawLine(QPointF(12, 45), QPointF(36, 3));
    p.setPen(linePen(amber));
    p.drawArc(QRectF(7, 21, 30, 30), 0, 60 * 16);
}

void drawCompare(QPainter& p)
{
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(6, 9, 18, 30));
    // Both halves share the edge at x 24; the second outline falls on the first, so the divider is
    // one stroke wide.
    inkOutlined(p, amberTint);
    p.drawRect(QRectF(24, 9, 18, 30));
}

void drawCrossHair(QPainter& p)
{
    p.setPen(linePen(red));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 13.5, 13.5);
    p.drawLine(QPointF(24, 3), QPointF(24, 45));
    p.drawLine(QPointF(3, 24), QPointF(45, 24));
}

void drawVideoAdjust(QPainter& p)
{
    p.setPen(linePen(amber));
    // Eight rays, 45 degrees apart, from radius 15 to 21. The disc with its outline reaches 10.5
    // and the round ends of the rays start at 13.5, which leaves a gap of 3.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        p.drawLine(QPointF(24 + 15 * std::cos(a), 24 + 15 * std::sin(a)),
                   QPointF(24 + 21 * std::cos(a), 24 + 21 * std::sin(a)));
    }
    inkOutlined(p, amberTint);
    p.drawEllipse(QPointF(24, 24), 9, 9);
}

// The media bar: bold shapes, since at a third of their size only the outline reads.
void drawPlay(QPainter& p)
{
    inkOutlined(p, green);
    p.drawPath(polyline({{13.5, 7.5}, {40.5, 24}, {13.5, 40.5}}, true));
}

void drawPause(QPainter& p)
{
    inkOutlined(p, blue);
    p.drawRect(QRectF(10.5, 7.5, 9, 33));
    p.drawRect(QRectF(28.5, 7.5, 9, 33));
}

void drawStop(QPainter& p)
{
    inkOutlined(p, red);
    p.drawRect(QRectF(9, 9, 30, 30));
}

// Two arrows chasing each other round: the clip starts again at its end.
void drawRepeat(QPainter& p)
{
    p.setPen(linePen(ink));
    p.setBrush(Qt::NoBrush);
    // Each arc sweeps 150 degrees, from 30 to 180 and from 210 to 360. The two gaps of 30 degrees
    // make room for the arrowheads.
    p.drawArc(QRectF(7.5, 10.5, 33, 27), 30 * 16, 150 * 16);
    p.drawArc(QRectF(7.5, 10.5, 33, 27), 210 * 16, 150 * 16);
    fillOnly(p, ink);
    p.drawPath(polyline({{34.5, 9}, {43.5, 18}, {33, 21}}, true));
    // The first head turned half round about (24, 24): each point (x, y) becomes (48 - x, 48 - y),
    // so a change to one head has to be carried over to the other.
    p.drawPath(polyline({{13.5, 39}, {4.5, 30}, {15, 27}}, true));
}

// The picture as a flip mode shows it: an arrow pointing up and right, turned by the mode.
void drawFlippedArrow(QPainter& p, double scaleX, double scaleY)
{
    // The frame is drawn before the transform, so only the arrow is flipped.
    inkOutlined(p, white);
    p.drawRect(QRectF(4.5, 4.5, 39, 39));
    // Scales about the centre of the cell instead of its corner. With factors (1, -1) the head's
    // corner (37.5, 10.5) goes to (37.5, 37.5). The factors in use are 1 and -1, which keep the
    // stroke width. The transform stays on the painter, so anything drawn after this call would be
    // flipped too.
    p.translate(24, 24);
    p.scale(scaleX, scaleY);
    p.translate(-24, -24);
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(13.5, 34.5), QPointF(31.5, 16.5));
    fillOnly(p, blue);
    p.drawPath(polyline({{37.5, 10.5}, {36, 24}, {24, 12}}, true));
}

void drawCloseVideo(QPainter& p)
{
    inkOutlined(p, redTint);
    p.drawRoundedRect(QRectF(6, 6, 36, 36), 4, 4);
    p.setPen(linePen(red));
    p.drawLine(QPointF(15, 15), QPointF(33, 33));
    p.drawLine(QPointF(33, 15), QPointF(15, 33));
}

// The live-video bars: marks in the overlay's red over a pale video frame.
void videoFrame(QPainter& p)
{
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(4.5, 7.5, 39, 33));
    // Left set for the caller: the mark that follows is drawn in red outline without hiding the
    // frame's fill.
    p.setPen(linePen(red));
    p.setBrush(Qt::NoBrush);
}

void drawCrossMark(QPainter& p)
{
    videoFrame(p);
    p.drawLine(QPointF(24, 13.5), QPointF(24, 34.5));
    p.drawLine(QPointF(13.5, 24), QPointF(34.5, 24));
}

void drawAreaMark(QPainter& p)
{
    videoFrame(p);
    // The four corners are open paths. They depend on the empty brush, since Qt would otherwise
    // fill each one as a triangle.
    p.drawPath(polyline({{12, 19.5}, {12, 13.5}, {18, 13.5}}));
    p.drawPath(polyline({{30, 13.5}, {36, 13.5}, {36, 19.5}}));
    p.drawPath(polyline({{12, 28.5}, {12, 34.5}, {18, 34.5}}));
    p.drawPath(polyline({{30, 34.5}, {36, 34.5}, {36, 28.5}}));
}

void drawRectMark(QPainter& p)
{
    videoFrame(p);
    p.drawRect(QRectF(12, 15, 24, 18));
}

void drawCircleMark(QPainter& p)
{
    videoFrame(p);
    p.drawEllipse(QPointF(24, 24), 10.5, 10.5);
}

// A picture laid over the video: its left part the live video, its right part the picture.
void drawSplit(QPainter& p, bool vertical, bool pictureFirst)
{
    p.save();
    // The last transform called is the first applied to a point, so a shape is centred, then
    // mirrored, then turned. Turning by 90 brings the left half to the top; with the mirror as
    // well, the live half ends up at the bottom. One layout thus serves all four arrangements.
    p.translate(24, 24);
    if (vertical)
        p.rotate(90);
    if (pictureFirst)
        p.scale(-1, 1);
    p.translate(-24, -24);
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(4.5, 7.5, 19.5, 33));
    inkOutlined(p, amberTint);
    p.drawRect(QRectF(24, 7.5, 19.5, 33));
    p.restore();
}

void drawBlend(QPainter& p)
{
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(4.5, 4.5, 27, 27));
    p.setPen(linePen(ink));
    // An alpha of 150 out of 255 lets the lower square and its outline show through where the two
    // overlap, from 16.5 to 31.5. The outline itself stays opaque.
    p.setBrush(QColor(amber.red(), amber.green(), amber.blue(), 150));
    p.drawRect(QRectF(16.5, 16.5, 27, 27));
}

void drawViewPictureSource(QPainter& p)
{
    inkOutlined(p, white);
    p.drawRect(QRectF(4.5, 7.5, 39, 33));
    fillOnly(p, green);
    p.drawPath(polyline({{9, 36}, {19.5, 22.5}, {27, 30}, {31.5, 25.5}, {39, 36}}, true));
    fillOnly(p, amber);
    p.drawEllipse(QPointF(34.5, 15), 4, 4);
}

void drawKnockout(QPainter& p)
{
    inkOutlined(p, amberTint);
    p.drawRect(QRectF(4.5, 7.5, 39, 33));
    inkOutlined(p, white);
    p.drawEllipse(QPointF(24, 24), 10.5, 10.5);
    p.setPen(linePen(red));
    p.drawLine(QPointF(16.5, 31.5), QPointF(31.5, 16.5));
}

// The snapshot takes the overlay along: a camera with the blend on its lens.
void drawCombinedSnapshot(QPainter& p)
{
    inkOutlined(p, blueTint);
    p.drawRoundedRect(QRectF(4.5, 13.5, 39, 27), 3, 3);
    // Uses the pen and brush set for the body. Its lower edge lies on the body's upper edge at y
    // 13.5, so the two read as one shape.
    p.drawRect(QRectF(16.5, 7.5, 15, 6));
    inkOutlined(p, amberTint);
    p.drawEllipse(QPointF(24, 27), 8, 8);
}

void drawContrast(QPainter& p)
{
    inkOutlined(p, white);
    p.drawEllipse(QPointF(24, 24), 18, 18);
    fillOnly(p, ink);
    // Starts at twelve o'clock and sweeps counter-clockwise, which fills the left half. It has the
    // circle's own radius of 18, so it meets the outline without a gap.
    p.drawPie(QRectF(6, 6, 36, 36), 90 * 16, 180 * 16);
}

// An aperture: the blades' edges round a dark opening.
void drawExposure(QPainter& p)
{
    inkOutlined(p, white);
    p.drawEllipse(QPointF(24, 24), 19.5, 19.5);
    fillOnly(p, ink);
    p.drawEllipse(QPointF(24, 24), 7.5, 7.5);
    p.setPen(linePen(inkSoft));
    // Each edge runs from the opening's rim at radius 7.5 to the outer circle at 19.5, and its
    // outer end is turned on by 0.7 radians, about 40 degrees. Without that turn the six lines
    // would be plain spokes.
    for (int i = 0; i < 6; ++i) {
        const double a = i * 3.14159265 / 3;
        p.drawLine(QPointF(24 + 7.5 * std::cos(a), 24 + 7.5 * std::sin(a)),
                   QPointF(24 + 19.5 * std::cos(a + 0.7), 24 + 19.5 * std::sin(a + 0.7)));
    }
}

} // namespace

const std::vector<Glyph>& liveBarPictures()
{
    // Built on the first call and kept for the rest of the run, so references to the set and its
    // pictures stay valid. Lambdas wrap the functions that need more than a painter. The flip
    // names do not match the media bar's: here LeftOthers is turned half round and LeftSelf
    // mirrored, there it is the other way about, so entries cannot be copied across by name.
    static const std::vector<Glyph> pictures{
        {"CrossMark", drawCrossMark},
        {"CrossArea", drawAreaMark},
        {"CrossRect", drawRectMark},
        {"CrossCircle", drawCircleMark},
        {"CrossColor", drawPenColour},
        {"CrossClear", drawClear},
        {"CompareViewPicture", drawViewPictureSource},
        {"CompareFile", drawLoadImage},
        {"CompareBlend", drawBlend},
        {"CompareLeftRight", [](QPainter& p) { drawSplit(p, false, false); }},
        {"CompareRightLeft", [](QPainter& p) { drawSplit(p, false, true); }},
        {"CompareTopBottom", [](QPainter& p) { drawSplit(p, true, false); }},
        {"CompareBottomTop", [](QPainter& p) { drawSplit(p, true, true); }},
        {"CompareKnockout", drawKnockout},
        {"CompareSnapshot", drawCombinedSnapshot},
        {"VideoCtrlRightOthers", [](QPainter& p) { drawFlippedArrow(p, 1, 1); }},    // normal
        {"VideoCtrlRightSelf", [](QPainter& p) { drawFlippedArrow(p, 1, -1); }},     // upside down
        {"VideoCtrlLeftOthers", [](QPainter& p) { drawFlippedArrow(p, -1, -1); }},   // turned half round
        {"VideoCtrlLeftSelf", [](QPainter& p) { drawFlippedArrow(p, -1, 1); }},      // mirrored
        {"VideoCtrlBrightness", drawVideoAdjust},
        {"VideoCtrlContrast", drawContrast},
        {"VideoCtrlExposure", drawExposure},
    };
    return pictures;
}

const std::vector<Glyph>& mediaBarPictures()
{
    static const std::vector<Glyph> pictures = {
        {"MediaPlay", drawPlay},
        {"MediaPause", drawPause},
        {"MediaStop", drawStop},
        {"MediaRewind", drawRepeat},
        {"MediaRightOthers", [](QPainter& p) { drawFlippedArrow(p, 1, 1); }},    // normal
        {"MediaRightSelf", [](QPainter& p) { drawFlippedArrow(p, 1, -1); }},     // upside down
        {"MediaLeftOthers", [](QPainter& p) { drawFlippedArrow(p, -1, 1); }},    // mirrored
        {"MediaLeftSelf", [](QPainter& p) { drawFlippedArrow(p, -1, -1); }},     // turned half round
        {"MediaExit", drawCloseVideo},
    };
    return pictures;
}

const std::vector<Glyph>& rulerToolBarPictures()
{
    // Shares drawings with other bars: the folder, pen colour and eraser also appear in the live
    // bar, and the ruler in the switch bar. A picture meant to differ in one bar needs a function
    // of its own.
    static const std::vector<Glyph> pictures = {
        {"DrawRuler00", drawLockFrame},
        {"DrawRuler01", drawLoadImage},
        {"DrawRuler02", drawSavePicture},
        {"DrawRuler03", drawCopyPicture},
        {"DrawRuler04", drawRulerScale},
        {"DrawRuler05", drawLabelOptions},
        {"DrawRuler06", drawOverlap},
        {"DrawRuler07", [](QPainter& p) { drawTurnArrow(p, -1); }},
        {"DrawRuler08", [](QPainter& p) { drawTurnArrow(p, 1); }},
        {"DrawRuler09", drawPenColour},
        {"DrawRuler10", drawClear},
        {"DrawRuler11", drawNoShape},
        {"DrawRuler12", drawLine},
        {"DrawRuler13", drawTwoPointCircle},
        {"DrawRuler14", drawThreePointCircle},
        {"DrawRuler15", drawEllipse},
        {"DrawRuler16", drawSquare},
        {"DrawRuler17", drawRectangle},
        {"DrawRuler18", drawThreePointAngle},
        {"DrawRuler19", drawThreePointFillet},
        {"DrawRuler20", drawFourPointAngle},
    };
    return pictures;
}

const std::vector<Glyph>& switchBarPictures()
{
    static const std::vector<Glyph> pictures = {
        {"ChangeModeCompare", drawCompare},
        {"ChangeModeCross", drawCrossHair},
        {"ChangeModeVideoCtrl", drawVideoAdjust},
        {"ChangeModeDraw", drawRulerScale},
    };
    return pictures;
}

const Glyph& pictureNamed(const std::vector<Glyph>& set, const QString& name)
{
    // Compares names exactly and takes the first match. An unknown name does not fail but gives
    // the first picture of the set, so a misspelling shows up as a wrong picture. The set must
    // hold at least one entry, because front() on an empty vector is undefined. The result refers
    // into the set, which has to outlive it.
    for (const Glyph& glyph : set)
        if (glyph.name == name)
            return glyph;
    return set.front();
}

QImage toolPicture(const Glyph& glyph)
{
    // Reduced while still transparent, so the smoothing works on the drawing's own alpha. The
    // ratio can be ignored since both the layer and the target are square.
    const QImage small = glyphLayer(glyph).scaled(kToolPictureSize, kToolPictureSize, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
    // The edges blend into the face colour here, and the result is opaque, so it matches only a
    // button of that colour.
    return flatten(small, palette::face);
}

} // namespace artwork
