// The view picture's fit into its panel, the print rectangle and the undo ring, headless.

#include "app/ViewPicture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace {

TEST(ViewPictureFit, PlacesPicturesInThe400By300Panel)
{
    struct Case {
        QSize picture;
        QRect expected;
    };
    const Case cases[] = {
        {{480, 640}, {88, 0, 224, 300}},   // 640 / 300 held as a float: 480 divided by it truncates to 224
        {{800, 450}, {0, 37, 400, 225}},
        {{320, 240}, {40, 30, 320, 240}},  // smaller both ways: 1:1, centred
        {{300, 400}, {50, 0, 300, 300}},
        {{1280, 1024}, {0, 0, 400, 300}},  // fails the wider-than-tall test: stretched
        {{600, 600}, {0, 0, 400, 300}},    // square: stretched
        {{500, 200}, {0, 50, 400, 200}},   // scaled to 400 wide, then its own height back
        {{800, 600}, {0, 0, 400, 300}},    // the panel's own proportions
        {{0, 0}, {200, 150, 0, 0}},        // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        EXPECT_EQ(FitViewPicture(c.picture, {400, 300}), c.expected);
    }
}

TEST(ViewPictureFit, PrintRectangleRunsFrom200To10TimesThePictureEvenOffThePage)
{
    const QRect rect = PrintRectangle({640, 480});
    EXPECT_EQ(rect.topLeft(), QPoint(200, 200));
    EXPECT_EQ(rect.x() + rect.width(), 6400);
    EXPECT_EQ(rect.y() + rect.height(), 4800);
    // A tiny picture gives a rectangle turned inside out; it is kept as it is.
    const QRect tiny = PrintRectangle({10, 10});
    EXPECT_EQ(tiny.x() + tiny.width(), 100);
}

QImage picture(int shade)
{
    QImage image(4, 3, QImage::Format_BGR888);
    image.fill(QColor(shade, shade, shade));
    return image;
}

int shadeOf(const QImage& image) { return qRed(image.pixel(0, 0)); }

TEST(UndoRing, RestartUndoAndRedo)
{
    TUndoRing ring;
    ring.Restart(picture(10));
    EXPECT_EQ(ring.EditCount, 1);
    EXPECT_EQ(ring.CurrentSlot, 0);
    EXPECT_EQ(ring.WriteSlot, 1);
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_TRUE(ring.Undo().isNull());
    EXPECT_EQ(ring.Slots[0].format(), QImage::Format_BGR888);

    ring.Record(picture(20));
    EXPECT_EQ(ring.EditCount, 2);
    EXPECT_TRUE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());

    EXPECT_EQ(shadeOf(ring.Undo()), 10);
    EXPECT_EQ(ring.EditCount, 1);
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_TRUE(ring.CanRedo());

    EXPECT_EQ(shadeOf(ring.Redo()), 20);
    EXPECT_EQ(ring.EditCount, 2);
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_TRUE(ring.CanUndo());

    // A restart forgets everything, counters and copies alike.
    ring.Restart(picture(30));
    EXPECT_EQ(ring.EditCount, 1);
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_TRUE(ring.Slots[1].isNull());
}

TEST(UndoRing, FourSlotsGiveAtMostThreeUndos)
{
    TUndoRing ring;
    ring.Restart(picture(0));
    for (int shade = 1; shade <= 5; ++shade)
        ring.Record(picture(shade));
    EXPECT_EQ(ring.EditCount, 6);
    int undone = 0;
    QImage last;
    while (ring.CanUndo()) {
        last = ring.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(shadeOf(last), 2);
    EXPECT_EQ(ring.EditCount, 3);
    int redone = 0;
    while (ring.CanRedo()) {
        last = ring.Redo();
        ++redone;
    }
    EXPECT_EQ(redone, 3);
    EXPECT_EQ(shadeOf(last), 5);
}

TEST(UndoRing, ANewEditAfterUndoingDropsTheUndoneStates)
{
    TUndoRing ring;
    ring.Restart(picture(0));
    for (int shade = 1; shade <= 3; ++shade)
        ring.Record(picture(shade));
    ring.Undo();
    ring.Undo(); // back at 1
    ring.Record(picture(9));
    EXPECT_FALSE(ring.CanRedo());
    ASSERT_TRUE(ring.CanUndo());
    EXPECT_EQ(shadeOf(ring.Undo()), 1);
    // Neither 2 nor 3 comes back: redo leads only to the new edit.
    ASSERT_TRUE(ring.CanRedo());
    EXPECT_EQ(shadeOf(ring.Redo()), 9);
    EXPECT_FALSE(ring.CanRedo());
    // And one step before 1 is still there.
    ring.Undo();
    ASSERT_TRUE(ring.CanUndo());
    EXPECT_EQ(shadeOf(ring.Undo()), 0);
    EXPECT_FALSE(ring.CanUndo());
}

} // namespace
