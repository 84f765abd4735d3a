/*
 * Checks the quarter turns and mirrorings that change a bitmap in place, pixel by pixel. A source
 * is painted, a transform runs on a copy, and the copy is compared with the untouched source or
 * with a copy that got there another way. The transforms share one signature, so tables of them
 * can go through the same loop. Further tests cover other pixel formats, empty and null bitmaps,
 * and the repaint of a control that shows the bitmap.
 */
#include "camera/Editorimage.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>

#include <functional>

namespace {

// A 24-bit bitmap whose every pixel is distinct, so any misplaced pixel shows.
void fillDistinct(TBitmap& b, int w, int h)
{
    b.SetPixelFormat(pf24bit);
    b.SetSize(w, h);
    // Red tells the columns apart and green the rows: 7 and 13 are odd, so their multiples repeat
    // modulo 256 only after 256 steps. Pixel (2, 1), for example, gets red 14, green 13 and blue
    // 79.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.image().setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * 31 + y * 17) % 256));
}

QRgb at(const TBitmap& b, int x, int y) { return b.image().pixel(x, y); }

// Compares sizes first, because the loop would otherwise read outside the smaller bitmap. Colours
// are compared as QRgb, so bitmaps of different pixel formats can be equal.
bool samePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (at(a, x, y) != at(b, x, y))
                return false;
    return true;
}

using Transform = std::function<void(TBitmap*)>;

TEST(Editorimage, TurnsAndMirrorsEveryPixelToItsPlace)
{
    // Where source pixel (x, y) of a w x h picture must land.
    struct Case {
        const char* name;
        Transform apply;
        bool swapsSize;
        // Takes the size before the turn. In a 5 x 3 picture a left turn brings the top right
        // pixel (4, 0) to (0, 0), and a right turn brings the bottom left pixel (0, 2) there.
        std::function<QPoint(int x, int y, int w, int h)> destination;
    };
    const Case cases[] = {
        {"rotate left", ImageRotateLeft, true, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); }},
        {"rotate right", ImageRotateRight, true, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); }},
        {"flip vertical", ImageFlipVertical, false, [](int x, int y, int, int h) { return QPoint(x, h - 1 - y); }},
        {"flip horizontal", ImageFlipHorizontal, false,
         [](int x, int y, int w, int) { return QPoint(w - 1 - x, y); }},
    };
    // Odd widths leave rows whose bytes are not a multiple of four: the padding must not shift pixels.
    const QSize sizes[] = {{5, 3}, {1, 7}, {6, 1}, {1, 1}};
    // At three bytes a pixel, a width of 5 fills 15 bytes of a 16-byte row, 1 fills 3 of 4, and 6
    // fills 18 of 20.
    for (const Case& c : cases) {
        for (QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << c.name << " " << size.width() << "x" << size.height());
            TBitmap source;
            fillDistinct(source, size.width(), size.height());
            TBitmap b;
            b.Assign(source);
            c.apply(&b);
            ASSERT_EQ(b.PixelFormat(), pf24bit);
            // Fatal, because with a wrong size the destinations below could lie outside the
            // bitmap.
            ASSERT_EQ(QSize(b.Width(), b.Height()), c.swapsSize ? size.transposed() : size);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QPoint to = c.destination(x, y, size.width(), size.height());
                    // The mapping is one to one and the size is already checked, so going through
                    // the source pixels covers the whole result too.
                    ASSERT_EQ(at(b, to.x(), to.y()), at(source, x, y)) << "source " << x << "," << y;
                }
        }
    }
}

