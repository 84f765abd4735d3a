/*
 * Checks which pixels TCanvas paints, down to the single pixel. Most tests draw on a white 24-bit
 * bitmap, gather what is no longer white with paintedPixels() and compare that with sets built by
 * row() and column(), or probe chosen points. Two conventions run through the expected values: a
 * line leaves out its end point, and a box leaves out its right and bottom edge. makeWhite()
 * clears the picture between steps but leaves pen and brush as they were, and several tests build
 * on that.
 */
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// TColor holds red in the low byte and blue in the high one, the reverse of QRgb, so 0x800000 is a
// dark blue.
constexpr TColor kGrey = 0x808080;
constexpr TColor kNavy = 0x800000;
constexpr TColor kYellow = 0x00FFFF;

// A white 24-bit bitmap to draw on.
void makeWhite(TBitmap& bitmap, int width, int height)
{
    // Setting the size a bitmap already has keeps its pixels, so the fill is what wipes an earlier
    // drawing.
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    bitmap.image().fill(Qt::white);
}

// Anything not exactly white counts as painted, so drawing in white goes unseen and tests that do
// so need another background.
Pixels paintedPixels(TBitmap& bitmap)
{
    Pixels painted;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixel(x, y) != clWhite)
                painted.insert({x, y});
    return painted;
}

// Both ends are included and may come in either order: row(10, 10, 19) is ten pixels.
Pixels row(int y, int fromX, int toX)
{
    Pixels pixels;
    for (int x = std::min(fromX, toX); x <= std::max(fromX, toX); ++x)
        pixels.insert({x, y});
    return pixels;
}

Pixels column(int x, int fromY, int toY)
{
    Pixels pixels;
    for (int y = std::min(fromY, toY); y <= std::max(fromY, toY); ++y)
        pixels.insert({x, y});
    return pixels;
}

// A line from 10 to 20 paints 10..19, and the way back paints 11..20, so lines drawn end to end do
// not paint their joint twice. Equal start and end paint nothing. The pen position still moves to
// the end point itself.
TEST(Canvas, ThinLinesPaintTheirStartAndNotTheirEndInEveryDirection)
{
    struct Case {
        const char* name;
        QPoint from, to;
        Pixels expected;
    };
    const Case cases[] = {
        {"rightwards", {10, 10}, {20, 10}, row(10, 10, 19)},
        {"leftwards", {20, 10}, {10, 10}, row(10, 11, 20)},
        {"downwards", {5, 2}, {5, 8}, column(5, 2, 7)},
        {"upwards", {5, 8}, {5, 2}, column(5, 3, 8)},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"diagonal back", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {"zero length", {7, 7}, {7, 7}, {}},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        makeWhite(bitmap, 32, 32);
        TCanvas* canvas = bitmap.Canvas();
        canvas->Pen.Color = clRed;
        canvas->MoveTo(c.from.x(), c.from.y());
        canvas->LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(paintedPixels(bitmap), c.expected) << c.name;
        EXPECT_EQ(canvas->PenPos(), c.to) << c.name;
    }
}

TEST(Canvas, ShallowLinesStepOncePerColumnAndReachTheirEnd)
{
    TBitmap bitmap;
    makeWhite(bitmap, 40, 10);
    bitmap.Canvas()->Pen.Color = clBlack;
    bitmap.Canvas()->MoveTo(0, 0);
    bitmap.Canvas()->LineTo(30, 3);
    const Pixels painted = paintedPixels(bitmap);
    // Columns 0 to 29 with one pixel each; the end at x = 30 is left out. At x = 29 the exact
    // height is 2.9, hence row 3.
    EXPECT_EQ(painted.size(), 30u);
    EXPECT_TRUE(painted.count({0, 0}));
    EXPECT_TRUE(painted.count({29, 3}));
    // The slope is 1/10, and the painted row may be at most half a pixel off. The small extra
    // allows for rounding at ties such as x = 5, where the exact height is 0.5.
    for (const auto& [x, y] : painted)
        EXPECT_LE(std::abs(y - x / 10.0), 0.5 + 1e-9) << x << "," << y;

    // Started far outside, the line is walked from where it enters, on the same pixels.
    makeWhite(bitmap, 40, 10);
    // This line also passes through (0, 0) with slope 1/10, so the same check holds, now over all
    // 40 columns of the bitmap.
    bitmap.Canvas()->MoveTo(-1000, -100);
    bitmap.Canvas()->LineTo(1000, 100);
    const Pixels entered = paintedPixels(bitmap);
    EXPECT_EQ(entered.size(), 40u);
    for (const auto& [x, y] : entered)
        EXPECT_LE(std::abs(y - x / 10.0), 0.5 + 1e-9) << x << "," << y;
}

