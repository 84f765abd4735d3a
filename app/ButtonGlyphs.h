// The button glyphs shipped under GlyphFolder: a glyph per button and the gray twin that
// stands in its place while the button is hidden.
#pragma once

#include <QString>

class TImage;
class TTntBitBtn;

// Loads "<baseName>.bmp" into the button's glyph; a missing file raises the picture's error.
void LoadGlyph(TTntBitBtn* button, const QString& baseName);
// Loads "<baseName>_Gray.bmp" into the twin's picture.
void LoadGrayTwin(TImage* twin, const QString& baseName);
