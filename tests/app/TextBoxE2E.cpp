// Text on a picture through the window system's mouse and keyboard: a band dragged with the
// text tool shows the box, typed lines go into it (Space and V among them), the box is moved
// by its own mouse, and the next press on the picture draws the text there and records it.

#include "app/MainForm.h"
#include "app/TextAnnotationBox.h"

#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "support/WindowWithSnapshots.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

namespace {

const QColor Grey(128, 128, 128);

// The smallest rectangle holding every black pixel.
QRect blackExtent(const QImage& image)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                extent |= QRect(x, y, 1, 1);
    return extent;
}

class TextBoxOnPicture : public WindowWithSnapshots {
protected:
    void SetUp() override
    {
        WindowWithSnapshots::SetUp();
        snapshot = QImage(200, 150, QImage::Format_BGR888);
        snapshot.fill(Grey);
        form().CaptureImage_BtnClick();
        form().EditorImage_BtnClick();
        ASSERT_TRUE(form().IsImageEditMode);
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        ASSERT_EQ(form().Image1->geometry(), QRect(100, 75, 200, 150));  // 1:1, centred
        form().ImgBar_Text->click();
        ASSERT_EQ(form().Editor().imageEditMode(), PictureEditor::TextTool);
    }

    QWindow* window() { return form().windowHandle(); }
    QPlainTextEdit& box() { return *form().RichEdit_TextOut; }
    QPoint onPicture(QPoint point) { return form().Image1->mapTo(&form(), point); }
    QPoint onBox(QPoint point) { return box().mapTo(&form(), point); }
    QImage shown() { return form().Image1->Picture()->Bitmap()->image().convertToFormat(QImage::Format_RGB32); }
    int editCount() { return form().Pictures().editCount(); }

    void drag(QPoint from, QPoint to)
    {
        QTest::mouseMove(window(), from);
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseEvent(QTest::MouseMove, window(), Qt::NoButton, {}, from + (to - from) * step / 4);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    }
    void click(QPoint at)
    {
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    }
};

TEST_F(TextBoxOnPicture, TypedLinesMovedWithTheBoxAreDrawnByTheNextPressAndRecorded)
{
    drag(onPicture({20, 30}), onPicture({140, 80}));
    ASSERT_FALSE(box().isHidden());
    EXPECT_EQ(box().geometry(), QRect(120, 105, 120, 50));
    EXPECT_FALSE(form().DragSpots[7]->isHidden());
    // The band is gone from the picture.
    EXPECT_EQ(shown(), form().Pictures().workingPicture().image().convertToFormat(QImage::Format_RGB32));

    QTest::keyClicks(&box(), "Hi");
    QTest::keyClick(&box(), Qt::Key_Return);
    QTest::keyClick(&box(), Qt::Key_Space);
    QTest::keyClick(&box(), Qt::Key_V);
    EXPECT_EQ(box().toPlainText(), "Hi\n v");

    // Dragged by its middle, 10 to the right and 5 down.
    drag(onBox({60, 25}), onBox({70, 30}));
    EXPECT_EQ(box().geometry(), QRect(130, 110, 120, 50));
    EXPECT_EQ(form().DragSpots[0]->pos(), QPoint(130, 110));
    EXPECT_FALSE(box().textCursor().hasSelection());

    const int before = editCount();
    click(onPicture({190, 140}));
    EXPECT_TRUE(box().isHidden());
    EXPECT_TRUE(box().toPlainText().isEmpty());
    EXPECT_EQ(editCount(), before + 1);
    // Black letters on white, where the box was on the picture: from (30, 35), 120 x 50.
    const QImage after = shown();
    const QRect letters = blackExtent(after);
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_TRUE(QRect(30, 35, 120, 50).contains(letters));
    EXPECT_GE(letters.bottom(), 35 + 15);  // the second line
    EXPECT_EQ(after.pixelColor(30, 35), QColor(Qt::white));
    EXPECT_EQ(after.pixelColor(149, 84), QColor(Qt::white));
    EXPECT_EQ(after.pixelColor(150, 85), Grey);
    EXPECT_EQ(form().Pictures().workingPicture().image().convertToFormat(QImage::Format_RGB32), after);

    // The click's own band was too small for a box; the next press finds it empty.
    click(onPicture({10, 10}));
    EXPECT_EQ(editCount(), before + 1);
    EXPECT_EQ(shown(), after);

    form().ImgBar_UndoClick();
    EXPECT_EQ(editCount(), before);
    EXPECT_TRUE(blackExtent(shown()).isEmpty());
}

} // namespace
