/*
 * Paints the button pictures with QPainter and pairs each drawing with a name in one table that is
 * built once. An image starts from a table entry: glyphLayer runs its drawing on a transparent
 * layer, which is then either flattened onto the face colour or grayed and placed on a larger
 * face. The drawings share nothing but the painter they are given, so each sets the pen and brush
 * it needs. Those that move or turn the coordinates here put them back, which lets a badge be
 * painted afterwards in the picture's own coordinates.
 */
#include "Glyphs.h"

#include "Motifs.h"
#include "Style.h"

#include <QPainterPath>

namespace artwork {

namespace {

using namespace palette;

// Stroked outlines sit on half pixels so that the 3 px lines have sharp edges.

// A plug and its socket on a diagonal, cables running off to the lower left and upper right;
// `gap` pulls the two halves apart along the diagonal.
void drawPlugAndSocket(QPainter& p, double gap, const QColor& socketFill)
{
    p.save();
    p.translate(24, 24);
    p.rotate(-45);
    // After the turn, x runs from lower left to upper right and both fronts lie on it. With gap 0
    // they are at -2 and 2, so the prongs end at 5, inside the socket; with gap 5 they are at -7
    // and 7 and the prongs end at 0, in plain view.
    const double plugFront = -2 - gap;
    const double socketFront = 2 + gap;
    p.setPen(linePen(ink));
    // The cables keep their outer ends at -22 and 22, so a wider gap shortens them; at gap 10
    // nothing would be left of them.
    p.drawLine(QPointF(-22, 0), QPointF(plugFront - 10, 0));
    p.drawLine(QPointF(socketFront + 10, 0), QPointF(22, 0));
    p.drawLine(QPointF(plugFront, -4), QPointF(plugFront + 7, -4));
    p.drawLine(QPointF(plugFront, 4), QPointF(plugFront + 7, 4));
    inkOutlined(p, white);
    p.drawRoundedRect(QRectF(plugFront - 10, -8.5, 10, 17), 3, 3);
    // The socket goes on after the prongs, so that it hides the part that is plugged in.
    inkOutlined(p, socketFill);
    p.drawRoundedRect(QRectF(socketFront, -8.5, 10, 17), 3, 3);
    p.restore();
}

void drawConnect(QPainter& p)
{
    drawPlugAndSocket(p, 0, green);
}

void drawDisconnect(QPainter& p)
{
    drawPlugAndSocket(p, 5, redTint);
    // Sparks across the gap.
    p.save();
    // drawPlugAndSocket has restored the painter, so the diagonal is set up again. The sparks
    // start 12 from the axis, clear of the bodies, which reach 8.5.
    p.translate(24, 24);
    p.rotate(-45);
    p.setPen(linePen(red));
    p.drawLine(QPointF(-1, -12), QPointF(1, -17));
    p.drawLine(QPointF(-1, 12), QPointF(1, 17));
    p.restore();
}

void drawCapture(QPainter& p)
{
    inkOutlined(p, blueTint);
    // Left open, this is still filled but gets no line along the bottom; the top edge of the body
    // at 15.5 closes it.
    const QPainterPath top = polyline({{15.5, 15.5}, {18.5, 9.5}, {29.5, 9.5}, {32.5, 15.5}});
    p.drawPath(top);
    p.drawRoundedRect(QRectF(5.5, 15.5, 37, 24), 5, 5);
    inkOutlined(p, white);
    p.drawEllipse(QPointF(24, 27.5), 7.5, 7.5);
    fillOnly(p, blue);
    p.drawEllipse(QPointF(24, 27.5), 3.5, 3.5);
    p.setBrush(amber);
    p.drawEllipse(QPointF(36.5, 21.5), 2.5, 2.5);
}

void drawSave(QPainter& p)
{
    inkOutlined(p, blue);
    // The path stays open so that the curves can carry on from its last point. The upper right
    // corner is cut off, the other three are rounded by 4 with the square corner as control point,
    // and closing adds the last piece from 11.5 to 12.5.
    QPainterPath body = polyline({{12.5, 7.5}, {33.5, 7.5}, {40.5, 14.5}, {40.5, 36.5}});
    body.quadTo(40.5, 40.5, 36.5, 40.5);
    body.lineTo(11.5, 40.5);
    body.quadTo(7.5, 40.5, 7.5, 36.5);
    body.lineTo(7.5, 11.5);
    body.quadTo(7.5, 7.5, 11.5, 7.5);
    body.closeSubpath();
    p.drawPath(body);
    inkOutlined(p, blueTint);
    p.drawRect(QRectF(15.5, 7.5, 15, 9));
    inkOutlined(p, white);
    p.drawRoundedRect(QRectF(13.5, 25.5, 21, 15), 2, 2);
    p.setPen(linePen(blueTint));
    p.drawLine(QPointF(18.5, 31.5), QPointF(29.5, 31.5));
}

void drawEdit(QPainter& p)
{
    p.save();
    p.translate(24, 24);
    p.rotate(135);  // the point towards the lower left, as a hand holds it
    inkOutlined(p, amber);
    // The pencil lies along x: the red end from -19 to -13, the shaft to 8, the point to 18. The
    // turn by 135 degrees takes (18, 0) to about (11, 37).
    p.drawRect(QRectF(-13, -5.5, 21, 11));
    inkOutlined(p, red);
    p.drawRoundedRect(QRectF(-19, -5.5, 6, 11), 2, 2);
    inkOutlined(p, amberTint);
    const QPainterPath tip = polyline({{8, -5.5}, {18, 0}, {8, 5.5}}, true);
    p.drawPath(tip);
    fillOnly(p, ink);
    p.drawEllipse(QPointF(17, 0), 2.5, 2.5);
    p.restore();
}

void drawDelete(QPainter& p)
{
    inkOutlined(p, redTint);
    const QPainterPath handle = polyline({{19.5, 12.5}, {19.5, 8.5}, {28.5, 8.5}, {28.5, 12.5}});
    // An open path would be filled too, so the brush is off for the handle and comes back for the
    // bin; the pen stays the same throughout.
    p.setBrush(Qt::NoBrush);
    p.drawPath(handle);
    p.drawLine(QPointF(9.5, 13.5), QPointF(38.5, 13.5));
    p.setBrush(redTint);
    const QPainterPath bin = polyline({{12.5, 18.5}, {35.5, 18.5}, {33.5, 40.5}, {14.5, 40.5}}, true);
    p.drawPath(bin);
    p.setPen(linePen(red));
    p.drawLine(QPointF(20.5, 24.5), QPointF(20.5, 34.5));
    p.drawLine(QPointF(27.5, 24.5), QPointF(27.5, 34.5));
}

void drawVideoRecord(QPainter& p)
{
    drawCamcorder(p, ink, blueTint, red);
}

void drawPlayVideo(QPainter& p)
{
    inkOutlined(p, white);
    p.drawRoundedRect(QRectF(5.5, 9.5, 37, 28), 4, 4);
    p.setPen(linePen(ink));
    p.drawLine(QPointF(16.5, 41.5), QPointF(31.5, 41.5));
    const QPainterPath play = polyline({{20.5, 17.5}, {30.5, 23.5}, {20.5, 29.5}}, true);
    p.setPen(linePen(green));
    p.setBrush(green);
    p.drawPath(play);
}

void drawImageProcess(QPainter& p)
{
    struct Slider { double y, knob; QColor colour; };
    const Slider sliders[] = {{12.5, 31, blue}, {24.5, 16, amber}, {36.5, 26, green}};
    for (const Slider& s : sliders) {
        p.setPen(linePen(ink));
        p.drawLine(QPointF(7.5, s.y), QPointF(40.5, s.y));
    }
    // Each knob must come after its own track to cover it. Rows 12 apart leave room for knobs of
    // radius 5.
    for (const Slider& s : sliders) {
        inkOutlined(p, s.colour);
        p.drawEllipse(QPointF(s.knob, s.y), 5, 5);
    }
}

void drawPrinter(QPainter& p)
{
    inkOutlined(p, white);
    p.drawRect(QRectF(14.5, 7.5, 19, 12));
    inkOutlined(p, blueTint);
    // The body covers the lower end of the sheet above, 17.5 to 19.5; the sheet drawn next lies
    // over the body and hangs out below it, down to 40.5.
    p.drawRoundedRect(QRectF(5.5, 17.5, 37, 16), 4, 4);
    inkOutlined(p, white);
    p.drawRect(QRectF(14.5, 27.5, 19, 13));
    p.setPen(linePen(inkSoft));
    p.drawLine(QPointF(18.5, 34.5), QPointF(29.5, 34.5));
    fillOnly(p, green);
    p.drawEllipse(QPointF(36.5, 23.5), 2.5, 2.5);
}

void drawExit(QPainter& p)
{
    fillOnly(p, blueTint);
    p.drawRect(QRectF(9.5, 7.5, 19, 33));
    p.setPen(linePen(ink));
    p.setBrush(Qt::NoBrush);
    // The right side is left open between 16.5 and 32.5 for the arrow to pass through at 24.5,
    // which is why the fill was painted separately, without an outline.
    const QPainterPath door =
        polyline({{28.5, 16.5}, {28.5, 7.5}, {9.5, 7.5}, {9.5, 40.5}, {28.5, 40.5}, {28.5, 32.5}});
    p.drawPath(door);
    p.setPen(linePen(red));
    p.drawLine(QPointF(19.5, 24.5), QPointF(41.5, 24.5));
    const QPainterPath head = polyline({{34.5, 17.5}, {41.5, 24.5}, {34.5, 31.5}});
    p.drawPath(head);
}

// A framed landscape, sun at the top right, as the flip modes show it.
void drawPictureFlipped(QPainter& p, double scaleX, double scaleY)
{
    const QRectF frame(5.5, 9.5, 37, 29);
    inkOutlined(p, white);
    p.drawRoundedRect(frame, 4, 4);
    p.save();
    // The clip is set before the flip, so it stays with the frame; it cuts the hills, which reach
    // 38, at 37.
    p.setClipRect(frame.adjusted(1.5, 1.5, -1.5, -1.5));
    // The frame is centred on (24, 24), so scaling by -1 about that point keeps the landscape
    // inside it. The sun at (33, 18) moves to (33, 30) when only y is flipped, and to (15, 30)
    // when both are.
    p.translate(24, 24);
    p.scale(scaleX, scaleY);
    p.translate(-24, -24);
    fillOnly(p, blue);
    const QPainterPath hills = polyline({{6, 38}, {17, 23}, {24, 31}, {29, 26}, {42, 38}}, true);
    p.drawPath(hills);
    p.setBrush(amber);
    p.drawEllipse(QPointF(33, 18), 3.5, 3.5);
    p.restore();
    // The outline is drawn again once the clip is gone, over the edges of the landscape.
    p.setPen(linePen(ink));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 4, 4);
}

// Back from a large window size: an arrow from the corner of the screen into a small window.
void drawReturnToMain(QPainter& p)
{
    inkOutlined(p, white);
    p.drawRoundedRect(QRectF(5.5, 8.5, 37, 31), 4, 4);
    fillOnly(p, blue);
    p.drawRoundedRect(QRectF(11, 24, 14, 10), 2, 2);
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(36.5, 14.5), QPointF(28.5, 22.5));
    const QPainterPath head = polyline({{28.5, 16.5}, {28.5, 22.5}, {34.5, 22.5}});
    p.drawPath(head);
}

