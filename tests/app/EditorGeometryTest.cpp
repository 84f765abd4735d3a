// The picture editor's geometry, headless: where the view scrolls, where points, pastes and the
// view picture may go, and the zoom steps, all in the 400 x 300 view panel.

#include "app/editor/EditorGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace editor {

void PrintTo(const PositionRange& r, std::ostream* out)
{
    *out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

} // namespace editor

namespace {

using namespace editor;

const QSize panel(400, 300);

ViewGeometry view(int left, int top, int width, int height) { return {QRect(left, top, width, height), panel}; }

// 1280 x 1024 at 1:1, centred: its visible part runs from (440, 362) to (840, 662).
const ViewGeometry large = view(-440, -362, 1280, 1024);
// 64 x 48 at 1:1, centred in the panel.
const ViewGeometry small = view(168, 126, 64, 48);

// A point in a view and what becomes of it: the point kept in bounds, or, for a pointer, the
// control's new left and top.
struct PointCase {
    const char* what;
    ViewGeometry view;
    QPoint point;
    QPoint expected;
};

TEST(EditorGeometry, ToPictureScalesByTheDisplayAndTruncatesTowardZero)
{
    struct Case {
        QPoint point;
        QSize picture;
        QSize display;
        QPoint expected;
    };
    const Case cases[] = {
        {{37, 21}, {64, 48}, {64, 48}, {37, 21}},        // 1:1: an identity
        {{37, 21}, {1280, 1024}, {400, 300}, {118, 71}},  // 3.2 and 3.41..: 118.4, 71.68
        {{-3, -3}, {64, 48}, {128, 96}, {-1, -1}},        // -1.5 toward zero, not down to -2
        {{10, 10}, {64, 48}, {0, 0}, {0, 0}},             // no display: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << ", " << c.point.y());
        EXPECT_EQ(ToPicture(c.point, c.picture, c.display), c.expected);
    }
}

TEST(EditorGeometry, AutoScrollFollowsHalfTheOvershootAtEachEdge)
{
    const PointCase cases[] = {
        {"inside the panel: no move", large, {600, 500}, {-440, -362}},
        {"10 above the top edge", large, {600, 352}, {-440, -357}},
        {"3 above: half of it toward zero", large, {600, 359}, {-440, -361}},
        {"at the top edge itself", large, {600, 362}, {-440, -362}},
        {"above, near the picture's top: stops at 0", view(-440, -4, 1280, 1024), {600, -6}, {-440, 0}},
        {"10 left of the left edge", large, {430, 500}, {-435, -362}},
        {"10 below the bottom edge", large, {600, 672}, {-440, -367}},
        {"below, near the picture's bottom: flush", view(-440, -722, 1280, 1024), {600, 1032}, {-440, -724}},
        {"10 right of the right edge", large, {850, 500}, {-445, -362}},
        {"past the top-left corner", large, {430, 352}, {-435, -357}},
        {"small picture, pointer above the panel", small, {20, -130}, {168, 0}},
        {"small picture, pointer below the panel", small, {20, 180}, {168, 252}},
        {"small picture, pointer right of the panel", small, {240, 20}, {336, 126}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutoScroll(c.view, c.point), c.expected);
    }
}

TEST(EditorGeometry, ClampPointKeepsThePointOnThePictureThenInItsVisiblePart)
{
    const PointCase cases[] = {
        {"inside", large, {500, 500}, {500, 500}},
        {"left of the visible part", large, {-5, 500}, {440, 500}},
        {"past both ends", large, {2000, 2000}, {840, 662}},
        {"small picture: its far edges are inclusive", small, {64, 48}, {64, 48}},
        {"small picture: past them", small, {100, -3}, {64, 0}},
        // The picture scrolled wholly out to the left: the visible part's bound comes later and
        // wins over the picture's end.
        {"visible part wins", view(-500, 0, 300, 300), {100, 100}, {500, 100}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClampPoint(c.point, c.view), c.expected);
    }
}

TEST(EditorGeometry, ShiftConstrainMakesLinesHorizontalOrVerticalATieHorizontal)
{
    const QPoint start(10, 10);
    struct Case {
        QPoint point;
        QPoint expected;
    };
    const Case cases[] = {
        {{20, 15}, {20, 10}},  // further across: horizontal
        {{15, 30}, {10, 30}},  // further down: vertical
        {{5, -20}, {10, -20}},
        {{20, 20}, {20, 10}},  // a tie: horizontal
        {{0, 0}, {0, 10}},     // a tie the other way
        {{10, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << ", " << c.point.y());
        EXPECT_EQ(ShiftConstrain(start, c.point), c.expected);
    }
}

TEST(EditorGeometry, PastePositionFollowsTheDragAndEndsFlushWithThePictureOrItsVisiblePart)
{
    struct Case {
        const char* what;
        ViewGeometry view;
        QSize paste;
        QPoint start;
        QPoint point;
        QPoint expected;
    };
    const Case cases[] = {
        {"small picture: from its top-left", small, {20, 10}, {5, 5}, {15, 10}, {10, 5}},
        {"small picture: past its right edge", small, {20, 10}, {5, 5}, {200, 5}, {44, 0}},
        {"small picture: past its top-left", small, {20, 10}, {5, 5}, {-100, -100}, {0, 0}},
        {"large picture: from the visible part's top-left", large, {50, 40}, {0, 0}, {10, 10}, {450, 372}},
        {"large picture: far past the visible part", large, {50, 40}, {0, 0}, {1000, 1000}, {790, 622}},
        // Larger than what shows: its bottom-right corner on the visible part's (840, 662).
        {"larger than the visible part", large, {500, 400}, {7, 7}, {7, 7}, {340, 262}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PastePosition(c.view, c.paste, c.start, c.point), c.expected);
    }
}

TEST(EditorGeometry, CentredInPanelTruncatesTowardZero)
{
    EXPECT_EQ(CentredInPanel({1280, 1024}, panel), QRect(-440, -362, 1280, 1024));
    EXPECT_EQ(CentredInPanel({64, 48}, panel), QRect(168, 126, 64, 48));
    EXPECT_EQ(CentredInPanel({400, 100}, panel), QRect(0, 100, 400, 100));
    // One pixel larger: -0.5 truncates to 0, not -1.
    EXPECT_EQ(CentredInPanel({401, 303}, panel), QRect(0, -1, 401, 303));
}

TEST(EditorGeometry, PanAndZoomRangesBoundThePosition)
{
    struct Case {
        const char* what;
        ViewGeometry view;
        PositionRange pan;
        PositionRange zoom;
    };
    const Case cases[] = {
        {"larger both ways", large, {0, 0, -880, -724}, {0, 0, -880, -724}},
        {"narrower", view(100, -362, 200, 1024), {100, 0, 100, -724}, {100, 0, 100, -724}},
        {"less tall", view(-440, 100, 1280, 100), {0, 100, -880, 100}, {0, 100, -880, 100}},
        // Both smaller: the pan's later case sets the whole range; the zoom centres each way.
        {"smaller both ways", view(100, 100, 200, 100), {0, 100, 200, 100}, {100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PanRange(c.view), c.pan);
        EXPECT_EQ(ZoomRange(c.view), c.zoom);
    }
}

TEST(EditorGeometry, PanPositionMovesByThePointerWithinTheRange)
{
    const QPoint pressed(100, 100);
    const PointCase cases[] = {
        {"a small move", large, {150, 80}, {-390, -382}},
        {"far down-right: the picture's top-left on the panel's", large, {1000, 1000}, {0, 0}},
        {"far up-left: its bottom-right on the panel's", large, {-2000, -2000}, {-880, -724}},
        {"narrower: stays centred across", view(100, -362, 200, 1024), {150, 80}, {100, -382}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PositionRange range = PanRange(c.view);
        EXPECT_EQ(PanPosition(c.view, range, c.view.image.topLeft(), pressed, c.point), c.expected);
    }
    // A position already outside the range is not panned from, only brought back into it.
    const ViewGeometry outside = view(10, -362, 1280, 1024);
    EXPECT_EQ(PanPosition(outside, PanRange(large), QPoint(10, -362), pressed, {150, 100}), QPoint(0, -362));
}

// Zoom In from the given view until a step is refused; the accepted steps' views in order.
std::vector<ZoomStep> zoomInUntilRefused(ViewGeometry at, QSize picture, TViewZoom zoom, bool panMode)
{
    std::vector<ZoomStep> steps;
    for (int i = 0; i < 100; ++i) {
        const ZoomStep step = ZoomIn(at, picture, zoom, panMode);
        steps.push_back(step);
        if (step.refused)
            break;
        at.image = step.image;
        zoom = step.zoom;
    }
    return steps;
}

TEST(EditorGeometry, ZoomInOfASmallPictureStopsAtFiveTimesItsSize)
{
    const std::vector<ZoomStep> steps = zoomInUntilRefused(small, {64, 48}, {1.0f, 64, 48}, false);
    ASSERT_EQ(steps.size(), 18u);  // 17 accepted, the 18th refused
    EXPECT_EQ(steps[0].image, QRect(166, 125, 67, 50));  // 64 / 0.95, centred
    EXPECT_TRUE(steps[0].toolReleased);
    const ZoomStep& last = steps[16];
    EXPECT_EQ(last.image.size(), QSize(426, 320));
    EXPECT_EQ(last.image.topLeft(), QPoint(-13, -10));
    EXPECT_NEAR(last.zoom.ZoomDivisor, 0.15, 1e-6);
    const ZoomStep& refused = steps[17];
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.image, last.image);
    EXPECT_NEAR(refused.zoom.ZoomDivisor, last.zoom.ZoomDivisor, 1e-6);
}

TEST(EditorGeometry, ZoomInOfLargePicturesStopsBeforeTheDivisorReachesZero)
{
    for (const QSize picture : {QSize(1600, 1200), QSize(2592, 1944)}) {
        SCOPED_TRACE(picture.width());
        // Fitted: the panel's own proportions, so the panel's size.
        const std::vector<ZoomStep> steps = zoomInUntilRefused(view(0, 0, 400, 300), picture, {1.0f, 400, 300}, false);
        ASSERT_EQ(steps.size(), 20u);  // 19 accepted, the 20th refused
        for (const ZoomStep& step : steps) {
            EXPECT_GE(step.zoom.ZoomDivisor, MinimumZoomDivisor);
            EXPECT_GT(step.image.width(), 0);
            EXPECT_LE(step.image.width(), 8001);  // about twenty times the fitted 400
        }
        EXPECT_NEAR(steps[18].image.width(), 8000, 1);
        EXPECT_NEAR(steps[18].image.height(), 6000, 1);
        EXPECT_TRUE(steps[19].refused);
        EXPECT_EQ(steps[19].image, steps[18].image);
    }
}

TEST(EditorGeometry, ZoomOutStopsBelowAFifthOfThePanelOrTenPixels)
{
    struct Case {
        QSize display;
        bool refused;
    };
    const Case cases[] = {
        {{79, 59}, true},   // below 80 x 60 both ways
        {{80, 59}, false},  // only one way
        {{79, 60}, false},
        {{200, 9}, true},   // below 10 pixels in either direction
        {{9, 200}, true},
        {{100, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.display.width() << " x " << c.display.height());
        const ViewGeometry at = view(0, 0, c.display.width(), c.display.height());
        const TViewZoom zoom{1.0f, float(c.display.width()), float(c.display.height())};
        const ZoomStep step = ZoomOut(at, zoom, false);
        EXPECT_EQ(step.refused, c.refused);
        if (c.refused) {
            EXPECT_EQ(step.image, at.image);
            EXPECT_NEAR(step.zoom.ZoomDivisor, 1.0, 1e-6);
        } else {
            EXPECT_NEAR(step.zoom.ZoomDivisor, 1.05, 1e-6);
            EXPECT_EQ(step.image.width(), int(c.display.width() / 1.05f));
        }
    }
}

TEST(EditorGeometry, ZoomInPanModeKeepsThePanelCentreAndTheBounds)
{
    struct Case {
        const char* what;
        bool zoomIn;
        ViewGeometry view;
        TViewZoom zoom;
        QRect expected;
    };
    const Case cases[] = {
        // The panel's centre is the picture's centre: it stays so (-473.5 and -388.5 truncated).
        {"centred, in", true, large, {1.0f, 1280, 1024}, {-473, -388, 1347, 1077}},
        // The picture's top-left corner in the panel's: the centre would move it in by 9 and
        // 7 pixels, the range holds it there.
        {"at the top-left, out", false, view(0, 0, 1280, 1024), {1.0f, 1280, 1024}, {0, 0, 1219, 975}},
        // Smaller than the panel: centred each way by the range.
        {"small, in", true, small, {1.0f, 64, 48}, {166, 125, 67, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QSize picture = c.view.image.size();
        const ZoomStep step = c.zoomIn ? ZoomIn(c.view, picture, c.zoom, true) : ZoomOut(c.view, c.zoom, true);
        EXPECT_FALSE(step.refused);
        EXPECT_FALSE(step.toolReleased);
        EXPECT_EQ(step.image, c.expected);
        EXPECT_EQ(step.range, ZoomRange({c.expected, panel}));
    }
}

} // namespace
