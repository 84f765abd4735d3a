#include "ToolPictures.h"

#include "Style.h"

#include <QPainterPath>

namespace artwork {

namespace {

using namespace palette;

// The editor's pictures are read at a third of their drawing size, as the other bars': lines
// centred on 1.5 plus whole multiples of three land on one pixel each.

// The picture being edited: a pale sheet that several tools draw on.
void sheet(QPainter& p, const QRectF& box = QRectF(4.5, 7.5, 39, 33))
{
    inkOutlined(p, white);
    p.drawRect(box);
}

// A dotted frame, as the editor frames a selection.
void selectionFrame(QPainter& p, const QRectF& box)
{
    QPen pen(ink, kStroke, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({1, 1});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

// A magnifying glass over the top left, with what goes inside its lens.
void magnifier(QPainter& p, const std::function<void(QPainter&)>& inside)
{
    p.setPen(QPen(ink, 2 * kStroke, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 30), QPointF(42, 42));
    inkOutlined(p, blueTint);
    p.drawEllipse(QPointF(19.5, 19.5), 13.5, 13.5);
    p.setPen(linePen(blue));
    inside(p);
}

// The letter the text tools write, in ink or in `colour`.
void letter(QPainter& p, const QColor& colour, const QRectF& box)
{
    p.setPen(colour);
    p.setFont(markFont(int(box.height()), true));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("A"));
}

void drawNormalMode(QPainter& p)
{
    inkOutlined(p, white);
    p.drawPath(polyline({{13.5, 4.5}, {13.5, 37.5}, {21, 30}, {27, 42}, {33, 39}, {27, 27}, {37.5, 27}}, true));
}

// Four arrows pointing away from the middle: the picture moves under the pointer.
void drawMove(QPainter& p)
{
    p.setPen(linePen(ink));
    p.drawLine(QPointF(24, 7.5), QPointF(24, 40.5));
    p.drawLine(QPointF(7.5, 24), QPointF(40.5, 24));
    fillOnly(p, ink);
    p.drawPath(polyline({{24, 3}, {31.5, 12}, {16.5, 12}}, true));
    p.drawPath(polyline({{24, 45}, {31.5, 36}, {16.5, 36}}, true));
    p.drawPath(polyline({{3, 24}, {12, 16.5}, {12, 31.5}}, true));
    p.drawPath(polyline({{45, 24}, {36, 16.5}, {36, 31.5}}, true));
}

void drawNewFile(QPainter& p)
{
    inkOutlined(p, white);
    p.drawPath(polyline({{10.5, 4.5}, {28.5, 4.5}, {37.5, 13.5}, {37.5, 43.5}, {10.5, 43.5}}, true));
    p.setBrush(Qt::NoBrush);
    p.drawPath(polyline({{28.5, 4.5}, {28.5, 13.5}, {37.5, 13.5}}));
    fillOnly(p, amber);
    p.drawEllipse(QPointF(37.5, 37.5), 7.5, 7.5);
    p.setPen(linePen(white));
    p.drawLine(QPointF(37.5, 33), QPointF(37.5, 42));
    p.drawLine(QPointF(33, 37.5), QPointF(42, 37.5));
}

// A quarter turn round the picture: counter-clockwise (-1) or clockwise (1).
void drawRotate(QPainter& p, int direction)
{
    p.save();
    if (direction > 0) {
        p.translate(48, 0);
        p.scale(-1, 1);
    }
    inkOutlined(p, amberTint);
    p.drawRect(QRectF(19.5, 19.5, 22.5, 22.5));
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7.5, 7.5, 33, 33), 0, 90 * 16);
    fillOnly(p, blue);
    p.drawPath(polyline({{24, 1.5}, {24, 13.5}, {15, 7.5}}, true));
    p.restore();
}

// The picture's frame with arrows into its corners: the whole picture in the view.
void drawZoomFit(QPainter& p)
{
    sheet(p, QRectF(4.5, 4.5, 39, 39));
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
    for (const QPointF& corner : {QPointF(10.5, 10.5), QPointF(37.5, 10.5), QPointF(10.5, 37.5), QPointF(37.5, 37.5)}) {
        const double dx = corner.x() < 24 ? 7.5 : -7.5;
        const double dy = corner.y() < 24 ? 7.5 : -7.5;
        p.drawPath(polyline({{corner.x(), corner.y() + dy}, corner, {corner.x() + dx, corner.y()}}));
    }
}

void drawZoomIn(QPainter& p)
{
    magnifier(p, [](QPainter& q) {
        q.drawLine(QPointF(12, 19.5), QPointF(27, 19.5));
        q.drawLine(QPointF(19.5, 12), QPointF(19.5, 27));
    });
}

void drawZoomOut(QPainter& p)
{
    magnifier(p, [](QPainter& q) { q.drawLine(QPointF(12, 19.5), QPointF(27, 19.5)); });
}

// Three lines of growing width: the pen's style and width.
void drawLineSize(QPainter& p)
{
    QPen pen(ink, kStroke, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2, 1});
    p.setPen(pen);
    p.drawLine(QPointF(6, 10.5), QPointF(42, 10.5));
    p.setPen(QPen(ink, kStroke, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6, 22.5), QPointF(42, 22.5));
    p.setPen(QPen(ink, 3 * kStroke, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6, 37.5), QPointF(42, 37.5));
}

