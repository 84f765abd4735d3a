/*
 * Checks that the bitmap side of ui::Clipboard agrees with what the system clipboard holds at the
 * moment of asking. Pictures and text are put there both through ui::Clipboard and directly
 * through QClipboard, the latter playing another program. The tests then ask HasBitmap and
 * GetBitmap, which must agree, and look at the size, format and bytes of the picture returned. The
 * clipboard is shared state, so the fixture empties it around each test.
 */
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Inside this namespace the fixture hides the short name, so the class under test is written
// ui::Clipboard throughout.
class Clipboard : public testing::Test {
protected:
    void SetUp() override { ui::Clipboard::Clear(); }
    void TearDown() override { ui::Clipboard::Clear(); }
};

TEST_F(Clipboard, AnswersBeforeAnythingIsSetAndAfterClearing)
{
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_TRUE(ui::Clipboard::GetBitmap().isNull());

    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    ui::Clipboard::SetBitmap(picture);
    EXPECT_TRUE(ui::Clipboard::HasBitmap());
    const QImage back = ui::Clipboard::GetBitmap();
    // Stops the test on a wrong size, since pixel(2, 1) below is the last pixel of a 3 x 2 picture
    // and would otherwise lie outside it.
    ASSERT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(2, 1), qRgb(10, 200, 30));

    // Text is no picture.
    QGuiApplication::clipboard()->setText("not a picture");
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_TRUE(ui::Clipboard::GetBitmap().isNull());

    ui::Clipboard::Clear();
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_TRUE(ui::Clipboard::GetBitmap().isNull());
}

TEST_F(Clipboard, AnEmptyImageIsNoBitmap)
{
    ui::Clipboard::SetBitmap(QImage());
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_TRUE(ui::Clipboard::GetBitmap().isNull());

    // The same null image again, this time past ui::Clipboard, so the refusal can't rest on
    // SetBitmap alone.
    QGuiApplication::clipboard()->setImage(QImage());
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
}

TEST_F(Clipboard, TheAnswerFollowsChangesMadeByOthers)
{
    // Asked first, then changed behind this unit's back, as another program would.
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    EXPECT_TRUE(ui::Clipboard::HasBitmap());
    EXPECT_TRUE(ui::Clipboard::HasBitmap()) << "asked again without a change";

    // Allocated with new because the clipboard takes ownership of the data in setMimeData.
    auto* text = new QMimeData;
    text->setText("words");
    QGuiApplication::clipboard()->setMimeData(text);
    EXPECT_FALSE(ui::Clipboard::HasBitmap());

    QGuiApplication::clipboard()->setImage(picture);
    EXPECT_TRUE(ui::Clipboard::HasBitmap());
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
}

TEST_F(Clipboard, OtherProgramsPicturesComeBackAsTwentyFourBit)
{
    const struct {
        const char* what;
        QImage::Format format;
    } cases[] = {
        {"ARGB32", QImage::Format_ARGB32},
        {"RGB32", QImage::Format_RGB32},
        {"premultiplied ARGB32", QImage::Format_ARGB32_Premultiplied},
        {"RGB888", QImage::Format_RGB888},
        {"BGR888", QImage::Format_BGR888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture(5, 3, c.format);
        picture.fill(QColor(200, 100, 50));
        // One odd pixel in the far corner reveals swapped channels, flipped rows or a wrong
        // stride, which a uniform fill would partly hide.
        picture.setPixel(4, 2, qRgb(1, 2, 3));
        QGuiApplication::clipboard()->setImage(picture);

        ASSERT_TRUE(ui::Clipboard::HasBitmap());
        const QImage back = ui::Clipboard::GetBitmap();
        ASSERT_EQ(back.format(), QImage::Format_BGR888);
        ASSERT_EQ(back.size(), QSize(5, 3));
        // Bytes as a 24-bit bitmap holds them: blue, green, red.
        const uchar* first = back.constScanLine(0);
        EXPECT_EQ(first[0], 50);
        EXPECT_EQ(first[1], 100);
        EXPECT_EQ(first[2], 200);
        // Pixel 4 of the last row starts 4 * 3 = 12 bytes in. A row has 15 bytes of pixels and is
        // padded to 16, so rows must be found through constScanLine and not by counting pixels.
        const uchar* last = back.constScanLine(2) + 4 * 3;
        EXPECT_EQ(last[0], 3);
        EXPECT_EQ(last[1], 2);
        EXPECT_EQ(last[2], 1);
    }
}

} // namespace
