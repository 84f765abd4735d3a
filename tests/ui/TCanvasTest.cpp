#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// A white 24-bit bitmap to draw on.
void makeWhite(TBitmap& bitmap, int width, int height)
{
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    bitmap.image().fill(Qt::white);
}

Pixels paintedPixels(TBitmap& bitmap)
{
    Pixels painted;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixel(x, y) != clWhite)
                painted.insert({x, y});
    return painted;
}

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
    EXPECT_EQ(painted.size(), 30u);
    EXPECT_TRUE(painted.count({0, 0}));
    EXPECT_TRUE(painted.count({29, 3}));
    for (const auto& [x, y] : painted)
        EXPECT_LE(std::abs(y - x / 10.0), 0.5 + 1e-9) << x << "," << y;

    // Started far outside, the line is walked from where it enters, on the same pixels.
    makeWhite(bitmap, 40, 10);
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
    canvas->MoveTo(10, 2);
    canvas->LineTo(14, 2);
    EXPECT_EQ(paintedPixels(bitmap), row(2, 10, 12));
}

TEST(Canvas, BoxesCoverLeftToRightMinusOneAndTurnRoundWhenInverted)
{
    for (const QRect& box : {QRect(QPoint(10, 10), QPoint(20, 20)), QRect(QPoint(20, 20), QPoint(10, 10))}) {
        TBitmap bitmap;
        makeWhite(bitmap, 32, 32);
        TCanvas* canvas = bitmap.Canvas();
        canvas->Brush.Style = bsClear;
        canvas->Rectangle(box.left(), box.top(), box.right(), box.bottom());
        Pixels expected = row(10, 10, 19);
        for (const Pixels& edge : {row(19, 10, 19), column(10, 10, 19), column(19, 10, 19)})
            expected.insert(edge.begin(), edge.end());
        EXPECT_EQ(paintedPixels(bitmap), expected);

        makeWhite(bitmap, 32, 32);
        canvas->Brush.Style = bsSolid;
        canvas->Brush.Color = clBlue;
        canvas->Pen.Color = clBlue;
        canvas->Ellipse(box.left(), box.top(), box.right(), box.bottom());
        const Pixels ellipse = paintedPixels(bitmap);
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
    canvas->MoveTo(5, 10);
    canvas->LineTo(15, 10);
    Pixels expected;
    for (int y = 9; y <= 11; ++y)
        for (const auto& p : row(y, 4, 15))
            expected.insert(p);
    EXPECT_EQ(paintedPixels(bitmap), expected);
}

TEST(Canvas, TextIsAliasedInItsOwnColourOverAClearBrush)
{
    TBitmap bitmap;
    makeWhite(bitmap, 120, 40);
    TCanvas* canvas = bitmap.Canvas();
    EXPECT_EQ(canvas->Font.Height(), -11) << "8 points at 96 pixels per inch";
    canvas->Brush.Style = bsClear;
    canvas->Font.Color = clBlue;
    canvas->Font.Style = fsBold;
    canvas->TextOut(4, 6, QStringLiteral("H=8.00mm"));
    const Pixels painted = paintedPixels(bitmap);
    ASSERT_FALSE(painted.empty());
    for (const auto& [x, y] : painted) {
        ASSERT_EQ(canvas->Pixel(x, y), clBlue) << "blended pixel at " << x << "," << y;
        EXPECT_GE(x, 4);
        EXPECT_GE(y, 6);
        EXPECT_LT(x, 4 + canvas->TextWidth(QStringLiteral("H=8.00mm")));
        EXPECT_LT(y, 6 + canvas->TextHeight(QStringLiteral("H")));
    }

    // A solid brush fills the text's cell.
    makeWhite(bitmap, 120, 40);
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = clLime;
    canvas->TextOut(0, 0, QStringLiteral("0"));
    EXPECT_EQ(canvas->Pixel(0, 0), clLime);
}

TEST(Canvas, ReportsEachCallAndTellsTheBitmapOnceWhileLocked)
{
    TBitmap bitmap;
    makeWhite(bitmap, 50, 50);
    int changes = 0;
    bitmap.OnChange = [&](const QRect&) { ++changes; };
    TCanvas* canvas = bitmap.Canvas();
    QList<CanvasCall> calls;
    canvas->OnCall = [&](const CanvasCall& call) { calls.append(call); };
    canvas->Pen.Color = clRed;
    canvas->Font.Size = 12;
    canvas->Lock();
    canvas->MoveTo(1, 2);
    canvas->LineTo(30, 2);
    canvas->TextOut(5, 6, QStringLiteral("L=3.000mm"));
    EXPECT_EQ(changes, 0);
    canvas->Unlock();
    EXPECT_EQ(changes, 1);

    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].kind, CanvasCall::Line);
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
    target.Canvas()->Draw(2, 5, source);
    EXPECT_EQ(target.PixelFormat(), pf24bit);
    EXPECT_EQ(target.Canvas()->Pixel(2, 5), clRed);
    EXPECT_EQ(target.Canvas()->Pixel(5, 7), clRed);
    EXPECT_NE(target.Canvas()->Pixel(6, 7), clRed);
    EXPECT_NE(target.Canvas()->Pixel(2, 8), clRed);
}

} // namespace
