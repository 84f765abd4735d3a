#pragma once

#include "platform/ui/TColor.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class TBitmap;
class QFont;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
// Copy draws in the pen's colour; black and white draw in theirs whatever the pen's colour.
enum TPenMode { pmCopy, pmBlack, pmWhite };
enum TBrushStyle { bsSolid, bsClear };
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Sizes are points at a fixed 96 pixels per inch, whatever the screen: the rulers and labels
// measure their own text, and a picture saved on one machine looks the same on another.
struct TFont {
    QString Name = QStringLiteral("DejaVu Sans");
    int Size = 8;
    TColor Color = clBlack;
    TFontStyles Style = 0;

    static constexpr int PixelsPerInch = 96;
    // The character height in pixels, negative as for a font given in points: 8 pt is -11.
    int Height() const;
    // A negative height sets the character height in pixels; a positive one is taken alike.
    // The height is kept exactly (14 pixels is no whole number of points) until Size is set
    // to another value.
    void SetHeight(int height);
    int PixelSize() const { return -Height(); }

private:
    int heightInPixels_ = 0; // set by SetHeight, for as long as Size is still sizeAtHeight_
    int sizeAtHeight_ = 0;
};

// One drawing call, as a test's recorder sees it: positions without the glyphs.
struct CanvasCall {
    enum Kind { Line, Rectangle, Ellipse, Text, Draw, FillRect };
    Kind kind = Line;
    // Line: from (left, top) to (right, bottom); shapes: the box as given; text and drawn
    // pictures: the top-left corner and the size.
    int left = 0, top = 0, right = 0, bottom = 0;
    QString text;
    int fontSize = 0;
    TFontStyles fontStyle = 0;
    TColor color = 0;  // the pen's for lines and shapes, the font's for text, the brush's for fills
    int penWidth = 0;
    TPenStyle penStyle = psSolid;
};

// Draws on a bitmap with the pixel rules the measurement drawing is written for:
// - a line of width 1 paints its start pixel and not its end pixel, in every direction, and
//   a line of no length paints nothing; dashes and dots follow a pixel counter that runs on
//   along connected lines and restarts at MoveTo;
// - a wider pen is solid whatever its style and stamps a round tip of its width on each of
//   those pixels: round ends, round joins and round corners;
// - the pen modes black and white paint every pixel of a line or outline in that colour,
//   whatever the pen's colour; the brush keeps its own;
// - Rectangle and Ellipse cover left..right-1 and top..bottom-1 (an inverted box is turned
//   round), filled with the brush unless it is clear, outlined with the pen; a dashed or
//   dotted rectangle runs its pattern once round from the top-left corner;
// - text is placed by its top-left corner, aliased (no blended pixel may reach a layer keyed
//   on white), with the brush behind it unless the brush is clear;
// - only what falls inside the bitmap costs anything: a circle the size of a city draws its
//   visible arc in time proportional to the bitmap.
// An 8-bit bitmap becomes 24-bit at its first drawing. While locked, the bitmap hears of its
// changes once, at the last Unlock.
class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void FillRect(const QRect& rect);
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Copies the picture unscaled with its top-left corner at (x, y).
    void Draw(int x, int y, const TBitmap& source);
    // Copies the source's rectangle onto this bitmap's, stretched when their sizes differ.
    void CopyRect(const QRect& dest, const TBitmap& source, const QRect& sourceRect);
    QRect ClipRect() const;
    TColor Pixel(int x, int y) const;

    void Lock();
    void Unlock();

    // Tests: every call is reported here before it is drawn.
    std::function<void(const CanvasCall&)> OnCall;

private:
    bool prepare();
    void report(CanvasCall::Kind kind, int left, int top, int right, int bottom, TColor color,
                const QString& text = QString());
    // One row of a pen's round tip: the pixels lo..hi across, dy below the path.
    struct TipRow {
        int dy, lo, hi;
    };
    const std::vector<TipRow>& tip(int width);
    TColor strokeColor() const;
    void plot(int x, int y, int width, TColor color);
    void fillSpan(int x0, int x1, int y, TColor color);
    void line(int x0, int y0, int x1, int y1);
    void outline(long long l, long long t, long long r, long long b);
    void styledOutline(long long l, long long t, long long r, long long b);
    void ellipseOutline(double cx, double cy, double a, double b, int left, int top, int right, int bottom);
    void ellipseFill(double cx, double cy, double a, double b, int top, int bottom);
    void changed(const QRect& area);
    QFont qtFont() const;

    TBitmap& bitmap_;
    QPoint penPos_;
    long long styleCounter_ = 0;
    int locks_ = 0;
    QRect dirty_;
    int tipWidth_ = 0;
    std::vector<TipRow> tipRows_;
};
