#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace artwork {

// A main-button glyph: its file name without extension (as the program spells it) and its drawing
// on a transparent kGlyphSize square.
struct Glyph {
    QString name;
    std::function<void(QPainter&)> draw;
};

const std::vector<Glyph>& buttonGlyphs();

// The drawing alone on a transparent kGlyphSize square.
QImage glyphLayer(const Glyph& glyph);

// The glyph file: the drawing on the button face colour, kGlyphSize square.
QImage glyphPicture(const Glyph& glyph);

// The gray twin: the whole kFaceWidth x kFaceHeight face with the drawing in gray where the
// bit button puts the glyph.
QImage grayTwinPicture(const Glyph& glyph);

} // namespace artwork
