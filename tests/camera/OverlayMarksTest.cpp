/*
 * Checks the marks laid over the view in three steps: their geometry, the pen for a style code,
 * and the pixels they leave on a bitmap. The geometry functions return plain segments and boxes
 * centred on the given view size and draw nothing, so their coordinates may lie outside the view.
 * For drawing, prepare has to set the canvas's pen and brush before draw or Rectangle uses them.
 */
#include "camera/OverlayMarks.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <gtest/gtest.h>

namespace {

using namespace cameraview::marks;

// The centre is (200, 150), the point that the coordinates below are measured from unless a case
// gives another view.
const QSize kView(400, 300);

TEST(OverlayMarks, GeometryCentredOnTheView)
{
    // Cross: the vertical arm only while the half-size fits the view's height.
    EXPECT_EQ(cross(kView, 60), (std::vector<Segment>{{{140, 150}, {260, 150}}, {{200, 90}, {200, 210}}}));
    // A half-size equal to the view's height still gets both arms, though they run past the edges;
    // 350 is more than 300 and loses the vertical one.
    EXPECT_EQ(cross(kView, 300), (std::vector<Segment>{{{-100, 150}, {500, 150}}, {{200, -150}, {200, 450}}}));
    EXPECT_EQ(cross(kView, 350), (std::vector<Segment>{{{-150, 150}, {550, 150}}}));

    // Corner marks of the square (120, 70)-(280, 230), 80 / 8 + 4 = 14 long.
    EXPECT_EQ(corners(kView, 80), (std::vector<Segment>{
                                      {{120, 71}, {134, 71}},
                                      {{120, 230}, {134, 230}},
                                      {{266, 71}, {280, 71}},
                                      {{266, 230}, {280, 230}},
                                      {{121, 70}, {121, 84}},
                                      {{280, 70}, {280, 84}},
                                      {{121, 216}, {121, 230}},
                                      {{280, 216}, {280, 230}},
                                  }));

    // Shape 1 reaches twice the size sideways and one and a half times up and down, with 2 added
    // at the left and top. For 40 that is 200 - 80 + 2 = 122 and 150 - 60 + 2 = 92, up to 280 and
    // 210. Shape 0 uses one and a half times both ways. An unknown shape has no extent, so the
    // added 2 leaves its left beyond its right. Results too large for an int stop at its limits.
    const struct {
        const char* name;
        Box box;
        Box expected;
    } boxes[] = {
        // Halves are exact and truncated after the sum: 200 - 16.5 + 1 gives 184, not 185.
        {"circle 33", circle(kView, 33), {184, 134, 216, 166}},
        {"circle 60", circle(kView, 60), {171, 121, 230, 180}},
        {"4:3 rectangle", rectangle(kView, 40, 1), {122, 92, 280, 210}},
        {"square", rectangle(kView, 40, 0), {142, 92, 260, 210}},
        {"odd 4:3 rectangle", rectangle(kView, 7, 1), {188, 141, 214, 160}},
        {"unknown shape", rectangle(kView, 40, 2), {202, 152, 200, 150}},
        {"circle on an odd view", circle({401, 301}, 10), {196, 146, 205, 155}},
        {"huge rectangle saturates", rectangle(kView, 2000000000, 1), {-2147483647 - 1, -2147483647 - 1,
                                                                        2147483647, 2147483647}},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box, c.expected);
    }
}

TEST(OverlayMarks, PenByStyleCode)
{
    const struct {
        int code;
        Pen pen;
    } cases[] = {{0, {psSolid, 2}},     {1, {psSolid, 1}},        {2, {psDash, 1}}, {3, {psDot, 1}},
                 {4, {psDashDot, 1}},   {5, {psDashDotDot, 1}},   {6, {psSolid, 2}}, {-1, {psSolid, 2}}};
    // Codes outside 1 to 5 get the same solid pen, 2 wide, as code 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pen(c.code), c.pen);
    }
}

TEST(OverlayMarks, DrawnWithoutTheirEndPixelsAndBoxesAsOutlines)
{
    TBitmap bitmap;
    bitmap.SetSize(kView.width(), kView.height());
    bitmap.image().fill(Qt::white);
    TCanvas& canvas = *bitmap.Canvas();
    // Starting from a solid brush makes prepare responsible for clearing it; otherwise the
    // rectangle would be filled and (150, 120) would not stay white.
    canvas.Brush.Style = bsSolid;
    // Style 1 is one pixel wide, so the pixel where a line stops can be checked exactly.
    prepare(canvas, 1, clRed);
    draw(canvas, cross(kView, 60));
    const Box box = rectangle(kView, 40, 1);
    canvas.Rectangle(box.left, box.top, box.right, box.bottom);

    // The mask removes the alpha byte, leaving colours that compare with plain RGB values.
    const auto colour = [&](int x, int y) { return bitmap.image().pixel(x, y) & 0xFFFFFF; };
    const QRgb red = 0xFF0000, white = 0xFFFFFF;
    const struct {
        int x, y;
        QRgb expected;
    } pixels[] = {
        {140, 150, red}, {259, 150, red}, {260, 150, white},  // the arm stops short of its end
        {200, 90, red},  {200, 209, red}, {200, 210, white},
        {122, 92, red},  {279, 209, red}, {280, 150, white}, // the right edge left out
        {150, 120, white},                                    // the brush is clear
    };
    for (const auto& p : pixels)
        EXPECT_EQ(colour(p.x, p.y), p.expected) << p.x << "," << p.y;
}

} // namespace
