// The text box's geometry in tables: its drag spots, its cursor zones and the drags they
// start, where a drag leaves it, and how far its text makes it grow.

#include "app/editor/TextBoxGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds these printers through the namespace of the argument's type. The Qt types are
// global, so the functions stay outside the unnamed namespace; inside it they would not be found,
// and a failure would print raw bytes.
static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
static void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << " x " << s.height(); }
static void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

using namespace editor;

// The spots are 4 pixels wide and high, so the far ones start at 144 + 121 - 4 = 261 and 232 + 41
// - 4 = 269. The middles are 144 + 117 / 2 = 202 and 232 + 37 / 2 = 250, both halves rounded down.
// The order matters too: down the left side, the two middles, then down the right side.
TEST(TextBoxGeometry, DragSpotsSitInsideTheCornersAndAtTheEdgeMiddles)
{
    // An odd size: the middles round down.
    const std::array<QPoint, 8> spots = DragSpotPlaces(QRect(144, 232, 121, 41));
    const std::array<QPoint, 8> expected = {QPoint(144, 232), QPoint(144, 250), QPoint(144, 269),
                                            QPoint(202, 232), QPoint(202, 269), QPoint(261, 232),
                                            QPoint(261, 250), QPoint(261, 269)};
    EXPECT_EQ(spots, expected);
}

TEST(TextBoxGeometry, TheCursorZoneChoosesTheDragOfALeftPress)
{
    // The zones for this size: x up to 5 is left and from 121 - 5 = 116 right, y up to 5 is top
    // and from 41 - 5 = 36 bottom. A point in two zones is a corner, and one in none moves the
    // box.
    const QSize box(121, 41);
    const struct {
        QPoint point;
        Qt::CursorShape cursor;
        int mode;
    } cases[] = {
        {{3, 3}, Qt::SizeFDiagCursor, LeftEdge | TopEdge},  // left edge, 3 from the top
        {{60, 20}, Qt::SizeAllCursor, MoveBox},             // the middle
        {{6, 20}, Qt::SizeAllCursor, MoveBox},              // just inside the left zone's end
        {{5, 20}, Qt::SizeHorCursor, LeftEdge},
        {{116, 20}, Qt::SizeHorCursor, RightEdge},          // the right zone starts 5 from the width
        {{115, 20}, Qt::SizeAllCursor, MoveBox},
        {{60, 5}, Qt::SizeVerCursor, TopEdge},
        {{60, 36}, Qt::SizeVerCursor, BottomEdge},
        {{118, 38}, Qt::SizeFDiagCursor, RightEdge | BottomEdge},
        {{118, 2}, Qt::SizeBDiagCursor, RightEdge | TopEdge},
        {{2, 38}, Qt::SizeBDiagCursor, LeftEdge | BottomEdge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << ", " << c.point.y());
        const Qt::CursorShape cursor = BoxCursorAt(c.point, box);
        EXPECT_EQ(cursor, c.cursor);
        // The mode needs the point as well as the cursor, because opposite edges and corners share
        // a shape: SizeFDiagCursor stands for the top left at (3, 3) and for the bottom right at
        // (118, 38).
        EXPECT_EQ(BoxDragModeFor(cursor, c.point), c.mode);
    }
}

