/*
 * Checks the lines, numbers and labels that DrawScale, DrawHV and DrawTextA put on a bitmap,
 * without a camera. Most tests draw on a RecordedBitmap and compare the logged canvas calls with
 * positions worked out by hand; pixels are read where clipping or overlapping ticks matter.
 * DrawScale also depends on the globals DrawStateTemp and ActiveRulerScale, so the fixture resets
 * them around each test. Text extents are measured on the same canvas after drawing, because the
 * drawing sets the font.
 */
#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

constexpr TColor kRulerRed = clRed;

// A bitmap whose canvas logs every primitive, so positions are checked without glyphs.
struct RecordedBitmap {
    RecordedBitmap(int w, int h)
    {
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(w, h);
        // The hook keeps a pointer to this object, so a RecordedBitmap must stay where it was
        // built: a copy's canvas could still log into the original.
        bitmap.Canvas()->OnCall = [this](const CanvasCall& call) { calls.push_back(call); };
    }

    // Keeps the drawing order, which several tests compare as well as the positions.
    std::vector<CanvasCall> of(CanvasCall::Kind kind) const
    {
        std::vector<CanvasCall> found;
        for (const CanvasCall& c : calls)
            if (c.kind == kind)
                found.push_back(c);
        return found;
    }
    std::vector<CanvasCall> texts() const { return of(CanvasCall::Text); }
    std::vector<CanvasCall> lines() const { return of(CanvasCall::Line); }
    // Where each text equal to `text` was written.
    std::vector<QPoint> placesOf(const QString& text) const
    {
        std::vector<QPoint> places;
        for (const CanvasCall& c : texts())
            if (c.text == text)
                places.push_back(QPoint(c.left, c.top));
        return places;
    }
    // The texts written in one row, in drawing order.
    QStringList textsInRow(int y) const
    {
        QStringList row;
        for (const CanvasCall& c : texts())
            if (c.top == y)
                row << c.text;
        return row;
    }
    // Measures in the canvas's current font, so the result is that of the ruler's text only after
    // something was drawn.
    int width(const QString& text) { return bitmap.Canvas()->TextWidth(text); }
    int height(const QString& text) { return bitmap.Canvas()->TextHeight(text); }

    TBitmap bitmap;
    std::vector<CanvasCall> calls;
};

struct Segment {
    int x0, y0, x1, y1;
    friend bool operator==(const Segment&, const Segment&) = default;
};

std::vector<Segment> segments(const std::vector<CanvasCall>& lines)
{
    std::vector<Segment> result;
    for (const CanvasCall& c : lines)
        result.push_back({c.left, c.top, c.right, c.bottom});
    return result;
}

// GoogleTest finds this by argument type and prints coordinates in a failure instead of raw bytes.
void PrintTo(const Segment& s, std::ostream* os) { *os << "(" << s.x0 << "," << s.y0 << ")-(" << s.x1 << "," << s.y1 << ")"; }

class Rulers : public testing::Test {
protected:
    void SetUp() override
    {
        DrawState = {};
        DrawStateTemp = {};
        ActiveRulerScale = {};
        // Red differs from the white background the pixel checks expect between the ticks.
        ActiveRulerScale.RulerColor = kRulerRed;
    }
    void TearDown() override
    {
        DrawState = {};
        DrawStateTemp = {};
        ActiveRulerScale = {};
    }

    // DrawScale's argument order: vertical before horizontal, height before width.
    void draw(RecordedBitmap& b, int hPos, int hOrigin, int vPos, int vOrigin, float widthMm, float heightMm)
    {
        // Position 0 draws no ruler; 1, 2 and 3 put the horizontal one at the top, middle or
        // bottom and the vertical one at the left, centre or right. Origin 0 counts from the left
        // or top, 1 from the centre, 2 from the right or bottom.
        view.DrawScale(&b.bitmap, vPos, hPos, vOrigin, hOrigin, heightMm, widthMm);
    }

    TVideoCameraDS view{nullptr};
};