// The idle drawing with a round red badge at the lower right that says what pressing now does.
enum class BadgeSign { stop, close };

// The function pointer and the sign are captured by value, so the result can outlive this call, as
// it does in the static table.
std::function<void(QPainter&)> withBadge(void (*idle)(QPainter&), BadgeSign sign)
{
    return [idle, sign](QPainter& p) {
        idle(p);
        const QPointF centre(37.5, 36.5);
        p.save();
        // Clearing erases to transparent whatever the brush colour, and leaves a ring 2 wide
        // between the drawing and the badge, through which the button face shows. The mode must be
        // restored before the red disk, or that would erase as well.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        fillOnly(p, Qt::black);
        p.drawEllipse(centre, 11.5, 11.5);
        p.restore();
        fillOnly(p, red);
        p.drawEllipse(centre, 9.5, 9.5);
        if (sign == BadgeSign::stop) {
            p.setBrush(white);
            p.drawRoundedRect(QRectF(centre.x() - 4, centre.y() - 4, 8, 8), 1, 1);
        } else {
            p.setPen(linePen(white));
            p.drawLine(centre + QPointF(-3.5, -3.5), centre + QPointF(3.5, 3.5));
            p.drawLine(centre + QPointF(3.5, -3.5), centre + QPointF(-3.5, 3.5));
        }
    };
}

} // namespace

