#pragma once

#include "Glyphs.h"

#include <QImage>

#include <vector>

namespace artwork {

// Tool-bar pictures are kToolPictureSize squares: drawn on the 48 x 48 glyph grid with the
// common stroke, then reduced to a third, so each line ends one pixel wide as on the buttons.
constexpr int kToolPictureSize = 16;

// The ruler tool bar's image list in its order: 0-10 the buttons (freeze, open picture, save,
// copy, scale, label options, overlap, undo, redo, colour, clear), 11-20 the shape menu
// (none, line, two-point circle, three-point circle, ellipse, square, rectangle, three-point
// angle, three-point fillet, four-point angle). The name is the file name without extension.
const std::vector<Glyph>& rulerToolBarPictures();

// The live-video switch bar: compare, cross-hair, video adjustment, measure.
const std::vector<Glyph>& switchBarPictures();

// The media bar while a video plays: play, pause, stop, repeat, the four flips (normal, upside
// down, mirrored, turned half round) and close.
const std::vector<Glyph>& mediaBarPictures();

// The live-video bars: the cross-hair bar (cross, corner marks, rectangle, circle, colour,
// clear), the compare bar (view picture, file, blend, the four splits, knock-out colour,
// snapshot with the overlay) and the video-control bar (the four flips, brightness,
// contrast, exposure).
const std::vector<Glyph>& liveBarPictures();

// The filter bar: the unfiltered picture, grey level, complement, edge detection, black and
// white, high pass, and the way out.
const std::vector<Glyph>& filterBarPictures();

// The picture editor's two bars, each picture named after its button without the underscore
// (ImgBarSketch for ImgBar_Sketch): the first bar's 15 buttons, then the second's 14.
const std::vector<Glyph>& editBarPictures();

// The picture of that name in the set; the set's first when none has it.
const Glyph& pictureNamed(const std::vector<Glyph>& set, const QString& name);

// The picture file: the drawing reduced to kToolPictureSize on the button face colour.
QImage toolPicture(const Glyph& glyph);

} // namespace artwork
