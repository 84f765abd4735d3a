#include "ToolPictures.h"

#include "Style.h"

namespace artwork {

namespace {

using namespace palette;

// Each filter shows what it does to one small landscape: a sun over a hill in a frame.
void landscape(QPainter& p, const QColor& ground, const QColor& hill, const QColor& sun)
{
    inkOutlined(p, ground);
    p.drawRect(QRectF(4.5, 7.5, 39, 33));
    fillOnly(p, hill);
    p.drawPath(polyline({{7.5, 37.5}, {19.5, 21}, {27, 30}, {31.5, 25.5}, {40.5, 37.5}}, true));
    fillOnly(p, sun);
    p.drawEllipse(QPointF(33, 16.5), 4.5, 4.5);
}

void drawOriginal(QPainter& p) { landscape(p, blueTint, green, amber); }
void drawGrayLevel(QPainter& p) { landscape(p, QColor(0xE0, 0xE0, 0xE0), QColor(0x70, 0x70, 0x70), QColor(0xB0, 0xB0, 0xB0)); }
void drawComplement(QPainter& p) { landscape(p, QColor(0x29, 0x18, 0x04), QColor(0xE0, 0x5F, 0x95), QColor(0x0D, 0x56, 0xC4)); }
void drawBinary(QPainter& p) { landscape(p, white, ink, white); }

// Only the outlines of the landscape remain, light on dark.
void drawEdgeDetection(QPainter& p)
{
    inkOutlined(p, ink);
    p.drawRect(QRectF(4.5, 7.5, 39, 33));
    p.setPen(linePen(white));
    p.setBrush(Qt::NoBrush);
    p.drawPath(polyline({{7.5, 37.5}, {19.5, 21}, {27, 30}, {31.5, 25.5}, {40.5, 37.5}}));
    p.drawEllipse(QPointF(33, 16.5), 4.5, 4.5);
}

// A sharpened profile: the grey step with its overshoot on either side.
void drawHighPass(QPainter& p)
{
    inkOutlined(p, QColor(0xE0, 0xE0, 0xE0));
    p.drawRect(QRectF(4.5, 7.5, 39, 33));
    p.setPen(linePen(blue));
    p.setBrush(Qt::NoBrush);
    p.drawPath(polyline({{7.5, 31.5}, {19.5, 31.5}, {21, 36}, {27, 12}, {28.5, 16.5}, {40.5, 16.5}}));
}

// The filters close as a video does: the media bar's close picture.
void drawExit(QPainter& p) { pictureNamed(mediaBarPictures(), "MediaExit").draw(p); }

} // namespace

const std::vector<Glyph>& filterBarPictures()
{
    static const std::vector<Glyph> pictures = {
        {"ImaProOriginal", drawOriginal},
        {"ImaProGrayLevel", drawGrayLevel},
        {"ImaProComplement", drawComplement},
        {"ImaProEdgeDetection", drawEdgeDetection},
        {"ImaProBinary", drawBinary},
        {"ImaProHighPass", drawHighPass},
        {"ImaProExit", drawExit},
    };
    return pictures;
}

} // namespace artwork
