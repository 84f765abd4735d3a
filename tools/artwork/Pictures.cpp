/*
 * Paints the program's larger pictures and its icon, each as a function that picks a canvas and
 * hands painted() a lambda with the drawing. Coordinates are pixels of the finished picture,
 * except in the icon, where they are fractions of the requested size. The microscope motif is
 * shared and only its colours and box change, so an edit to it shows in most of these pictures.
 * Within a lambda later shapes cover earlier ones, so grounds come first.
 */
#include "Pictures.h"

#include "Glyphs.h"
#include "Motifs.h"
#include "Style.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace artwork {

namespace {

using namespace palette;

const QString kName = QStringLiteral("Kvala");

// A stage micrometer: a line with ticks, every fifth one long.
void drawScale(QPainter& p, double left, double right, double y, double pitch, const QColor& colour)
{
    p.setPen(linePen(colour));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    int index = 0;
    // The 0.01 keeps the last tick when repeated addition lands just past the right end. From 60.5
    // to 340.5 at pitch 14 this gives 21 ticks, with long ones at index 0, 5, 10, 15 and 20.
    for (double x = left; x <= right + 0.01; x += pitch, ++index)
        p.drawLine(QPointF(x, y), QPointF(x, y - (index % 5 == 0 ? 12 : 6)));
}

void drawText(QPainter& p, const QPointF& baseline, const QString& text, const QFont& font,
              const QColor& colour, Qt::Alignment horizontal = Qt::AlignLeft)
{
    p.setFont(font);
    p.setPen(colour);
    QPointF at = baseline;
    // The point is the left end of the baseline, so centring moves it back by half the text width.
    // Any other alignment value leaves the text starting at the point.
    if (horizontal & Qt::AlignHCenter)
        at.rx() -= QFontMetricsF(font).horizontalAdvance(text) / 2.0;
    p.drawText(at, text);
}

const Glyph& glyphNamed(const QString& name)
{
    for (const Glyph& glyph : buttonGlyphs())
        if (glyph.name == name)
            return glyph;
    // Ends the program, so a misspelt or renamed glyph stops the run instead of giving a picture
    // without it.
    qFatal("no glyph %s", qPrintable(name));
}

} // namespace

QImage noCameraPicture()
{
    return painted(opaqueCanvas(400, 300, white), [](QPainter& p) {
        fillOnly(p, blueTint);
        p.drawEllipse(QPointF(200, 116), 96, 96);
        drawMicroscope(p, QRectF(138, 50, 124, 124), {ink, blue, blueTint, amber, white});

        // The unplugged cable in a white disc at the lower right of the circle.
        const QPointF badge(270, 180);
        // The disc straddles the edge of the big circle, so its outline in the circle's tint keeps
        // it visible on the white ground. It ends at y 213.5, above the plain strip at the bottom.
        p.setPen(linePen(blueTint));
        p.setBrush(white);
        p.drawEllipse(badge, 32, 32);
        p.drawImage(badge - QPointF(kGlyphSize / 2.0, kGlyphSize / 2.0), glyphLayer(glyphNamed("disconnect")));
    });
}

QImage logoPicture()
{
    return painted(opaqueCanvas(400, 300, white), [](QPainter& p) {
        // The microscope's drawing spans 16 to 84 of its 100-unit box; motif and name are centred
        // as one group.
        const double motif = 120;
        const QFont nameFont = markFont(62, true);
        const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(kName);
        const double gap = 12;
        // With a motif of 120 the visible drawing is 81.6 px wide. The box is then moved left by
        // 0.16 of its size, 19.2 px, so that the drawing and not its empty margin starts at
        // groupLeft.
        const double groupLeft = (400 - (0.68 * motif + gap + nameWidth)) / 2;
        drawMicroscope(p, QRectF(groupLeft - 0.16 * motif, 64, motif, motif),
                       {ink, blue, blueTint, amber, white});
        const double textLeft = groupLeft + 0.68 * motif + gap;
        drawText(p, QPointF(textLeft, 140), kName, nameFont, ink);
        drawText(p, QPointF(textLeft + 3, 170), QStringLiteral("Digital microscope"), markFont(16, false),
                 inkSoft);
        // Half-pixel positions make the 3 px stroke cover whole pixels: the line at 232.5 fills
        // 231 to 234.
        drawScale(p, 60.5, 340.5, 232.5, 14, blue);
    });
}

QImage splashPicture()
{
    return painted(opaqueCanvas(300, 200, white), [](QPainter& p) {
        fillOnly(p, blue);
        p.drawRect(QRectF(0, 0, 300, 132));
        drawMicroscope(p, QRectF(22, 18, 100, 100), {white, blueTint, blueTint, amber, blueTint});
        drawText(p, QPointF(130, 78), kName, markFont(46, true), white);
        drawText(p, QPointF(131, 106), QStringLiteral("Digital microscope"), markFont(14, false), blueTint);
        drawScale(p, 24.5, 276.5, 160.5, 12, inkSoft);
    });
}

QImage aboutPicture()
{
    return painted(opaqueCanvas(300, 350, night), [](QPainter& p) {
        fillOnly(p, nightSoft);
        p.drawEllipse(QPointF(150, 98), 70, 70);
        drawMicroscope(p, QRectF(96, 44, 108, 108), {white, blue, blueTint, amber, night});
        drawText(p, QPointF(150, 202), kName, markFont(36, true), white, Qt::AlignHCenter);
    });
}

QImage videoPlaceholderPicture()
{
    return painted(opaqueCanvas(128, 96, night), [](QPainter& p) {
        fillOnly(p, nightSoft);
        // Eight film perforations along each edge, at x 6, 22 and so on to 118.
        for (int x = 6; x < 128; x += 16) {
            p.drawRoundedRect(QRectF(x, 5, 8, 7), 2, 2);
            p.drawRoundedRect(QRectF(x, 84, 8, 7), 2, 2);
        }
        const double scale = 1.4;
        // Only moved, not scaled: drawCamcorder() enlarges its own shapes, and scaling the painter
        // too would enlarge them twice and thicken the outline. The cell is 67.2 px wide, so it
        // starts at (30.4, 14.4).
        p.translate((128 - kGlyphSize * scale) / 2, (96 - kGlyphSize * scale) / 2);
        drawCamcorder(p, white, nightSoft, red, scale);
    });
}

QImage iconPicture(int size)
{
    return painted(transparentLayer(size, size), [&](QPainter& p) {
        const double s = size;
        fillOnly(p, blue);
        p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
        // The drawing spans x 16..84 and y 8..96 of its box; centred and large, so that it still
        // reads at 16 px, where the tube is white too.
        const double box = s * 0.92;
        const QColor tube = size <= 32 ? white : blueTint;
        // The drawing's vertical middle is (8 + 96) / 2 = 52 of 100, hence 0.52 for y against 0.5
        // for x.
        drawMicroscope(p, QRectF(s / 2 - 0.5 * box, s / 2 - 0.52 * box, box, box),
                       {white, tube, blueTint, amber, blueTint});
    });
}

} // namespace artwork