// A bin: the shown picture goes to the trash.
void drawDelete(QPainter& p)
{
    inkOutlined(p, redTint);
    p.drawPath(polyline({{10.5, 13.5}, {37.5, 13.5}, {34.5, 43.5}, {13.5, 43.5}}, true));
    p.setPen(linePen(ink));
    p.drawLine(QPointF(6, 10.5), QPointF(42, 10.5));
    p.drawLine(QPointF(19.5, 4.5), QPointF(28.5, 4.5));
    p.setPen(linePen(red));
    p.drawLine(QPointF(19.5, 19.5), QPointF(19.5, 37.5));
    p.drawLine(QPointF(28.5, 19.5), QPointF(28.5, 37.5));
}

// "1:1": one picture pixel on one screen pixel.
void drawOriginalFit(QPainter& p)
{
    sheet(p, QRectF(1.5, 7.5, 45, 33));
    p.setPen(ink);
    p.setFont(markFont(27, true));
    p.drawText(QRectF(0, 7.5, 48, 33), Qt::AlignCenter, QStringLiteral("1:1"));
}

void drawText(QPainter& p) { letter(p, ink, QRectF(0, 0, 48, 48)); }

// The letter over a bar in the text's colour.
void drawTextColor(QPainter& p)
{
    letter(p, ink, QRectF(0, 0, 48, 36));
    fillOnly(p, red);
    p.drawRect(QRectF(6, 36, 36, 9));
}

// The letter on a coloured ground.
void drawTextBgColor(QPainter& p)
{
    inkOutlined(p, amber);
    p.drawRect(QRectF(4.5, 4.5, 39, 39));
    letter(p, ink, QRectF(4.5, 4.5, 39, 39));
}

// The letter on a checkered ground: what lies under the text shows between its strokes.
void drawTextBgTransparent(QPainter& p)
{
    fillOnly(p, QColor(0xC8, 0xC8, 0xC8));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if ((row + column) % 2 == 0)
                p.drawRect(QRectF(6 + 9 * column, 6 + 9 * row, 9, 9));
    p.setPen(linePen(inkSoft));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 4.5, 39, 39));
    letter(p, ink, QRectF(4.5, 4.5, 39, 39));
}

// A pencil over a free stroke.
void drawSketch(QPainter& p)
{
    p.setPen(linePen(red));
    p.setBrush(Qt::NoBrush);
    QPainterPath stroke;
    stroke.moveTo(4.5, 40.5);
    stroke.cubicTo(12, 30, 16, 46, 24, 39);
    p.drawPath(stroke);
    p.save();
    p.translate(31.5, 16.5);
    p.rotate(45);
    inkOutlined(p, amber);
    p.drawRect(QRectF(-6, -16.5, 12, 27));
    inkOutlined(p, amberTint);
    p.drawPath(polyline({{-6, 10.5}, {6, 10.5}, {0, 19.5}}, true));
    p.restore();
}

void drawLine(QPainter& p)
{
    p.setPen(linePen(red));
    p.drawLine(QPointF(7.5, 40.5), QPointF(40.5, 7.5));
}