TEST_F(Rulers, WorkedCaseBottomFromTheLeftAndLeftFromTheTop)
{
    RecordedBitmap b(640, 480);
    draw(b, 3, 0, 1, 0, 8.0f, 6.0f);

    // Bottom ruler: its base line on the last row, ticks rising from below the picture;
    // then the left ruler, ticks going right from its base line.
    std::vector<Segment> expected{{0, 479, 640, 479}};
    // 640 px over 8 mm make 80 px a millimetre: 9 long ticks, 17 at the halves (40 px) and 81 at
    // the tenths (8 px), both ends included. Each length is a pass of its own, so x = 80 is drawn
    // three times.
    for (auto [length, step] : {std::pair{40, 80}, {20, 40}, {10, 8}})
        for (int x = 0; x <= 640; x += step)
            expected.push_back({x, 480, x, 480 - length});
    expected.push_back({0, 0, 0, 480});
    // The height has the same scale, 480 px over 6 mm, which gives 7, 13 and 61 ticks.
    for (auto [length, step] : {std::pair{40, 80}, {20, 40}, {10, 8}})
        for (int y = 0; y <= 480; y += step)
            expected.push_back({0, y, length, y});
    EXPECT_EQ(segments(b.lines()), expected);
    for (const CanvasCall& line : b.lines()) {
        EXPECT_EQ(line.color, kRulerRed);
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.penStyle, psSolid);
    }

    // `lw` is the room kept for a label, measured on a fixed sample text and not on the label
    // written.
    const int dw = b.width("0"), dw3 = b.width("000"), lw = b.width("vh0.00mm"), th = b.height("0");
    // A negative font height is the character height in pixels: 8 points at 96 dpi are 8 * 96 / 72
    // = 10.67, rounded to 11.
    const int fh = -11;
    ASSERT_EQ(b.bitmap.Canvas()->Font.Height(), fh);
    std::vector<std::pair<QString, QPoint>> expectedTexts;
    // Each number is centred on its long tick and stands just above it; the 8 is centred on the
    // right edge, so half of it is cut off.
    for (int k = 1; k <= 8; ++k)
        expectedTexts.push_back({QString::number(k), {80 * k - dw / 2, 480 - 40 - th}});
    expectedTexts.push_back({"0", {20, 480 - 20 - th}});
    // One font height, 11 px, above the row of numbers, so that the label does not cover them.
    expectedTexts.push_back({"H=8.00mm", {640 - lw - 1, 480 + fh - 40 - th}});
    // `fh / 2` truncates to -5, so the 1 is written at y = 80 - 5 - 1 = 74, beside the end of its
    // 40-px tick.
    for (int k = 1; k <= 6; ++k)
        expectedTexts.push_back({QString::number(k), {40, 80 * k + fh / 2 - 1}});
    expectedTexts.push_back({"0", {20, 20}});
    expectedTexts.push_back({"V=6.00mm", {40 + dw3, 1}});
    std::vector<std::pair<QString, QPoint>> texts;
    for (const CanvasCall& t : b.texts()) {
        texts.push_back({t.text, QPoint(t.left, t.top)});
        EXPECT_EQ(t.color, kRulerRed);
        EXPECT_EQ(t.fontSize, 8);
        EXPECT_TRUE(t.fontStyle & fsBold);
    }
    EXPECT_EQ(texts, expectedTexts);

    // Pixels: the base line on row 479; a bottom tick shows 39 px, y 479 up to 441.
    TCanvas* canvas = b.bitmap.Canvas();
    // x = 300 is no multiple of 8 and so lies between ticks: what is red there is the base line
    // alone.
    EXPECT_EQ(canvas->Pixel(300, 479), kRulerRed);
    EXPECT_EQ(canvas->Pixel(80, 441), kRulerRed);
    // A line leaves out its end point, so the tick from 480 to 440 stops at 441.
    EXPECT_EQ(canvas->Pixel(80, 440), clWhite);
    EXPECT_EQ(canvas->Pixel(300, 478), clWhite);
}

