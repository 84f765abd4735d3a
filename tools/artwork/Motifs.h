#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Drawings shared by the glyphs and the larger pictures.
namespace artwork {

struct MicroscopeColours {
    QColor frame;  // base, arm, stage, eyepiece and objective
    QColor tube;
    QColor knob;
    QColor lamp;
    QColor slide;
};

// A flat microscope, tube tilted to the left over the stage, filling the square `box`.
// Its parts are filled shapes without outlines, so it keeps its look at any size.
void drawMicroscope(QPainter& painter, const QRectF& box, const MicroscopeColours& colours);

// A video camera seen from the side, lens to the right, in a 48 x 48 cell at the painter's origin
// (a cell `scale` times as large when scaled).
void drawCamcorder(QPainter& painter, const QColor& outline, const QColor& fill, const QColor& dot,
                   double scale = 1.0);

} // namespace artwork