TEST(Canvas, DotsFollowAPixelCounterAcrossConnectedLines)
{
    TBitmap bitmap;
    makeWhite(bitmap, 20, 4);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Style = psDot;
    // The first line paints pixels 0..3 and uses up counts 0 to 3. The second starts at x = 4 with
    // count 4, so 4 and 5 are off, 6 to 8 on and 9 to 11 off again.
    canvas->MoveTo(0, 1);
    canvas->LineTo(4, 1);
    canvas->LineTo(12, 1);
    // Three on, three off, the count running on from the first line into the second.
    Pixels expected = row(1, 0, 2);
    for (const auto& p : row(1, 6, 8))
        expected.insert(p);
    EXPECT_EQ(paintedPixels(bitmap), expected);

    // MoveTo starts the pattern afresh.
    makeWhite(bitmap, 20, 4);
    // The pen is still dotted. Of the pixels 10..13 the first three are on, which they would not
    // be if the old count of 12 pixels had gone on from another phase.
    canvas->MoveTo(10, 2);
    canvas->LineTo(14, 2);
    EXPECT_EQ(paintedPixels(bitmap), row(2, 10, 12));
}

TEST(Canvas, BoxesCoverLeftToRightMinusOneAndTurnRoundWhenInverted)
{
    // A QRect built from two points keeps them even when they are the wrong way round, so the
    // second box reaches the canvas with left 20 and right 10.
    for (const QRect& box : {QRect(QPoint(10, 10), QPoint(20, 20)), QRect(QPoint(20, 20), QPoint(10, 10))}) {
        TBitmap bitmap;
        makeWhite(bitmap, 32, 32);
        TCanvas* canvas = bitmap.Canvas();
        // With a clear brush just the outline is painted, so the four edges are the complete
        // expected set.
        canvas->Brush.Style = bsClear;
        canvas->Rectangle(box.left(), box.top(), box.right(), box.bottom());
        Pixels expected = row(10, 10, 19);
        for (const Pixels& edge : {row(19, 10, 19), column(10, 10, 19), column(19, 10, 19)})
            expected.insert(edge.begin(), edge.end());
        EXPECT_EQ(paintedPixels(bitmap), expected);

        makeWhite(bitmap, 32, 32);
        // Pen and brush share a colour, so outline and filling are measured as one shape.
        canvas->Brush.Style = bsSolid;
        canvas->Brush.Color = clBlue;
        canvas->Pen.Color = clBlue;
        canvas->Ellipse(box.left(), box.top(), box.right(), box.bottom());
        const Pixels ellipse = paintedPixels(bitmap);
        // The starting values lie outside the 32 x 32 bitmap, so the first painted pixel replaces
        // them; with nothing painted the comparison below fails.
        int left = 99, right = -1, top = 99, bottom = -1;
        for (const auto& [x, y] : ellipse) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        EXPECT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(QPoint(10, 10), QPoint(19, 19)));
        EXPECT_TRUE(ellipse.count({15, 15})) << "filled";
        EXPECT_FALSE(ellipse.count({10, 10})) << "a corner of the box";
    }
}