TEST_F(Rulers, UnitsFollowEachRulersOwnSize)
{
    // The unit changes at 10 mm, for each ruler by itself: 9.99 mm keeps millimetres and nine
    // numbers, 10 mm becomes 1.00 cm with the single number 1.
    const struct {
        float widthMm, heightMm;
        const char* horizontalLabel;
        const char* verticalLabel;
        QStringList horizontalNumbers;
    } cases[] = {
        {9.99f, 6.0f, "H=9.99mm", "V=6.00mm", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {10.0f, 6.0f, "H=1.00cm", "V=6.00mm", {"1"}},
        {12.0f, 8.0f, "H=1.20cm", "V=8.00mm", {"1"}},
        {6.0f, 12.5f, "H=6.00mm", "V=1.25cm", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontalLabel);
        RecordedBitmap b(640, 480);
        draw(b, 1, 0, 3, 0, c.widthMm, c.heightMm);
        EXPECT_EQ(b.placesOf(c.horizontalLabel).size(), 1u);
        EXPECT_EQ(b.placesOf(c.verticalLabel).size(), 1u);
        // The top ruler's number row.
        EXPECT_EQ(b.textsInRow(40 - 11 + b.height("0")), c.horizontalNumbers);
    }
    // The last whole unit lies on the right edge, cut by it.
    RecordedBitmap b(640, 480);
    draw(b, 3, 0, 1, 0, 10.0f, 6.0f);
    // One "1" belongs to each ruler. The bottom ruler is drawn first, so its number is at index 0.
    ASSERT_EQ(b.placesOf("1").size(), 2u);
    EXPECT_EQ(b.placesOf("1")[0].x(), 640 - b.width("0") / 2);
}

// Counting from the right or the bottom, the zero tick stands on the last column or row,
// and every tick a whole step from it (80, 40 and 8 px for 8 mm x 6 mm on 640 x 480).
TEST_F(Rulers, TicksFromTheFarEdgeStartOnItsLastPixel)
{
    const struct {
        const char* what;
        int hPos, hOrigin, vPos, vOrigin;
        // At a depth of 30 px only the 40-px ticks are met, at 15 also the 20-px ones, at 5 all
        // three. From the last column the long ticks are at 639, 639 - 80 = 559 and so on, the
        // first half tick at 599 and the first tenth at 631. The clear points are where counting
        // from 640 would put them, or where a shorter tick has already ended.
        std::vector<QPoint> ticked, clear;
    } cases[] = {
        {"top ruler from the right", 1, 2, 0, 0,
         {{639, 30}, {559, 30}, {79, 30}, {599, 15}, {631, 5}},
         {{638, 30}, {560, 30}, {600, 15}, {632, 5}, {599, 30}, {631, 15}}},
        {"left ruler from the bottom", 0, 0, 1, 2,
         {{30, 479}, {30, 399}, {30, 79}, {15, 439}, {5, 471}},
         {{30, 478}, {30, 400}, {15, 440}, {5, 472}, {30, 439}, {15, 471}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedBitmap b(640, 480);
        draw(b, c.hPos, c.hOrigin, c.vPos, c.vOrigin, 8.0f, 6.0f);
        for (const QPoint& p : c.ticked)
            EXPECT_EQ(b.bitmap.Canvas()->Pixel(p.x(), p.y()), kRulerRed) << p.x() << "," << p.y();
        for (const QPoint& p : c.clear)
            EXPECT_EQ(b.bitmap.Canvas()->Pixel(p.x(), p.y()), clWhite) << p.x() << "," << p.y();
    }
}

TEST_F(Rulers, NothingIsDrawnWithoutASizeOrWhileHidden)
{
    const struct {
        const char* what;
        float widthMm, heightMm;
        int hPos, vPos;
        bool hiddenInTemp, hiddenLive;
        bool drawn;
    } cases[] = {
        {"zero width", 0, 6, 3, 1, false, false, false},
        {"zero height", 8, 0, 3, 1, false, false, false},
        {"no ruler placed", 8, 6, 0, 0, false, false, false},
        {"hidden in the saved copy", 8, 6, 3, 1, true, false, false},
        {"hidden only in the live copy", 8, 6, 3, 1, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both copies are set in each pass, so no flag is carried over; the last two rows show
        // that DrawScale follows the saved copy.
        DrawStateTemp.WorkingItem.RulerHidden = c.hiddenInTemp;
        DrawState.WorkingItem.RulerHidden = c.hiddenLive;
        RecordedBitmap b(640, 480);
        draw(b, c.hPos, 0, c.vPos, 0, c.widthMm, c.heightMm);
        EXPECT_EQ(!b.calls.empty(), c.drawn);
    }
}

TEST_F(Rulers, OnlyTheVerticalRulerThroughTheCentre)
{
    RecordedBitmap b(640, 480);
    draw(b, 0, 0, 2, 0, 8.0f, 6.0f);
    const std::vector<Segment> lines = segments(b.lines());
    ASSERT_FALSE(lines.empty());
    // The base line comes first and stands at 640 / 2 = 320.
    EXPECT_EQ(lines.front(), (Segment{320, 0, 320, 480}));
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].y0, lines[i].y1) << "only the base line runs vertically";
    EXPECT_TRUE(b.placesOf("H=8.00mm").empty());
    EXPECT_EQ(b.placesOf("V=6.00mm").size(), 1u);
    // Ticks centred on the base line: the 40-px ones from (640 - 40) / 2.
    EXPECT_EQ(lines[1], (Segment{300, 0, 340, 0}));
}

TEST_F(Rulers, ZeroLabelsStayOffEachOther)
{
    const int W = 640, H = 480;
    RecordedBitmap probe(W, H);
    draw(probe, 1, 0, 0, 0, 8.0f, 6.0f);  // sets the ruler font, so its extents can be measured
    const int dw = probe.width("0"), dw3 = probe.width("000"), th = probe.height("0"), fh = -11;
    const struct {
        const char* what;
        int hPos, hOrigin, vPos, vOrigin;
        // In the centred case the zero is at x = 320 - dw3 and y = 250 - 11 + th. In the last case
        // the top zero is 20 px left of the last column, 639 - 20 = 619, and the right ruler's row
        // begins at y = 240 - 5 - 1 = 234.
        std::vector<QPoint> zeros;
    } cases[] = {
        {"bottom from the left, left from the top", 3, 0, 1, 0, {{20, H - 20 - th}, {20, 20}}},
        {"both zeros at the top left: the vertical one is left out", 1, 0, 1, 0, {{20, 20}}},
        {"both centred: the horizontal zero moves aside, the vertical row starts at 1", 2, 1, 2, 1,
         {{W / 2 - dw3, (H + 20) / 2 + fh + th}}},
        {"vertical origin at the bottom writes no zero", 3, 0, 1, 2, {{20, H - 20 - th}}},
        {"top from the right; right ruler centred starts its row at 0", 1, 2, 3, 1,
         {{W - 21, 20}, {W - 40 - dw, H / 2 + fh / 2 - 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedBitmap b(W, H);
        draw(b, c.hPos, c.hOrigin, c.vPos, c.vOrigin, 8.0f, 6.0f);
        EXPECT_EQ(b.placesOf("0"), c.zeros);
    }
}

// Ticks a pixel or more apart are every one drawn; closer ones paint no pixel that one tick
// per pixel has not painted already: the picture is that of every tick the rulers count.
TEST_F(Rulers, CrowdedTicksAreDrawnOncePerPixelAndPaintTheSamePicture)
{
    const int W = 640, H = 480;
    const struct {
        const char* what;
        // 640 px over 64 cm are 10 px a centimetre and 1 px a tenth; over 65 cm a tenth is 0.98
        // px. The last row is 99.99 mm * 640 = 63993.6 mm, where even whole centimetres are only
        // 0.1 px apart.
        float widthMm;
        int hOrigin;
    } cases[] = {
        {"64 cm: tenths exactly a pixel apart", 640.0f, 0},
        {"65 cm: tenths 0.98 px apart", 650.0f, 0},
        {"65 cm from the right", 650.0f, 2},
        {"65 cm from the centre", 650.0f, 1},
        {"a calibration of 99.99 mm over one pixel", 63993.6f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedBitmap b(W, H);
        draw(b, 3, c.hOrigin, 0, 0, c.widthMm, 6.0f);
        // Tenth ticks are told from the others by their length: upright, from 480 up to 470.
        int minorTicks = 0;
        for (const CanvasCall& line : b.lines())
            minorTicks += line.left == line.right && line.top == H && line.bottom == H - 10;
        const auto units = static_cast<float>(c.widthMm * 0.1);
        // At exactly one pixel apart no tick may be left out: 640 steps have 641 ticks.
        if (c.widthMm == 640.0f) {
            EXPECT_EQ(minorTicks, 641);
        }
        EXPECT_LE(minorTicks, W + 2);
        EXPECT_LE(b.texts().size(), std::size_t(W + 4)) << "a number per pixel at most";

        // Every tick of the bottom ruler, as the rulers count them, over the picture drawn.
        const QImage drawn = b.bitmap.image().copy();
        const float perUnit = float(W) / units;
        for (auto [length, step, count] : {std::tuple{40, perUnit, units}, {20, perUnit * 0.5f, units * 2},
                                           {10, perUnit * 0.1f, units * 10}}) {
            // From the centre the ticks run both ways, so each side gets half the count,
            // truncated: 65 units give 32 on either side.
            const std::int64_t n = c.hOrigin == 1 ? std::int64_t(count * 0.5) : std::int64_t(count);
            for (std::int64_t i = 0; i <= n; ++i) {
                // Computed from the index and not summed up, so rounding errors do not grow over
                // tens of thousands of ticks.
                const double offset = i * double(step);
                for (double x : c.hOrigin == 0   ? std::vector<double>{offset}
                                : c.hOrigin == 2 ? std::vector<double>{W - 1 - offset}
                                                 : std::vector<double>{W / 2 + offset, W / 2 - offset})
                    view.DrawHV(&b.bitmap, 1, float(x), float(H), -length);
            }
        }
        // Nothing changed, so each pixel of each counted tick had been painted before.
        EXPECT_TRUE(b.bitmap.image() == drawn);
    }
}

TEST_F(Rulers, DrawHVTruncatesEachEnd)
{
    const struct {
        // 0 draws a horizontal line at y = `at`, 1 a vertical one at x = `at`, and 2 draws
        // nothing.
        int orientation;
        // The length is added before truncation: 5.9 gives 5 as the start and 5.9 + 20 = 25.9
        // gives 25 as the end.
        float at, from;
        int length;
        std::vector<Segment> drawn;
    } cases[] = {
        {0, 10.7f, 5.9f, 20, {{5, 10, 25, 10}}},
        {1, 3.2f, 480.0f, -40, {{3, 480, 3, 440}}},
        {0, 0.0f, -0.5f, 1, {{0, 0, 0, 0}}},  // trunc(-0.5 + 1), not trunc(-0.5) + 1
        {2, 5.0f, 5.0f, 10, {}},
    };
    for (const auto& c : cases) {
        RecordedBitmap b(50, 500);
        view.DrawHV(&b.bitmap, c.orientation, c.at, c.from, c.length);
        EXPECT_EQ(segments(b.lines()), c.drawn) << c.orientation << " " << c.from;
    }
}

TEST_F(Rulers, DrawTextAFormatsNameValueAndUnit)
{
    const struct {
        // An empty name drops the "=" too, and unit 0 writes no unit. 2.5 without digits gives
        // "2", as the exact tie goes to the even digit; 12.3456 with three digits rounds up to
        // 12.346.
        float value;
        int digits, unit;
        const char* name;
        const char* text;
    } cases[] = {
        {6.4f, 2, 1, "H", "H=6.40mm"},    {3.0f, 0, 0, "", "3"},          {12.3456f, 3, 2, "A", "A=12.346mm"},
        {1.2f, 2, 4, "V", "V=1.20cm"},    {0.5f, 1, 7, "", "0.5mm"},      {2.5f, 0, 0, "", "2"},
        {1234567.0f, 1, 1, "L", "L=1234567.0mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordedBitmap b(200, 100);
        // A different size beforehand shows that DrawTextA sets its own 8 points.
        b.bitmap.Canvas()->Font.Size = 20;
        view.DrawTextA(&b.bitmap, 30, 40, c.value, c.digits, c.unit, c.name);
        const auto texts = b.texts();
        ASSERT_EQ(texts.size(), c.unit == 2 ? 2u : 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(QPoint(texts[0].left, texts[0].top), QPoint(30, 40));
        EXPECT_EQ(texts[0].fontSize, 8);
        // Unit 2 is a square: its exponent is a second text, right behind the first and raised by
        // half the height of an "m".
        if (c.unit == 2) {
            EXPECT_EQ(texts[1].text, "2");
            EXPECT_EQ(QPoint(texts[1].left, texts[1].top), QPoint(30 + b.width(c.text), 40 - b.height("m") / 2));
        }
    }
}

} // namespace
