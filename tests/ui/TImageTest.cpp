/*
 * Paints small pictures from rows of letters into TImage layers, grabs what the widgets draw and
 * turns the pixels back into letters, so that scaling, transparency and repainting can be compared
 * as short strings. One colour map serves both directions: paint looks a letter up in it and
 * lettersOf searches it for the grabbed colour. Stage supplies the parent whose yellow shows
 * through undrawn pixels. Further tests cover automatic sizing, mouse handlers and the screen size
 * override, which is held outside the test and has to be cleared again.
 */
#include "platform/ui/Screen.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TImage.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include <map>
#include <vector>

namespace {

void setPixel(TBitmap& bitmap, int x, int y, TColor colour)
{
    const QRgb rgb = toQRgb(colour);
    if (bitmap.PixelFormat() != pf24bit) {
        bitmap.image().setPixel(x, y, bitmap.PixelFormat() == pf8bit ? bitmap.image().colorTable().indexOf(rgb) : rgb);
        return;
    }
    // A 24-bit pixel is three bytes in the order blue, green, red, so the pixel at x = 2 starts at
    // byte 6 of its row.
    std::uint8_t* p = bitmap.ScanLine(y) + x * 3;
    p[0] = static_cast<std::uint8_t>(GetBValue(colour));
    p[1] = static_cast<std::uint8_t>(GetGValue(colour));
    p[2] = static_cast<std::uint8_t>(GetRValue(colour));
}

// A picture from rows of letters, each letter a colour.
const std::map<char, TColor> Colours = {{'R', clRed},   {'G', clLime},         {'B', clBlue},
                                        {'K', clBlack}, {'W', clWhite},        {'w', clAlmostWhite},
                                        {'Y', 0x00FFFF}};

// Takes the width from the first row, so there must be at least one row and none may be shorter
// than the first. A letter missing from Colours throws from at().
void paint(TBitmap& bitmap, const std::vector<const char*>& rows, TPixelFormat format)
{
    // The drawing is done in 24 bits and converted at the end, so setPixel writes plain bytes
    // whatever format was asked for, and an indexed format is made from the finished colours.
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(static_cast<int>(strlen(rows[0])), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            setPixel(bitmap, x, y, Colours.at(rows[y][x]));
    bitmap.SetPixelFormat(format);
}

std::vector<std::string> lettersOf(const QImage& grab)
{
    // One known format makes pixel() return opaque values that can be compared exactly with
    // toQRgb. That keeps almost-white 'w' apart from 'W'.
    const QImage image = grab.convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // Stays '?' for a colour outside the map, which is how a blended pixel shows up.
            char letter = '?';
            for (const auto& [l, c] : Colours)
                if (toQRgb(c) == image.pixel(x, y))
                    letter = l;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

// A parent with a yellow background, so that what a layer leaves undrawn is plain to see.
struct Stage {
    QWidget parent;
    Stage(int width, int height)
    {
        parent.resize(width, height);
        QPalette palette = parent.palette();
        // TColor holds red in its low byte, so 0x00FFFF is full red and green without blue: the
        // yellow that lettersOf reports as 'Y'.
        palette.setColor(QPalette::Window, toQColor(0x00FFFF));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
    }
    // Adds a layer that fills the stage and belongs to the parent, which deletes it. Qt stacks
    // later siblings above earlier ones, so the order of calls is the order of the layers from the
    // bottom up.
    TImage* layer(bool transparent)
    {
        auto* image = new TImage(&parent);
        image->SetStretch(true);
        image->SetTransparent(transparent);
        image->SetAlign(alClient);
        return image;
    }
    std::vector<std::string> grab() { return lettersOf(parent.grab().toImage()); }
};

class TImageFormats : public testing::TestWithParam<TPixelFormat> {};

TEST_P(TImageFormats, StretchesWithNearestNeighbourTruncatingTheScaleUnlessSmoothScalingIsAsked)
{
    Stage stage(7, 4);
    TImage* image = stage.layer(false);
    paint(*image->Picture()->Bitmap(), {"RGB", "KWw"}, GetParam());
    // Control column x shows picture column x * 3 / 7, row y picture row y * 2 / 4.
    const std::vector<std::string> nearest{"RRRGGBB", "RRRGGBB", "KKKWWww", "KKKWWww"};
    // The division truncates: column 2 gives 6 / 7 = 0 (R), column 3 gives 9 / 7 = 1 (G) and
    // column 5 gives 15 / 7 = 2 (B). Rounding would already show G in column 2.
    EXPECT_EQ(stage.grab(), nearest);

    // Smoothly scaled, the picture blends where its colours meet; a layer keyed on white
    // stays nearest-neighbour, so that no blended pixel appears around the key.
    image->SetSmoothScaling(true);
    const std::vector<std::string> smooth = stage.grab();
    EXPECT_NE(smooth, nearest);
    // A merely shifted picture would differ from nearest too; the '?' proves that a mixed colour
    // was drawn.
    EXPECT_NE(smooth[1].find('?'), std::string::npos) << smooth[1];
    image->SetTransparent(true);
    EXPECT_EQ(stage.grab(), (std::vector<std::string>{"RRRGGBB", "RRRGGBB", "KKKYYww", "KKKYYww"}));
}

// Smooth scaling averages every picture pixel a control pixel covers: a one-pixel line of a
// picture shown at less than its size still darkens a pixel, where nearest-neighbour skips it.
TEST(TImage, SmoothScalingDownKeepsEveryThinLine)
{
    Stage stage(6, 1);
    TImage* image = stage.layer(false);
    paint(*image->Picture()->Bitmap(), {"WKWWWKWWWKWW"}, pf24bit);
    // Nearest-neighbour shows picture columns 0, 2, 4, ...: every line is lost.
    EXPECT_EQ(stage.grab(), std::vector<std::string>{"WWWWWW"});
    image->SetSmoothScaling(true);
    // The averaged pixels are greys outside the colour map, so brightness is tested here instead
    // of letters.
    const QImage shown = stage.parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::string lines;
    // Each control pixel covers two picture columns. The lines in columns 1, 5 and 9 fall into
    // pixels 0, 2 and 4, where black and white average to about 127, below the limit of 200; the
    // other pairs stay at 255.
    for (int x = 0; x < shown.width(); ++x)
        lines += qGray(shown.pixel(x, 0)) < 200 ? 'K' : '.';
    EXPECT_EQ(lines, "K.K.K.");
}

TEST_P(TImageFormats, TransparentLayersLetExactWhiteShowWhatLiesBeneath)
{
    Stage stage(4, 2);
    TImage* still = stage.layer(false);
    paint(*still->Picture()->Bitmap(), {"BB", "BB"}, pf24bit);
    TImage* drawing = stage.layer(true);
    paint(*drawing->Picture()->Bitmap(), {"WR", "wW"}, GetParam());
    EXPECT_EQ(stage.grab(), (std::vector<std::string>{"BBRR", "wwBB"}));

    // With the lower layer hidden, the same white pixels must show the parent's yellow instead of
    // blue.
    still->hide();
    EXPECT_EQ(stage.grab(), (std::vector<std::string>{"YYRR", "wwYY"}));
    drawing->SetTransparent(false);
    EXPECT_EQ(stage.grab(), (std::vector<std::string>{"WWRR", "wwWW"}));
}

// The format's numeric value is the index, so the names must follow the order of those values and
// not the order in which Values lists the formats below. A format with a value above 2 needs a
// name here first.
std::string formatName(const testing::TestParamInfo<TPixelFormat>& info)
{
    const char* names[] = {"Indexed8", "Bgr24", "Rgb32"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(PixelFormats, TImageFormats, testing::Values(pf24bit, pf8bit, pf32bit), formatName);

// Records the areas a widget is asked to paint.
struct PaintSpy : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the watched widget still paints itself.
        return false;
    }
};

TEST(TImage, ChangedPicturePixelsRepaintOnlyTheControlPixelsShowingThem)
{
    Stage stage(7, 4);
    TImage* image = stage.layer(true);
    paint(*image->Picture()->Bitmap(), {"RGB", "KWw"}, pf24bit);
    PaintSpy spy;
    image->installEventFilter(&spy);
    stage.parent.show();
    ASSERT_TRUE(testenv::waitFor([&] { return !spy.painted.isEmpty(); }));

    // The first showing paints the whole layer, so it is waited for and then forgotten; otherwise
    // it would count as the effect of the change.
    spy.painted = QRegion();
    TBitmap* bitmap = image->Picture()->Bitmap();
    setPixel(*bitmap, 1, 0, clBlue);
    // The rectangle is in picture pixels. Picture column 1 is shown where x * 3 / 7 is 1, at x = 3
    // and 4, and picture row 0 where y * 2 / 4 is 0, at y = 0 and 1.
    bitmap->Changed(QRect(1, 0, 1, 1));
    ASSERT_TRUE(testenv::waitFor([&] { return !spy.painted.isEmpty(); }));
    EXPECT_EQ(spy.painted, QRegion(3, 0, 2, 2));  // columns 3 and 4, rows 0 and 1
    // Grabbing paints the image again and the spy would record that, so this comes after the
    // region has been compared.
    EXPECT_EQ(lettersOf(image->grab().toImage())[0], "RRRBBBB");
}

TEST(TImage, AutoSizeTakesThePictureSize)
{
    QWidget parent;
    auto* image = new TImage(&parent);
    // Switched on before the picture is painted, so the control has to follow the picture as it
    // changes.
    image->SetAutoSize(true);
    paint(*image->Picture()->Bitmap(), {"RGB", "KWw"}, pf24bit);
    EXPECT_EQ(image->size(), QSize(3, 2));
    image->Picture()->Assign(nullptr);
    EXPECT_FALSE(image->Picture()->HasBitmap());
    EXPECT_EQ(image->size(), QSize(3, 2));  // no picture, no new size
}

TEST(TImage, MouseHandlersGetButtonShiftStateAndControlPixels)
{
    TImage image;
    image.resize(50, 50);
    std::vector<std::string> seen;
    auto describe = [](const char* what, int button, TShiftState shift, int x, int y) {
        return std::string(what) + " " + std::to_string(button) + (shift.Contains(ssShift) ? " shift" : "")
               + (shift.Contains(ssLeft) ? " left" : "") + (shift.Contains(ssRight) ? " right" : "")
               + (shift.Contains(ssDouble) ? " double" : "") + " " + std::to_string(x) + "," + std::to_string(y);
    };
    image.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) { seen.push_back(describe("down", b, s, x, y)); };
    image.OnMouseMove = [&](TShiftState s, int x, int y) { seen.push_back(describe("move", -1, s, x, y)); };
    image.OnMouseUp = [&](TMouseButton b, TShiftState s, int x, int y) { seen.push_back(describe("up", b, s, x, y)); };

    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers keys) {
        // sendEvent delivers before it returns, so the event can live on the stack and seen is
        // complete after each call.
        QMouseEvent event(type, at, image.mapToGlobal(at), button, held, keys);
        QCoreApplication::sendEvent(&image, &event);
    };
    send(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // Fractions are cut off, not rounded: 12.7 arrives as 12. A move has no button of its own,
    // hence the -1, but the held left button is in the shift state.
    send(QEvent::MouseMove, {12.7, 21.2}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, {13, 22}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // A double click arrives through OnMouseDown, told apart by ssDouble.
    send(QEvent::MouseButtonDblClick, {5, 6}, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    send(QEvent::MouseButtonPress, {5, 6}, Qt::BackButton, Qt::BackButton, Qt::NoModifier);  // not one of ours

    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 shift left 10,20", "move -1 left 12,21", "up 0 13,22",
                                              "down 1 right double 5,6"}));
}

TEST(Screen, TestsChooseTheScreenSizeAndGiveTheRealOneBack)
{
    const QSize real = ui::screenSize();
    EXPECT_FALSE(real.isEmpty());  // the offscreen platform has a screen too
    ui::setScreenSizeForTesting(QSize(1024, 768));
    QWidget widget;
    EXPECT_EQ(ui::screenSize(&widget), QSize(1024, 768));
    // An empty size ends the override; left in place, it would reach later tests in the same
    // process.
    ui::setScreenSizeForTesting(QSize());
    EXPECT_EQ(ui::screenSize(&widget), real);
}

} // namespace
