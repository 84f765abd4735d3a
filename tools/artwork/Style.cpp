/*
 * Supplies the canvases, pens, fills and image conversions that the picture code builds on. A
 * picture usually starts as a canvas, goes through painted() with a drawing function, and may then
 * be flattened or grayed. The pen and brush helpers change the painter they are given and restore
 * nothing, so their setting holds until the next change.
 */
#include "Style.h"

#include <QFont>

namespace artwork {

QPen linePen(const QColor& colour)
{
    return QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage transparentLayer(int width, int height)
{
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    layer.fill(Qt::transparent);
    return layer;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage opaqueCanvas(int width, int height, const QColor& ground)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(ground);
    return picture;
}

QImage painted(QImage canvas, const std::function<void(QPainter&)>& draw)
{
    QPainter painter(&canvas);
    prepare(painter);
    draw(painter);
    // The painter has to let go of the canvas before the canvas is handed back.
    painter.end();
    return canvas;
}

void inkOutlined(QPainter& painter, const QColor& fill)
{
    painter.setPen(linePen(palette::ink));
    painter.setBrush(fill);
}

void fillOnly(QPainter& painter, const QColor& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    // Closing joins the last corner to the first with a round join, where a repeated first point
    // would leave two line ends.
    if (closed)
        path.closeSubpath();
    return path;
}

QImage flatten(const QImage& layer, const QColor& ground)
{
    QImage picture(layer.size(), QImage::Format_RGB32);
    picture.fill(ground);
    QPainter painter(&picture);
    painter.drawImage(0, 0, layer);
    return picture;
}

QImage grayed(const QImage& layer)
{
    // Lightness squeezed into the upper half of the scale: dark ink becomes a mid gray,
    // white stays near white, so the twin reads as the same button switched off.
    QImage gray = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const QRgb pixel = row[x];
            const int luma = (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
            // Ink (38, 52, 69) has luma 49 and becomes 152; black becomes 128 and white stays 255.
            const int level = 128 + luma / 2;
            row[x] = qRgba(level, level, level, qAlpha(pixel));
        }
    }
    return gray.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QFont markFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text the same whatever the screen resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace artwork
