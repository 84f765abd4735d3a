#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <functional>
#include <initializer_list>

// The one palette, stroke and button geometry shared by every picture the program ships,
// so that glyphs, placeholders, splash, About box and icon read as one set.
namespace artwork {

namespace palette {
// The window and button face of Qt's default palette: the gray twins are whole button faces
// in this colour, and every glyph is drawn on it, so its lower-left pixel (the colour the bit
// button keys out) is this colour too.
inline const QColor face{0xEF, 0xEF, 0xEF};
inline const QColor ink{0x26, 0x34, 0x45};       // outlines and text
inline const QColor inkSoft{0x6A, 0x7A, 0x8C};   // secondary lines and captions
inline const QColor blue{0x2A, 0x7D, 0xE1};      // the program's accent
inline const QColor blueTint{0xD6, 0xE7, 0xFB};
inline const QColor green{0x1F, 0xA0, 0x6A};     // go: connect, play
inline const QColor greenTint{0xD3, 0xF0, 0xE2};
inline const QColor red{0xE0, 0x48, 0x3E};       // record, stop, leave, delete
inline const QColor redTint{0xFA, 0xDC, 0xD9};
inline const QColor amber{0xF2, 0xA9, 0x3B};     // light, pencil, sun
inline const QColor amberTint{0xFC, 0xEB, 0xCD};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor night{0x1B, 0x26, 0x33};     // dark ground of the About box and the video placeholder
inline const QColor nightSoft{0x2C, 0x3B, 0x4C};
} // namespace palette

// Every line of every picture is this wide, in device pixels.
constexpr double kStroke = 3.0;

// A main button is an 80 x 60 flat face. Its glyph is a 48 x 48 picture drawn on that face
// colour; the bit button centres it, so it lands at (16, 6), and the gray twin, a picture of
// the whole face, shows the glyph in gray at that same place. 48 px leave 6 px above and
// below the drawing, enough for the button's focus and pressed states.
constexpr int kFaceWidth = 80;
constexpr int kFaceHeight = 60;
constexpr int kGlyphSize = 48;
constexpr int kGlyphLeft = (kFaceWidth - kGlyphSize) / 2;
constexpr int kGlyphTop = (kFaceHeight - kGlyphSize) / 2;

// A round-capped, round-joined pen of the common stroke width.
QPen linePen(const QColor& colour);

// A transparent ARGB layer of the given size with an antialiased painter ready on it.
QImage transparentLayer(int width, int height);
void prepare(QPainter& painter);

// An opaque picture of the given size on a solid ground.
QImage opaqueCanvas(int width, int height, const QColor& ground);

// `canvas` with `draw` run on it through a prepared painter.
QImage painted(QImage canvas, const std::function<void(QPainter&)>& draw);

// Shapes drawn next are filled with `fill` and outlined in ink.
void inkOutlined(QPainter& painter, const QColor& fill);

// Shapes drawn next are filled with `fill` and have no outline.
void fillOnly(QPainter& painter, const QColor& fill);

// Straight segments through `points`, back to the first point when `closed`.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false);

// The layer laid over a solid ground of the given colour, as an opaque picture.
QImage flatten(const QImage& layer, const QColor& ground);

// The layer in the grays of a disabled control, alpha kept.
QImage grayed(const QImage& layer);

// The font of the word mark and captions: DejaVu Sans, which the program's dependencies install.
QFont markFont(int pixelSize, bool bold);

} // namespace artwork
