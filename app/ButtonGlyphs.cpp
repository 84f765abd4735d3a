/*
 * Builds a bitmap's path from its base name and loads it into a button's glyph or a twin image.
 */
#include "app/ButtonGlyphs.h"

#include "app/Globalvar.h"

#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntBitBtn.h"

namespace {

// No separator is put between GlyphFolder and the name, so GlyphFolder has to bring its own.
QString glyphFile(const QString& name) { return ui::programFolder() + "/" + GlyphFolder + name + ".bmp"; }

} // namespace

void LoadGlyph(TTntBitBtn* button, const QString& baseName)
{
    button->Glyph()->LoadFromFile(glyphFile(baseName));
    button->update();
}

void LoadGrayTwin(TImage* twin, const QString& baseName)
{
    twin->Picture()->Bitmap()->LoadFromFile(glyphFile(baseName + "_Gray"));
}