TEST(Canvas, ShapesFarLargerThanTheBitmapDrawWhatFallsInside)
{
    TBitmap bitmap;
    makeWhite(bitmap, 640, 480);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush.Style = bsClear;
    // A circle a billion pixels across whose top touches row 240 at x = 320.
    const int r = 1'000'000'000;
    canvas->Ellipse(320 - r, 240, 320 + r, 240 + 2 * r);
    EXPECT_NE(canvas->Pixel(320, 240), clWhite);
    EXPECT_EQ(canvas->Pixel(320, 239), clWhite);
    EXPECT_EQ(canvas->Pixel(320, 241), clWhite);
    EXPECT_NE(canvas->Pixel(0, 240), clWhite) << "the arc is flat across the picture";

    makeWhite(bitmap, 640, 480);
    // The end points fit into an int, but their distance of 4,000,000,000 does not.
    canvas->MoveTo(-2'000'000'000, 100);
    canvas->LineTo(2'000'000'000, 100);
    EXPECT_EQ(paintedPixels(bitmap), row(100, 0, 639));
}

TEST(Canvas, WidePensPaintABandAroundThePath)
{
    TBitmap bitmap;
    makeWhite(bitmap, 32, 32);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Width = 3;
    // The path covers x = 5..14 in row 10. A pen three wide reaches one pixel further on each
    // side, giving columns 4..15 and rows 9..11.
    canvas->MoveTo(5, 10);
    canvas->LineTo(15, 10);
    Pixels expected;
    for (int y = 9; y <= 11; ++y)
        for (const auto& p : row(y, 4, 15))
            expected.insert(p);
    EXPECT_EQ(paintedPixels(bitmap), expected);
}

TEST(Canvas, WidePensStampARoundTipOnEachPixelOfThePath)
{
    // A one-pixel line under a wide pen is the tip alone: width x width across, corners cut
    // from 4 on. Even widths sit half a pixel right of and below the path's pixel.
    const struct {
        int width;
        // The number of pixels in the tip: at width 4 the square's 16 less one per corner leave
        // 12, at width 8 the 64 less three per corner leave 52.
        size_t pixels;
        QRect box;
    } cases[] = {
        {2, 4, QRect(20, 20, 2, 2)},   {3, 9, QRect(19, 19, 3, 3)},   {4, 12, QRect(19, 19, 4, 4)},
        {5, 21, QRect(18, 18, 5, 5)},  {6, 32, QRect(18, 18, 6, 6)},  {8, 52, QRect(17, 17, 8, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        TBitmap bitmap;
        makeWhite(bitmap, 40, 40);
        TCanvas* canvas = bitmap.Canvas();
        canvas->Pen.Width = c.width;
        canvas->MoveTo(20, 20);
        // The end point is left out, so the path is the single pixel (20, 20).
        canvas->LineTo(21, 20);
        const Pixels painted = paintedPixels(bitmap);
        EXPECT_EQ(painted.size(), c.pixels);
        // Uniting a null QRect with another gives the other, so the first pixel needs no special
        // case.
        QRect bounds;
        for (const auto& [x, y] : painted)
            bounds |= QRect(x, y, 1, 1);
        EXPECT_EQ(bounds, c.box);
    }

    // A slanting wide line: a band of its width round the path from its first pixel to its
    // last, round at both ends, with no gap and nothing beyond.
    TBitmap bitmap;
    makeWhite(bitmap, 60, 50);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Width = 7;
    canvas->MoveTo(10, 10);
    canvas->LineTo(41, 31); // its last pixel is (40, 30)
    const QPointF a(10, 10), b(40, 30);
    // Distance from p to the line between a and b. t is the foot of the perpendicular along that
    // line; holding it to 0..1 measures points beyond an end from the end itself, which is what
    // makes the expected band round there.
    const auto distance = [&](QPointF p) {
        const QPointF ab = b - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = p - (a + t * ab);
        return std::hypot(d.x(), d.y());
    };
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            // Half the pen's width is 3.5. Pixels up to 2.5 away must be painted and those beyond
            // 4.25 must not; the ring in between is left open, because there the result hangs on
            // how the edge is rounded.
            const double d = distance(QPointF(x, y));
            const bool painted = canvas->Pixel(x, y) != clWhite;
            if (d <= 2.5) {
                EXPECT_TRUE(painted) << x << "," << y;
            } else if (d > 3.5 + 0.75) {
                EXPECT_FALSE(painted) << x << "," << y;
            }
        }
    // (7, 7) is about 4.24 from the first pixel, just inside the ring the loop leaves open, so it
    // is checked by itself; the same goes for (43, 33) and the last pixel.
    EXPECT_EQ(canvas->Pixel(7, 7), clWhite) << "the corner a square end would paint";
    EXPECT_EQ(canvas->Pixel(43, 33), clWhite) << "the corner a square end would paint";
}

TEST(Canvas, WidePensJoinAndTurnCornersRound)
{
    TBitmap bitmap;
    makeWhite(bitmap, 60, 60);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Width = 8;
    canvas->MoveTo(10, 40);
    canvas->LineTo(40, 40);
    canvas->LineTo(40, 10);
    // The tip spans -3..+4 round each pixel; a square one would fill out to (44, 44).
    EXPECT_EQ(canvas->Pixel(44, 44), clWhite);
    // 40 + 4, the tip's furthest reach to the right, on the row of the corner pixel itself. On the
    // left the reach is 3, so the line starting at x = 10 begins at 7 and leaves 6 white.
    EXPECT_EQ(canvas->Pixel(44, 40), clBlack);
    EXPECT_EQ(canvas->Pixel(43, 42), clBlack) << "the join is filled";
    EXPECT_EQ(canvas->Pixel(6, 40), clWhite) << "the start's tip is round too";
    EXPECT_EQ(canvas->Pixel(7, 40), clBlack);

    makeWhite(bitmap, 60, 60);
    canvas->Brush.Style = bsClear;
    // The pen is still 8 wide. The left band covers 10 - 3 = 7 to 10 + 4 = 14, so (15, 15) is the
    // first clear pixel inside, and the right and bottom bands end at 49 + 4 = 53 and 39 + 4 = 43.
    canvas->Rectangle(10, 10, 50, 40); // the frame runs over the pixels 10..49 and 10..39
    const struct {
        int x, y;
        bool painted;
        const char* what;
    } pixels[] = {
        {7, 7, false, "outer corner, cut round"},      {53, 43, false, "outer corner, cut round"},
        {7, 25, true, "left band"},                     {53, 25, true, "right band"},
        {30, 7, true, "top band"},                      {30, 43, true, "bottom band"},
        {8, 8, true, "inside the round corner"},        {14, 14, true, "inner corner"},
        {15, 15, false, "the clear inside"},            {30, 25, false, "the clear inside"},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(canvas->Pixel(p.x, p.y) != clWhite, p.painted) << p.what << " " << p.x << "," << p.y;
}

TEST(Canvas, BlackAndWhitePenModesPaintInTheirColourAndLeaveTheBrushAlone)
{
    const struct {
        TPenMode mode;
        TColor expected;
    } cases[] = {{pmCopy, clRed}, {pmBlack, clBlack}, {pmWhite, clWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TBitmap bitmap;
        makeWhite(bitmap, 60, 40);
        TCanvas* canvas = bitmap.Canvas();
        // On a white picture pmWhite could not be told from drawing nothing, hence the grey
        // ground. The brush turns blue only after the ground is filled.
        canvas->Brush.Color = kGrey;
        canvas->FillRect(QRect(0, 0, 60, 40));
        canvas->Pen.Color = clRed;
        canvas->Pen.Mode = c.mode;
        canvas->Brush.Color = clBlue;
        // The two lines lie at y = 4 and y = 10, far enough apart for the wider one not to cover
        // the other.
        for (const int width : {1, 4}) {
            canvas->Pen.Width = width;
            canvas->MoveTo(2, 2 + 2 * width);
            canvas->LineTo(20, 2 + 2 * width);
            EXPECT_EQ(canvas->Pixel(10, 2 + 2 * width), c.expected) << "line of width " << width;
        }
        // Back to one pixel, so that x = 25 is the rectangle's outline and (32, 12) lies well
        // within its filling.
        canvas->Pen.Width = 1;
        canvas->Rectangle(25, 5, 40, 20);
        EXPECT_EQ(canvas->Pixel(25, 12), c.expected) << "rectangle outline";
        EXPECT_EQ(canvas->Pixel(32, 12), clBlue) << "rectangle fill";
        // The box covers columns 42..57 and rows 5..20, so near the middle row the outline touches
        // x = 42.
        canvas->Ellipse(42, 5, 58, 21);
        EXPECT_EQ(canvas->Pixel(42, 13), c.expected) << "ellipse outline";
        EXPECT_EQ(canvas->Pixel(50, 13), clBlue) << "ellipse fill";
    }
}

TEST(Canvas, DottedFrameRunsItsPatternOnceRoundAndLeavesThePenWhereItWas)
{
    TBitmap bitmap;
    makeWhite(bitmap, 32, 32);
    TCanvas* canvas = bitmap.Canvas();
    // A dark ground shows that the gaps of the pattern are left alone and not filled with white or
    // the brush colour.
    canvas->Brush.Color = kNavy;
    canvas->FillRect(QRect(0, 0, 32, 32));
    canvas->Pen.Style = psDot;
    canvas->Pen.Mode = pmBlack;
    canvas->Pen.Color = kNavy; // what copy mode would paint: invisible on this picture
    canvas->Brush.Style = bsClear;
    // A place away from the frame, so the last check can tell whether drawing the rectangle moved
    // the pen.
    canvas->MoveTo(3, 4);
    canvas->Rectangle(10, 10, 20, 20);

    // Clockwise from the top-left: three on, three off, over the frame's 36 pixels.
    const struct {
        int x, y;
        bool black;
    } frame[] = {
        {10, 10, true},  {11, 10, true},  {12, 10, true},  {13, 10, false}, {16, 10, true},  {19, 10, false},
        {19, 12, false}, {19, 13, true},  {19, 15, true},  {19, 16, false}, {19, 19, true},  {17, 19, true},
        {16, 19, false}, {11, 19, true},  {10, 19, false}, {10, 17, false}, {10, 16, true},  {10, 13, false},
    };
    // A pixel's place along the frame, modulo 6, decides: 0 to 2 are black. (19, 10) is number 9,
    // so 3 and off; (19, 13) is number 12, so 0 and on. The pattern runs on round the corners
    // without starting again.
    for (const auto& p : frame)
        EXPECT_EQ(canvas->Pixel(p.x, p.y) == clBlack, p.black) << p.x << "," << p.y;
    int black = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            black += canvas->Pixel(x, y) == clBlack;
    // The frame has 4 * 10 - 4 = 36 pixels, six full rounds of the pattern with three black pixels
    // in each.
    EXPECT_EQ(black, 18);
    EXPECT_EQ(canvas->Pixel(15, 15), kNavy) << "the clear brush leaves the inside";
    EXPECT_EQ(canvas->PenPos(), QPoint(3, 4));
}

TEST(Canvas, DashedEllipsesLeaveGapsAlongTheSolidOutline)
{
    TBitmap bitmap;
    makeWhite(bitmap, 64, 64);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush.Style = bsClear;
    canvas->Ellipse(8, 12, 56, 50);
    // The solid outline is the reference: a dashed one may leave out some of its pixels but must
    // not add others.
    const Pixels solid = paintedPixels(bitmap);

    for (const TPenStyle style : {psDot, psDash, psDashDot}) {
        SCOPED_TRACE(int(style));
        makeWhite(bitmap, 64, 64);
        canvas->Pen.Style = style;
        canvas->Ellipse(8, 12, 56, 50);
        const Pixels dashed = paintedPixels(bitmap);
        for (const auto& p : dashed)
            EXPECT_TRUE(solid.count(p)) << p.first << "," << p.second << " off the outline";
        // Wide limits that suit the three styles, whose dashes differ in length: clearly more than
        // a few dots, clearly less than the full outline.
        EXPECT_GT(dashed.size(), solid.size() / 3);
        EXPECT_LT(dashed.size(), solid.size() * 9 / 10);
    }
    canvas->Pen.Style = psSolid;
}

TEST(Canvas, CopyRectCopiesOneToOneOrStretched)
{
    // A 4 x 2 source: left half red, right half blue, one green pixel at (3, 1).
    TBitmap source;
    makeWhite(source, 4, 2);
    source.Canvas()->Brush.Color = clRed;
    source.Canvas()->FillRect(QRect(0, 0, 2, 2));
    source.Canvas()->Brush.Color = clBlue;
    source.Canvas()->FillRect(QRect(2, 0, 2, 2));
    // Set on the image directly; one odd pixel away from the centre shows up a copy that is
    // mirrored or shifted.
    source.image().setPixel(3, 1, qRgb(0, 255, 0));

    TBitmap target;
    makeWhite(target, 20, 20);
    // Rectangles are given here as x, y, width, height. Source pixel (3, 1) lies one right of and
    // one below the copied part's corner, so it lands on (6, 7). The white checks that follow are
    // the neighbours just outside the 2 x 2 target.
    target.Canvas()->CopyRect(QRect(5, 6, 2, 2), source, QRect(2, 0, 2, 2));
    EXPECT_EQ(target.Canvas()->Pixel(5, 6), clBlue);
    EXPECT_EQ(target.Canvas()->Pixel(6, 7), clLime);
    EXPECT_EQ(target.Canvas()->Pixel(4, 6), clWhite);
    EXPECT_EQ(target.Canvas()->Pixel(7, 6), clWhite);
    EXPECT_EQ(target.Canvas()->Pixel(5, 8), clWhite);

    // Doubled: each source pixel becomes a 2 x 2 block, with hard edges.
    makeWhite(target, 20, 20);
    target.Canvas()->CopyRect(QRect(0, 0, 8, 4), source, QRect(0, 0, 4, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The green pixel (3, 1) grows into columns 6..7 and rows 2..3. Exact colours are
            // expected, so a smoothing stretch would fail along the borders.
            const TColor expected = x >= 6 && y >= 2 ? clLime : x < 4 ? clRed : clBlue;
            EXPECT_EQ(target.Canvas()->Pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(target.Canvas()->Pixel(8, 0), clWhite);
    EXPECT_EQ(target.Canvas()->Pixel(0, 4), clWhite);
}

TEST(Canvas, TextIsAliasedInItsOwnColourOverAClearBrush)
{
    TBitmap bitmap;
    makeWhite(bitmap, 120, 40);
    TCanvas* canvas = bitmap.Canvas();
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign marks a character height and not a cell
    // height, as in Windows fonts.
    EXPECT_EQ(canvas->Font.Height(), -11) << "8 points at 96 pixels per inch";
    canvas->Brush.Style = bsClear;
    canvas->Font.Color = clBlue;
    canvas->Font.Style = fsBold;
    canvas->TextOut(4, 6, QStringLiteral("H=8.00mm"));
    const Pixels painted = paintedPixels(bitmap);
    ASSERT_FALSE(painted.empty());
    for (const auto& [x, y] : painted) {
        // Smoothed text would leave mixtures of blue and white at the edges of the letters. The
        // first such pixel ends the test, which saves a flood of messages.
        ASSERT_EQ(canvas->Pixel(x, y), clBlue) << "blended pixel at " << x << "," << y;
        // The text must stay within the cell that TextWidth and TextHeight report, starting at the
        // point given.
        EXPECT_GE(x, 4);
        EXPECT_GE(y, 6);
        EXPECT_LT(x, 4 + canvas->TextWidth(QStringLiteral("H=8.00mm")));
        EXPECT_LT(y, 6 + canvas->TextHeight(QStringLiteral("H")));
    }

    // A solid brush fills the text's cell.
    makeWhite(bitmap, 120, 40);
    // The corner of the cell lies outside the rounded digit, so its colour comes from the brush.
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = clLime;
    canvas->TextOut(0, 0, QStringLiteral("0"));
    EXPECT_EQ(canvas->Pixel(0, 0), clLime);
}

TEST(Canvas, FontFromAPixelHeightKeepsItUntilThePointSizeChanges)
{
    const struct {
        int height, points;
    } cases[] = {{-11, 8}, {-14, 11}, {-15, 11}, {-18, 14}, {-48, 36}, {15, 11}};
    // Points are the height times 72 / 96, with halves rounded up: 14 gives 10.5 and so 11, 18
    // gives 13.5 and so 14. Going back from 11 points would give 15, not 14, so the font has to
    // remember the height it was set to. A positive height is treated like its negative.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        TFont font;
        font.SetHeight(c.height);
        EXPECT_EQ(font.Height(), -std::abs(c.height));
        EXPECT_EQ(font.Size, c.points);
    }
    TFont font;
    font.SetHeight(-14);
    // 36 * 96 / 72 = 48, so the remembered height of 14 no longer counts.
    font.Size = 36;
    EXPECT_EQ(font.Height(), -48) << "points set later govern";
}

TEST(Canvas, OpaqueTextSitsOnItsBrushColourWithItsTopLeftAtThePoint)
{
    TBitmap bitmap;
    makeWhite(bitmap, 200, 60);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush.Color = kNavy;
    canvas->FillRect(QRect(0, 0, 200, 60));
    canvas->Font.SetHeight(-15);
    canvas->Font.Color = clLime;
    // Changed after the ground is filled, so navy, yellow and lime tell ground, cell and letters
    // apart.
    canvas->Brush.Color = kYellow;
    const QString text = QStringLiteral("Wg 12");
    canvas->TextOut(10, 20, text);

    const QRect cell(10, 20, canvas->TextWidth(text), canvas->TextHeight(text));
    ASSERT_GE(cell.height(), 15);
    // Without this flag, a cell filled with yellow but holding no letters would pass the loop.
    bool letters = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const TColor c = canvas->Pixel(x, y);
            // Nothing may be painted beyond the reported cell, not even by a letter that leans
            // over its edge.
            if (!cell.contains(x, y)) {
                ASSERT_EQ(c, kNavy) << "outside the text's cell at " << x << "," << y;
                continue;
            }
            ASSERT_TRUE(c == kYellow || c == clLime) << "blended pixel at " << x << "," << y;
            letters |= c == clLime;
        }
    EXPECT_TRUE(letters);
    EXPECT_EQ(canvas->Pixel(10, 20), kYellow);
}

TEST(Canvas, ReportsEachCallAndTellsTheBitmapOnceWhileLocked)
{
    TBitmap bitmap;
    makeWhite(bitmap, 50, 50);
    int changes = 0;
    // Hooked up after makeWhite(), so preparing the bitmap is not counted.
    bitmap.OnChange = [&](const QRect&) { ++changes; };
    TCanvas* canvas = bitmap.Canvas();
    QList<CanvasCall> calls;
    canvas->OnCall = [&](const CanvasCall& call) { calls.append(call); };
    canvas->Pen.Color = clRed;
    canvas->Font.Size = 12;
    // While locked, the canvas still reports its calls to OnCall but holds back the bitmap's
    // OnChange; Unlock then sends one notice for the line and the text together.
    canvas->Lock();
    canvas->MoveTo(1, 2);
    canvas->LineTo(30, 2);
    canvas->TextOut(5, 6, QStringLiteral("L=3.000mm"));
    EXPECT_EQ(changes, 0);
    canvas->Unlock();
    EXPECT_EQ(changes, 1);

    // MoveTo draws nothing and is not reported, which leaves the line and the text.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].kind, CanvasCall::Line);
    // The line is reported with the end point as passed, (30, 2), although its last painted pixel
    // is (29, 2).
    EXPECT_EQ(QRect(QPoint(calls[0].left, calls[0].top), QPoint(calls[0].right, calls[0].bottom)),
              QRect(QPoint(1, 2), QPoint(30, 2)));
    EXPECT_EQ(calls[0].color, clRed);
    EXPECT_EQ(calls[1].kind, CanvasCall::Text);
    EXPECT_EQ(calls[1].text, QStringLiteral("L=3.000mm"));
    EXPECT_EQ(calls[1].fontSize, 12);
    EXPECT_EQ(QPoint(calls[1].left, calls[1].top), QPoint(5, 6));
}

TEST(Canvas, DrawCopiesUnscaledAndAnEightBitBitmapBecomesTwentyFourBit)
{
    TBitmap source;
    makeWhite(source, 4, 3);
    source.Canvas()->Brush.Color = clRed;
    source.Canvas()->FillRect(QRect(0, 0, 4, 3));

    TBitmap target;
    target.SetPixelFormat(pf8bit);
    target.SetSize(10, 10);
    // The 4 x 3 source covers columns 2..5 and rows 5..7, so (5, 7) is its last pixel, and (6, 7)
    // and (2, 8) lie just outside. The target changes its format as part of being drawn on, so
    // code holding a row pointer from before has to fetch it again.
    target.Canvas()->Draw(2, 5, source);
    EXPECT_EQ(target.PixelFormat(), pf24bit);
    EXPECT_EQ(target.Canvas()->Pixel(2, 5), clRed);
    EXPECT_EQ(target.Canvas()->Pixel(5, 7), clRed);
    EXPECT_NE(target.Canvas()->Pixel(6, 7), clRed);
    EXPECT_NE(target.Canvas()->Pixel(2, 8), clRed);
}

} // namespace
