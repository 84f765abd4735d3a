#pragma once

#include "camera/DrawState.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class TCanvas;

namespace cameraview {

// The one renderer of measurement shapes: the rubber band, the release and the redraw of
// stored items all draw through it, on a canvas whose pen the caller has set up. Points are
// truncated toward zero, saturating; lines and circles reaching far beyond the picture (the
// circle through three nearly collinear points) draw only what falls inside, in time
// proportional to the picture, not to their size.
class ShapePainter {
public:
    // `valueLabels` draws the working item's value labels (the view's ShowDrawInfo).
    ShapePainter(TCanvas& canvas, QSize bitmapSize, std::function<void()> valueLabels = {});

    void line(FloatPoint from, FloatPoint to);
    void line(double x0, double y0, double x1, double y1);
    // A circle in the box centre - radius .. centre + radius.
    void circle(double centreX, double centreY, double radius);
    void ellipse(FloatPoint corner, FloatPoint opposite);
    void rectangle(FloatPoint corner, FloatPoint opposite);
    // The small circle at an angle's vertex.
    void angleMark(FloatPoint centre);
    // An angle's text: 12 points, bold added, in the label colour.
    void angleLabel(QPoint at, const QString& text);
    void valueLabels();

    TCanvas& canvas() { return canvas_; }

private:
    void arc(double centreX, double centreY, double radius);

    TCanvas& canvas_;
    QSize size_;
    std::function<void()> valueLabels_;
};

} // namespace cameraview
