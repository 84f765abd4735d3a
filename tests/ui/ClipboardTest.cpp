#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(Clipboard, AnswersBeforeAnythingIsSetAndAfterClearing)
{
    ui::Clipboard::Clear();
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_TRUE(ui::Clipboard::GetBitmap().isNull());

    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    ui::Clipboard::SetBitmap(picture);
    EXPECT_TRUE(ui::Clipboard::HasBitmap());
    const QImage back = ui::Clipboard::GetBitmap();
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

} // namespace