// The box moves or stretches by the pointer minus the press point, both relative to the box, and
// stays within the part of the picture that lies in the panel. For the fitted picture that is x
// 100 to 300 and y 75 to 225, for the large one the whole panel. A move keeps the size: 150 + 200
// = 350 is held at 300 - 50 = 250. A resize keeps the opposite edge: the left edge stops at 100
// while the right one stays at 200, giving a width of 100.
TEST(TextBoxGeometry, ADragStopsAtThePicturesEdgesOrThePanelsWhereThePictureGoesBeyond)
{
    const QSize panel(400, 300);
    const QRect fitted(100, 75, 200, 150);       // a small picture, centred
    const QRect large(-440, -362, 1280, 1024);   // a large one at 1:1, larger than the panel
    const QRect box(150, 100, 50, 30);
    const struct {
        const char* what;
        BoxDrag drag;
        QPoint pointer;
        QRect image;
        QRect expected;
    } cases[] = {
        {"moved past the picture's right edge", {MoveBox, {10, 10}, box}, {210, 10}, fitted, {250, 100, 50, 30}},
        {"moved past the panel's right edge", {MoveBox, {10, 10}, box}, {410, 10}, large, {350, 100, 50, 30}},
        {"moved past the picture's top left", {MoveBox, {10, 10}, box}, {-500, -500}, fitted, {100, 75, 50, 30}},
        {"moved past the panel's top left", {MoveBox, {10, 10}, box}, {-500, -500}, large, {0, 0, 50, 30}},
        {"moved past the picture's bottom", {MoveBox, {10, 10}, box}, {10, 500}, fitted, {150, 195, 50, 30}},
        {"moved inside", {MoveBox, {10, 10}, box}, {15, 7}, fitted, {155, 97, 50, 30}},
        {"left edge past the picture", {LeftEdge, {2, 20}, box}, {-100, 20}, fitted, {100, 100, 100, 30}},
        {"right edge past the picture", {RightEdge, {48, 20}, box}, {248, 20}, fitted, {150, 100, 150, 30}},
        {"right edge past the panel", {RightEdge, {48, 20}, box}, {548, 20}, large, {150, 100, 250, 30}},
        {"top and left edges", {LeftEdge | TopEdge, {2, 2}, box}, {-10, -10}, fitted, {138, 88, 62, 42}},
        {"bottom edge past the picture", {BottomEdge, {20, 28}, box}, {20, 200}, fitted, {150, 100, 50, 125}},
        {"bottom edge past the panel", {BottomEdge, {20, 28}, box}, {20, 400}, large, {150, 100, 50, 200}},
        {"right and top edges", {RightEdge | TopEdge, {48, 2}, box}, {58, -8}, fitted, {150, 90, 60, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DraggedBox(c.drag, box, c.pointer, c.image, panel), c.expected);
    }
}

// The height needed is the number of lines times the font's pixel height plus 4. Three lines at 11
// pixels need 3 * 15 = 45, so a box 41 high grows, while two lines need 30 and leave it alone. One
// line at 48 pixels needs 52.
TEST(TextBoxGeometry, TheBoxGrowsByCharacterCountAndLinesAndNeverShrinks)
{
    const QString thirty(30, QChar('x'));
    // Fifteen characters outside the basic plane: thirty UTF-16 units, as the old wide strings.
    QString wide;
    // Each of these is a surrogate pair, so the string's length is 30 and the expected width
    // equals that of thirty letters.
    for (int i = 0; i < 15; ++i)
        wide += QString::fromUcs4(U"\U0001F600");
    const struct {
        const char* what;
        QSize box;
        QStringList lines;
        // Negative, its size being the letter height in pixels: at 96 dots per inch 8 points give
        // 8 * 96 / 72, rounded to 11, and 36 points give 48.
        int fontHeight;
        QSize expected;
    } cases[] = {
        {"30 characters at 8 points", {100, 41}, {thirty}, -11, {157, 41}},
        {"30 UTF-16 units", {100, 41}, {wide}, -11, {157, 41}},
        {"the longest line counts", {100, 41}, {"ab", thirty, "c"}, -11, {157, 45}},
        {"already as wide", {157, 41}, {thirty}, -11, {157, 41}},
        {"two lines fit", {100, 41}, {"a", "b"}, -11, {100, 41}},
        {"a third line", {100, 41}, {"a", "b", "c"}, -11, {100, 45}},
        {"a smaller text leaves a large box", {300, 200}, {"a"}, -11, {300, 200}},
        {"36 points", {100, 41}, {"ab"}, -48, {100, 52}},
        {"36 points, five characters", {100, 41}, {"abcde"}, -48, {118, 52}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GrownBoxSize(c.box, c.lines, c.fontHeight), c.expected);
    }
}

} // namespace