TEST(Editorimage, RedBluePairTurnsToAColumn)
{
    // A left turn puts the right end on top, a right turn the left end, so mixed-up directions
    // show at once. Red and blue also reveal a swap of the colour bytes.
    TBitmap pair;
    pair.SetSize(2, 1);
    pair.image().setPixel(0, 0, qRgb(255, 0, 0));
    pair.image().setPixel(1, 0, qRgb(0, 0, 255));

    TBitmap left;
    left.Assign(pair);
    ImageRotateLeft(&left);
    ASSERT_EQ(QSize(left.Width(), left.Height()), QSize(1, 2));
    EXPECT_EQ(at(left, 0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(at(left, 0, 1), qRgb(255, 0, 0));

    TBitmap right;
    right.Assign(pair);
    ImageRotateRight(&right);
    ASSERT_EQ(QSize(right.Width(), right.Height()), QSize(1, 2));
    EXPECT_EQ(at(right, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(at(right, 0, 1), qRgb(0, 0, 255));
}

TEST(Editorimage, CombinationsRestoreOrHalfTurnThePicture)
{
    TBitmap source;
    // Width and height differ, so a turn that forgot to exchange them could not pass.
    fillDistinct(source, 7, 5);

    struct Case {
        const char* name;
        std::vector<Transform> steps;
    };
    const Case restoring[] = {
        {"flip horizontal twice", {ImageFlipHorizontal, ImageFlipHorizontal}},
        {"flip vertical twice", {ImageFlipVertical, ImageFlipVertical}},
        {"four right turns", {ImageRotateRight, ImageRotateRight, ImageRotateRight, ImageRotateRight}},
        {"left then right", {ImageRotateLeft, ImageRotateRight}},
    };
    for (const Case& c : restoring) {
        SCOPED_TRACE(c.name);
        TBitmap b;
        b.Assign(source);
        for (const Transform& step : c.steps)
            step(&b);
        EXPECT_TRUE(samePixels(b, source));
    }

    // Mirroring both ways and turning right twice are both a half turn, so the results must agree.
    TBitmap mirrored;
    mirrored.Assign(source);
    ImageFlipHorizontal(&mirrored);
    ImageFlipVertical(&mirrored);
    TBitmap turned;
    turned.Assign(source);
    ImageRotateRight(&turned);
    ImageRotateRight(&turned);
    EXPECT_TRUE(samePixels(mirrored, turned));
    // Two results could agree and both be wrong, so one is also held against the formula: (0, 0)
    // must land on (6, 4), the opposite corner.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(at(mirrored, 6 - x, 4 - y), at(source, x, y));
}

TEST(Editorimage, OtherDepthsComeBack24BitWithTheirColours)
{
    const QRgb colours[] = {qRgb(200, 10, 30), qRgb(5, 180, 60), qRgb(20, 40, 250)};
    const TPixelFormat formats[] = {pf8bit, pf32bit};
    const Transform transforms[] = {ImageRotateLeft, ImageRotateRight, ImageFlipVertical, ImageFlipHorizontal};
    for (TPixelFormat format : formats) {
        TBitmap source;
        source.SetPixelFormat(format);
        source.SetSize(3, 1);
        if (format == pf8bit) {
            // In an 8-bit picture setPixel takes an index into the colour table, not a colour, so
            // the table has to be there first.
            source.image().setColorTable({colours[0], colours[1], colours[2]});
            for (int x = 0; x < 3; ++x)
                source.image().setPixel(x, 0, x);
        } else {
            for (int x = 0; x < 3; ++x)
                source.image().setPixel(x, 0, colours[x]);
        }
        for (size_t t = 0; t < std::size(transforms); ++t) {
            SCOPED_TRACE(testing::Message() << "format " << format << " transform " << t);
            TBitmap b;
            b.Assign(source);
            transforms[t](&b);
            TBitmap expected;
            // The same colours are converted to 24 bits before the transform instead of by it.
            // Both sides then go through the same transform, so a difference points to the
            // conversion; positions are checked in the first test.
            expected.Assign(source.image().convertToFormat(QImage::Format_BGR888));
            transforms[t](&expected);
            ASSERT_EQ(b.PixelFormat(), pf24bit);
            EXPECT_TRUE(samePixels(b, expected));
        }
    }
}

TEST(Editorimage, EmptyBitmapStaysEmpty)
{
    const Transform transforms[] = {ImageRotateLeft, ImageRotateRight, ImageFlipVertical, ImageFlipHorizontal};
    for (const Transform& transform : transforms) {
        TBitmap b;
        transform(&b);
        EXPECT_TRUE(b.Empty());
        // There is no result to check: a null pointer simply has to be accepted.
        transform(nullptr);
    }
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison counts as 0 or 1. Returning false lets the event go on to the widget,
        // which still paints itself.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(Editorimage, AControlShowingTheBitmapRepaintsWithItsNewPixels)
{
    const std::pair<const char*, Transform> transforms[] = {{"rotate left", ImageRotateLeft},
                                                            {"rotate right", ImageRotateRight},
                                                            {"flip vertical", ImageFlipVertical},
                                                            {"flip horizontal", ImageFlipHorizontal}};
    for (const auto& [name, transform] : transforms) {
        SCOPED_TRACE(name);
        TImage image;
        image.resize(8, 8);
        image.SetStretch(true);
        TBitmap* shown = image.Picture()->Bitmap();
        fillDistinct(*shown, 4, 4);
        PaintCounter counter;
        image.installEventFilter(&counter);
        image.show();
        // Waits for the paint caused by show(), so that it is not taken for the one the transform
        // must bring about.
        ASSERT_TRUE(testenv::waitFor([&] { return counter.paints > 0; }));

        counter.paints = 0;
        transform(shown);
        // The test asks for no update itself, so the repaint has to follow from the change to the
        // bitmap.
        EXPECT_TRUE(testenv::waitFor([&] { return counter.paints > 0; }));
    }
}

} // namespace