QImage glyphLayer(const Glyph& glyph)
{
    return painted(transparentLayer(kGlyphSize, kGlyphSize), glyph.draw);
}

const std::vector<Glyph>& buttonGlyphs()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Glyph> glyphs = {
        {"connect", drawConnect},
        {"disconnect", drawDisconnect},
        {"capture", drawCapture},
        {"Save", drawSave},
        {"edit", drawEdit},
        {"exitedit", withBadge(drawEdit, BadgeSign::close)},
        {"delete", drawDelete},
        {"videorecord", drawVideoRecord},
        {"stopvideo", withBadge(drawVideoRecord, BadgeSign::stop)},
        {"playvideo", drawPlayVideo},
        {"stopplay", withBadge(drawPlayVideo, BadgeSign::stop)},
        {"imageprocess", drawImageProcess},
        {"imageprocessexit", withBadge(drawImageProcess, BadgeSign::close)},
        {"printer", drawPrinter},
        {"exit", drawExit},
        // The flip buttons show the picture as each mode turns it.
        {"rightothers", [](QPainter& p) { drawPictureFlipped(p, 1, 1); }},    // as it is
        {"rightself", [](QPainter& p) { drawPictureFlipped(p, 1, -1); }},     // upside down
        {"leftothers", [](QPainter& p) { drawPictureFlipped(p, -1, -1); }},   // turned half round
        {"leftself", [](QPainter& p) { drawPictureFlipped(p, -1, 1); }},      // mirrored
        {"returntomain", drawReturnToMain},
    };
    return glyphs;
}

QImage glyphPicture(const Glyph& glyph)
{
    return flatten(glyphLayer(glyph), palette::face);
}

QImage grayTwinPicture(const Glyph& glyph)
{
    QImage twin(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and this format has no transparency, so the face has to
    // be filled in before the glyph is blended over it.
    twin.fill(palette::face);
    QPainter painter(&twin);
    // Only the glyph layer is grayed, before it meets the face, so the face keeps its own colour.
    painter.drawImage(kGlyphLeft, kGlyphTop, grayed(glyphLayer(glyph)));
    return twin;
}

} // namespace artwork
