#include "Motifs.h"

#include "Style.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

namespace artwork {

void drawMicroscope(QPainter& painter, const QRectF& box, const MicroscopeColours& colours)
{
    // Designed on a 100 x 100 grid.
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100.0, box.height() / 100.0);
    painter.setPen(Qt::NoPen);

    // Arm: a thick curve from the back of the base up to the tube.
    QPainterPath armLine;
    armLine.moveTo(36, 88);
    armLine.cubicTo(20, 72, 22, 46, 46, 34);
    QPainterPathStroker stroker;
    stroker.setWidth(11);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.setBrush(colours.frame);
    painter.drawPath(stroker.createStroke(armLine));

    painter.drawRoundedRect(QRectF(16, 86, 66, 10), 4, 4);   // base
    painter.drawRoundedRect(QRectF(40, 64, 44, 7), 3, 3);    // stage

    painter.setBrush(colours.slide);
    painter.drawRoundedRect(QRectF(52, 60, 22, 4), 1.5, 1.5);

    painter.setBrush(colours.lamp);
    painter.drawEllipse(QPointF(63, 79), 4.5, 4.5);

    painter.setBrush(colours.knob);
    painter.drawEllipse(QPointF(31, 62), 7, 7);

    // Tube along its axis from the eyepiece (top left) down to the objective over the stage.
    const QPointF eyepiece(40, 8);
    const QPointF objective(62, 56);
    const double dx = objective.x() - eyepiece.x();
    const double dy = objective.y() - eyepiece.y();
    const double length = std::hypot(dx, dy);
    painter.translate(eyepiece);
    painter.rotate(std::atan2(dy, dx) * 180.0 / M_PI - 90.0);  // the tube's axis becomes +y
    painter.setBrush(colours.tube);
    painter.drawRoundedRect(QRectF(-8, 7, 16, length - 19), 3, 3);
    painter.setBrush(colours.frame);
    painter.drawRoundedRect(QRectF(-10, 0, 20, 9), 3, 3);            // eyepiece
    painter.drawRoundedRect(QRectF(-5, length - 14, 10, 14), 2, 2);  // objective
    painter.restore();
}

void drawCamcorder(QPainter& painter, const QColor& outline, const QColor& fill, const QColor& dot,
                   double scale)
{
    // Only the shapes grow with `scale`; the outline keeps the common stroke.
    const QTransform grow = QTransform::fromScale(scale, scale);
    const QPainterPath lens = polyline({{32.5, 20.5}, {42.5, 14.5}, {42.5, 34.5}, {32.5, 28.5}}, true);
    QPainterPath body;
    body.addRoundedRect(QRectF(5.5, 13.5, 27, 22), 4, 4);
    QPainterPath light;
    light.addEllipse(QPointF(19, 24.5), 5, 5);

    painter.save();
    painter.setPen(linePen(outline));
    painter.setBrush(fill);
    painter.drawPath(grow.map(lens));
    painter.drawPath(grow.map(body));
    fillOnly(painter, dot);
    painter.drawPath(grow.map(light));
    painter.restore();
}

} // namespace artwork