void drawRect(QPainter& p)
{
    p.setPen(linePen(red));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 10.5, 39, 27));
}

void drawEllipse(QPainter& p)
{
    p.setPen(linePen(red));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 19.5, 13.5);
}

void drawSelectRang(QPainter& p)
{
    fillOnly(p, blueTint);
    p.drawRect(QRectF(7.5, 10.5, 33, 27));
    selectionFrame(p, QRectF(7.5, 10.5, 33, 27));
}

// Scissors: two blades crossing above two rings.
void drawCut(QPainter& p)
{
    p.setPen(linePen(ink));
    p.drawLine(QPointF(16.5, 4.5), QPointF(31.5, 31.5));
    p.drawLine(QPointF(31.5, 4.5), QPointF(16.5, 31.5));
    inkOutlined(p, redTint);
    p.drawEllipse(QPointF(13.5, 37.5), 6, 6);
    p.drawEllipse(QPointF(34.5, 37.5), 6, 6);
}

// A clipboard with a picture clipped on.
void drawPaste(QPainter& p)
{
    inkOutlined(p, amberTint);
    p.drawRoundedRect(QRectF(7.5, 7.5, 33, 37.5), 3, 3);
    inkOutlined(p, inkSoft);
    p.drawRect(QRectF(16.5, 4.5, 15, 6));
    inkOutlined(p, white);
    p.drawRect(QRectF(13.5, 19.5, 21, 18));
    fillOnly(p, green);
    p.drawPath(polyline({{15, 36}, {21, 28.5}, {25.5, 33}, {28.5, 30}, {33, 36}}, true));
}

// A selection with a small disk: the selected part goes to a file.
void drawSelectSave(QPainter& p)
{
    selectionFrame(p, QRectF(4.5, 4.5, 30, 27));
    inkOutlined(p, blue);
    p.drawRoundedRect(QRectF(22.5, 22.5, 22.5, 22.5), 2, 2);
    inkOutlined(p, white);
    p.drawRect(QRectF(28.5, 34.5, 10.5, 10.5));
}

} // namespace

const std::vector<Glyph>& editBarPictures()
{
    static const std::vector<Glyph> pictures = {
        {"ImgBarNormalMode", drawNormalMode},
        {"ImgBarMove", drawMove},
        {"ImgBarNewFile", drawNewFile},
        {"ImgBarSave", pictureNamed(rulerToolBarPictures(), "DrawRuler02").draw},
        {"ImgBarRotateLeft", [](QPainter& p) { drawRotate(p, -1); }},
        {"ImgBarRotateRight", [](QPainter& p) { drawRotate(p, 1); }},
        {"ImgBarZoomFit", drawZoomFit},
        {"ImgBarZoomIn", drawZoomIn},
        {"ImgBarZoomOut", drawZoomOut},
        // Saving, undo, redo, the colour and copying look as they do on the ruler bar.
        {"ImgBarUndo", pictureNamed(rulerToolBarPictures(), "DrawRuler07").draw},
        {"ImgBarRedo", pictureNamed(rulerToolBarPictures(), "DrawRuler08").draw},
        {"ImgBarLineSize", drawLineSize},
        {"ImgBarColor", pictureNamed(rulerToolBarPictures(), "DrawRuler09").draw},
        {"ImgBarDeleteToolBar", drawDelete},
        // The editor closes as a video does.
        {"ImgBarExitToolBar", pictureNamed(mediaBarPictures(), "MediaExit").draw},
        {"ImgBarOriginalFit", drawOriginalFit},
        {"ImgBarText", drawText},
        {"ImgBarTextColor", drawTextColor},
        {"ImgBarTextBgColor", drawTextBgColor},
        {"ImgBarTextBgTransparent", drawTextBgTransparent},
        {"ImgBarSketch", drawSketch},
        {"ImgBarLine", drawLine},
        {"ImgBarRect", drawRect},
        {"ImgBarEllipse", drawEllipse},
        {"ImgBarSelectRang", drawSelectRang},
        {"ImgBarCut", drawCut},
        {"ImgBarCopy", pictureNamed(rulerToolBarPictures(), "DrawRuler03").draw},
        {"ImgBarPaste", drawPaste},
        {"ImgBarSelectSave", drawSelectSave},
    };
    return pictures;
}

} // namespace artwork
