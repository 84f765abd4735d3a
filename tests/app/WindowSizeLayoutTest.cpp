// The arithmetic of the window sizes: what a screen holds, the client areas, "By Resolution",
// the 4:3 picture of full screen and the button places over the large video.

#include "app/WindowSizeLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace windowsize;

// Only the video's own size counts here, not the 60-pixel button strip above it: 1024*768 is
// offered on a 1024 x 768 screen although its client area is 828 high.
TEST(WindowSizeLayout, AFixedSizeIsOfferedOnlyWhenTheScreenHoldsItsVideo)
{
    // Each row lists its answers in code order. Codes 0, 7, 8 and 9 (normal, both full screens and
    // "By Resolution") have no fixed video to hold, so they stay offered even on the 639-wide
    // screen, which refuses all six fixed sizes.
    const struct {
        QSize screen;
        std::array<bool, CodeCount> offered;
    } cases[] = {
        {{1024, 768}, {true, true, true, true, false, false, false, true, true, true}},
        {{1920, 1080}, {true, true, true, true, true, true, false, true, true, true}},
        // One dimension short is enough to refuse.
        {{1600, 1199}, {true, true, true, true, true, true, false, true, true, true}},
        {{639, 1200}, {true, false, false, false, false, false, false, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
        for (int code = 0; code < CodeCount; ++code)
            EXPECT_EQ(fitsScreen(code, c.screen), c.offered[code]) << "code " << code;
    }
}

TEST(WindowSizeLayout, TheClientAreaIsTheVideoUnderTheButtonStripWithRoomForNineSlotsAt640)
{
    // The height is the video's plus 60 for the strip. A 640-wide client holds only eight 80-pixel
    // slots, so it grows to 720 for a ninth, but only from a screen width of 725: at 724 it stays
    // 640. Wider videos already have that room and keep their width.
    const struct {
        QSize video;
        int screenWidth;
        QSize client;
    } cases[] = {
        {{640, 480}, 1280, {720, 540}}, {{640, 480}, 725, {720, 540}},     {{640, 480}, 724, {640, 540}},
        {{640, 480}, 720, {640, 540}},  {{1024, 768}, 1280, {1024, 828}}, {{1600, 1200}, 1920, {1600, 1260}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.video.width() << " on " << c.screenWidth);
        EXPECT_EQ(clientSizeFor(c.video, c.screenWidth), c.client);
    }
}

TEST(WindowSizeLayout, CentringTruncatesTowardZeroEvenOffTheScreen)
{
    EXPECT_EQ(centredOn({1280, 1024}, {806, 600}), QPoint(237, 212));
    // The height pins the rounding: (480 - 601) / 2 is -60.5, which must become -60, where
    // rounding down would give -61.
    EXPECT_EQ(centredOn({640, 480}, {806, 601}), QPoint(-83, -60));
    // The last argument shifts the place down past the button strip: (480 - 300) / 2 + 60 = 150.
    EXPECT_EQ(centredOnVideo({640, 480}, {400, 300}, 60), QPoint(120, 150));
    EXPECT_EQ(centredOnVideo({641, 481}, {400, 300}, 0), QPoint(120, 90));
}

TEST(WindowSizeLayout, ByResolutionGoesFullScreenTakes640OrRunsAtTheCameraOrScreenSize)
{
    // Whether a capture is too large is judged without the strip: 1280 x 1024 keeps its size on a
    // 1080-high screen, although 1024 + 60 exceeds it. Once it must shrink, the strip does count:
    // on 1024 x 768 the room is 768 - 60 = 708 high, and 708 * 1280 / 1024 gives the width 885.
    // For 1280 x 720 the width is the limit instead, giving 1024 x 576.
    const struct {
        QSize capture;
        QSize screen;
        int code;
        QSize video;
    } cases[] = {
        {{640, 480}, {1920, 1080}, Size640x480, {640, 480}},
        {{320, 240}, {1920, 1080}, Size640x480, {640, 480}},
        {{1600, 1200}, {1920, 1080}, FullScreen, {}},
        {{2048, 1536}, {1024, 768}, FullScreen, {}},
        {{1280, 1024}, {1920, 1080}, ByResolution, {1280, 1024}},
        // Too large for the screen: the camera's proportions in the screen's room under the strip.
        {{1280, 1024}, {1024, 768}, ByResolution, {885, 708}},
        {{1280, 1024}, {1920, 1000}, ByResolution, {1175, 940}},
        {{1280, 720}, {1024, 768}, ByResolution, {1024, 576}},
        {{800, 480}, {1920, 1080}, ByResolution, {800, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capture.width() << " x " << c.capture.height() << " on "
                                        << c.screen.width() << " x " << c.screen.height());
        const ByResolutionPlan plan = planByResolution(c.capture, c.screen);
        EXPECT_EQ(plan.code, c.code);
        // The full screen rows leave the video empty because they promise only the code, so it is
        // not compared there.
        if (c.code != FullScreen) {
            EXPECT_EQ(plan.video, c.video);
        }
    }
}

TEST(WindowSizeLayout, TheFourThreePictureUsesTheSinglePrecisionFactorAndStaysWhole)
{
    // Exact 4:3 would give 1440, 1024 and 400. The factor falls just short of that, so truncation
    // lands one pixel lower, and a more precise factor would break these values.
    EXPECT_EQ(static_cast<int>(fourThreeWidth(1080)), 1439);
    EXPECT_EQ(static_cast<int>(fourThreeWidth(768)), 1023);
    EXPECT_EQ(static_cast<int>(fourThreeWidth(300)), 399);
    // The height decides the size while its 4:3 width fits: 1080 gives 1439, with (1920 - 1439) /
    // 2 = 240 to the left. At 1280 x 1005 that width would be about 1339, so the client's width
    // decides instead: 1280 x 960, with (1005 - 960) / 2 = 22 above.
    const struct {
        QSize client;
        QRect picture;
    } cases[] = {
        {{1920, 1080}, {240, 0, 1439, 1080}},
        {{1024, 768}, {0, 0, 1023, 768}},
        // A 5:4 screen: the full width, 4:3, centred from top to bottom.
        {{1280, 1005}, {0, 22, 1280, 960}},
        {{1280, 1024}, {0, 32, 1280, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << " x " << c.client.height());
        EXPECT_EQ(fourThreePicture(c.client), c.picture);
    }
}

TEST(WindowSizeLayout, AFixedSizeShowsTheFourThreePictureAsLargeAsItsAreaHolds)
{
    const struct {
        int code;
        QRect picture;
    } cases[] = {
        {Size640x480, {0, 0, 640, 480}},     {Size800x600, {0, 0, 800, 600}},
        {Size1024x768, {0, 0, 1024, 768}},   {Size1280x960, {0, 0, 1280, 960}},
        {Size1600x1200, {0, 0, 1600, 1200}},
        // 16:10: the 4:3 picture centred between two bars.
        {Size1280x800, {107, 0, 1066, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(fixedSizePicture(c.code), c.picture);
    }
    // Here the picture's own proportions count, not 4:3: 1020 * 1280 / 1024 = 1275, with (1920 -
    // 1275) / 2 = 322 to the left.
    EXPECT_EQ(fittedPicture({1280, 1024}, {1920, 1020}), QRect(322, 0, 1275, 1020));
    EXPECT_EQ(fittedPicture({640, 480}, {640, 600}), QRect(0, 60, 640, 480));
    // An empty picture has no proportions to keep, so it gets the whole area.
    EXPECT_EQ(fittedPicture({}, {640, 600}), QRect(0, 0, 640, 600));
}

TEST(WindowSizeLayout, AWindowTallerThanTheScreenKeepsItsVideoOnTheScreenBeforeItsMenu)
{
    // clientTop is the height of what lies above the client area. A window too tall for the screen
    // moves up by its excess, but by no more than clientTop: 1039 on 1024 gives -15, while 1279 on
    // 1200 exceeds by 79 and stops at -19. Across, the window stays centred even when too wide,
    // hence -4 for 1288 on 1280.
    const struct {
        const char* what;
        QSize screen;
        QSize outer;
        int clientTop;
        QPoint place;
    } cases[] = {
        {"fits: centred", {1280, 1024}, {1024, 847}, 19, {128, 88}},
        {"taller by less than the menu: bottom at the screen's bottom", {1280, 1024}, {1280, 1039}, 19, {0, -15}},
        {"taller by more: the client area's top at the screen's top", {1600, 1200}, {1600, 1279}, 19, {0, -19}},
        {"with a title bar", {1280, 1024}, {1288, 1072}, 44, {-4, -44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(largeWindowPlace(c.screen, c.outer, c.clientTop), c.place);
    }
}

TEST(WindowSizeLayout, TheRowHoldsWhatTheOuterWidthHoldsAndTheRestHangsUnderItsLastSlot)
{
    // The row is counted from the outer width, not the client's: 644 / 80 gives eight slots
    // although a client of 636 holds only seven whole ones. The count is capped at eleven, as for
    // 1040, where 13 would fit.
    const struct {
        int outer;
        int client;
        int inRow;
    } cases[] = {
        {648, 640, 8}, {644, 636, 8}, {728, 720, 9}, {808, 800, 10}, {1040, 1032, 11}, {1288, 1280, 11}, {1500, 1276, 11},
        // A client of 1280 or more takes all eleven whatever the frame.
        {900, 1280, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "outer " << c.outer << ", client " << c.client);
        const auto places = buttonSlots(c.outer, c.client);
        for (int i = 0; i < SlotCount; ++i) {
            // Slots past the row keep the x of its last slot and go down 60 each: with eight in
            // the row, slot 8 is at (560, 60) and slot 10 at (560, 180).
            const QPoint expected = i < c.inRow ? QPoint(80 * i, 0) : QPoint(80 * (c.inRow - 1), 60 * (i - c.inRow + 1));
            EXPECT_EQ(places[i], expected) << "slot " << i;
        }
    }
    // The examples of a 4-pixel frame: the return button (slot 8) and Exit (slot 9).
    EXPECT_EQ(buttonSlots(648, 640)[8], QPoint(560, 60));
    EXPECT_EQ(buttonSlots(648, 640)[9], QPoint(560, 120));
    // At 728 the ninth slot fits, so the return button joins the row and Exit is the first to hang
    // below it.
    EXPECT_EQ(buttonSlots(728, 720)[8], QPoint(640, 0));
    EXPECT_EQ(buttonSlots(728, 720)[9], QPoint(640, 60));
    // A window narrower than one slot still has one.
    EXPECT_EQ(buttonSlots(40, 32)[10], QPoint(0, 600));
}

} // namespace
