// The editor's text box on the main window: placed by a band on the picture, growing with its
// text, moved and resized with its own mouse, coloured through the colour dialogs, and drawn
// onto the picture by the commit, opaque or transparent.

#include "app/MainForm.h"
#include "app/TextAnnotationBox.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

#include <ostream>

static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace {

const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
constexpr TColor RedColor = 0x0000FF;
constexpr TColor BlueColor = 0xFF0000;

class TextBox : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
        MainForm->Show();
        // A picture smaller than the panel: shown 1:1, centred at (100, 75).
        QImage picture(200, 150, QImage::Format_BGR888);
        picture.fill(Grey);
        form().Image1->Picture()->Bitmap()->Assign(picture);
        form().Initial_Image1Parameter();
        form().Image1->show();
        form().EditorImage_BtnClick();
        form().ImgBar_Text->click();
        ASSERT_EQ(form().Image1->geometry(), QRect(100, 75, 200, 150));
    }

    TMainForm& form() { return *MainForm; }
    QPlainTextEdit& box() { return *form().RichEdit_TextOut; }
    TextAnnotationBox& text() { return form().TextBox(); }
    TBitmap& picture() { return *form().Image1->Picture()->Bitmap(); }
    QImage pixels() { return picture().image().convertToFormat(QImage::Format_RGB32); }
    QRect spotRect(int index) { return form().DragSpots[index]->geometry(); }

    // A text band released on the picture, in picture pixels.
    void place(int x0, int y0, int x1, int y1) { text().Place({x0, y0, x1, y1}); }

    // The pixels of the colour inside the rectangle.
    static QSet<QPair<int, int>> pixelsOf(const QImage& image, const QColor& colour, const QRect& area)
    {
        QSet<QPair<int, int>> found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    found.insert({x, y});
        return found;
    }

    // The pointer at a point of the panel, sent to the part of the box beneath it.
    void mouse(QEvent::Type type, QPoint panelPoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* viewport = box().viewport();
        const QPoint local = viewport->mapFrom(form().Panel1, panelPoint);
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
};

TEST_F(TextBox, ABandLargerThan15PixelsBothWaysShowsTheBoxWithItsSpots)
{
    const struct {
        editor::EditRect band;
        QRect bounds;  // in the panel: the picture lies at (100, 75)
        bool shown;
    } cases[] = {
        {{10, 20, 26, 36}, {110, 95, 16, 16}, true},
        {{10, 20, 25, 60}, {110, 95, 15, 40}, false},
        {{10, 20, 50, 35}, {110, 95, 40, 15}, false},
        {{120, 90, 20, 30}, {120, 105, 100, 60}, true},  // dragged up and to the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.width() << " x " << c.bounds.height());
        text().Commit(picture());  // as the band's press does: hidden, empty
        text().Place(c.band);
        EXPECT_EQ(box().geometry(), c.bounds);
        EXPECT_EQ(box().isHidden(), !c.shown);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(form().DragSpots[i]->isHidden(), !c.shown) << i;
        if (c.shown) {
            EXPECT_EQ(spotRect(0), QRect(c.bounds.topLeft(), QSize(4, 4)));
            EXPECT_EQ(spotRect(7).topLeft(), c.bounds.bottomRight() - QPoint(3, 3));
        }
    }
}

TEST_F(TextBox, APressOnADragSpotReachesTheBoxBeneathIt)
{
    place(10, 20, 130, 61);
    for (int i = 0; i < 8; ++i) {
        const QWidget* hit = form().Panel1->childAt(spotRect(i).center());
        EXPECT_TRUE(hit == &box() || hit == box().viewport()) << i;
    }
}

TEST_F(TextBox, TypingGrowsTheBoxAndTheSpotsFollow)
{
    place(0, 0, 100, 41);
    box().insertPlainText(QString(30, QChar('x')));
    EXPECT_EQ(box().geometry(), QRect(100, 75, 157, 41));
    EXPECT_EQ(spotRect(5).topLeft(), QPoint(100 + 157 - 4, 75));

    box().insertPlainText("\nsecond");
    EXPECT_EQ(box().height(), 41);
    box().insertPlainText("\nthird");
    EXPECT_EQ(box().height(), 45);
    EXPECT_EQ(spotRect(7).topLeft(), QPoint(100 + 157 - 4, 75 + 45 - 4));

    // Deleting the text leaves the box as large as it grew.
    box().clear();
    EXPECT_EQ(box().size(), QSize(157, 45));
}

TEST_F(TextBox, TheSizeComboSetsThePixelHeightOfTheChosenPoints)
{
    TTntComboBox* combo = form().ImgBar_ComboBox_TextSize;
    EXPECT_EQ(text().fontHeight(), -11);
    const struct {
        const char* typed;  // null: the item is chosen from the list
        int item;
        int fontHeight;
    } cases[] = {
        {nullptr, 3, -15},   // 11 points
        {nullptr, 13, -48},  // 36 points
        {"15", -1, -48},     // no such size: nothing changes
        {"1", -1, -48},
        {"14", -1, -19},     // typed text naming a size of the list
        {nullptr, 0, -11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : combo->itemText(c.item).toStdString().c_str());
        if (c.typed)
            combo->setEditText(c.typed);
        else
            combo->setCurrentIndex(c.item);
        EXPECT_EQ(text().fontHeight(), c.fontHeight);
        EXPECT_EQ(box().font().pixelSize(), -c.fontHeight);
    }
}

TEST_F(TextBox, TheColourDialogsRememberTheirLastChoice)
{
    QList<TColor> offered;
    ui::ColorDialogAnswer answer;
    ui::DialogAnswers answers;
    answers.colorDialog = [&](TColor initial) {
        offered << initial;
        return answer;
    };
    ui::ScopedDialogAnswers scope(answers);

    answer = {true, RedColor};
    form().ImgBar_TextColor->click();
    answer = {true, BlueColor};
    form().ImgBar_TextBgColor->click();
    EXPECT_EQ(text().textBoxColor(), RedColor);
    EXPECT_EQ(text().textBoxBackColor(), BlueColor);
    EXPECT_EQ(box().palette().color(QPalette::Text), Red);
    EXPECT_EQ(box().palette().color(QPalette::Base), Blue);

    // Cancel keeps the colours; the dialogs open on the last choice.
    answer = {false, 0x00FF00};
    form().ImgBar_TextColor->click();
    form().ImgBar_TextBgColor->click();
    EXPECT_EQ(text().textBoxColor(), RedColor);
    EXPECT_EQ(text().textBoxBackColor(), BlueColor);
    EXPECT_EQ(offered, QList<TColor>({clBlack, clWhite, RedColor, BlueColor}));
}

TEST_F(TextBox, CommitDrawsEachLineAtTheLinePitchOnTheBackgroundOrTransparent)
{
    ui::DialogAnswers answers;
    TColor chosen = RedColor;
    answers.colorDialog = [&](TColor) { return ui::ColorDialogAnswer{true, chosen}; };
    ui::ScopedDialogAnswers scope(answers);
    form().ImgBar_TextColor->click();
    chosen = BlueColor;
    form().ImgBar_TextBgColor->click();

    const QRect boxOnPicture(20, 30, 100, 41);
    const QRect outside = boxOnPicture.adjusted(-10, -10, 10, 10);
    QSet<QPair<int, int>> opaqueText;
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        picture().image().fill(Grey);
        form().Pictures().setWorkingPicture(picture());
        if (form().ImgBar_TextBgTransparent->Down() != transparent)
            form().ImgBar_TextBgTransparent->click();
        EXPECT_EQ(text().textBoxTransparent(), transparent);
        place(20, 30, 120, 71);
        box().setPlainText("Hi\nHi");

        EXPECT_TRUE(text().Commit(picture()));
        const QImage after = pixels();
        const QSet<QPair<int, int>> red = pixelsOf(after, Red, outside);
        const QSet<QPair<int, int>> grey = pixelsOf(after, Grey, boxOnPicture);
        const QSet<QPair<int, int>> blue = pixelsOf(after, Blue, outside);
        ASSERT_FALSE(red.isEmpty());
        if (transparent) {
            // Between the letters the picture stays as it was.
            EXPECT_TRUE(blue.isEmpty());
            EXPECT_EQ(red.size() + grey.size(), boxOnPicture.width() * boxOnPicture.height());
            EXPECT_EQ(red, opaqueText);  // the same letters either way
        } else {
            // The whole box is the background, apart from the letters, and nothing beyond it.
            EXPECT_TRUE(grey.isEmpty());
            EXPECT_EQ(red.size() + blue.size(), boxOnPicture.width() * boxOnPicture.height());
            for (const auto& p : blue)
                EXPECT_TRUE(boxOnPicture.contains(p.first, p.second));
            opaqueText = red;
        }
        // The second line is the first moved down by the font's height plus 4.
        QSet<QPair<int, int>> first, second;
        for (const auto& p : red)
            (p.second < boxOnPicture.top() + 15 ? first : second).insert(p);
        QSet<QPair<int, int>> firstMoved;
        for (const auto& p : first)
            firstMoved.insert({p.first, p.second + 15});
        EXPECT_EQ(second, firstMoved);

        // The box is emptied and hidden; the clean copy has the text.
        EXPECT_TRUE(box().toPlainText().isEmpty());
        EXPECT_TRUE(box().isHidden());
        EXPECT_TRUE(form().DragSpots[0]->isHidden());
        EXPECT_EQ(form().Pictures().workingPicture().image(), picture().image());
    }
}

TEST_F(TextBox, TheLinePitchFollowsTheChosenSize)
{
    form().ImgBar_TextBgTransparent->click();
    form().ImgBar_ComboBox_TextSize->setCurrentIndex(13);  // 36 points: 48 pixels, pitch 52
    place(0, 0, 190, 120);
    box().setPlainText("I\nI");
    ASSERT_TRUE(text().Commit(picture()));
    const QSet<QPair<int, int>> black = pixelsOf(pixels(), Qt::black, QRect(0, 0, 200, 150));
    ASSERT_FALSE(black.isEmpty());
    int firstTop = 150, secondTop = 150;
    for (const auto& p : black) {
        if (p.second < 52)
            firstTop = std::min(firstTop, p.second);
        else
            secondTop = std::min(secondTop, p.second);
    }
    EXPECT_EQ(secondTop - firstTop, 52);
}

TEST_F(TextBox, AnEmptyBoxCommitsNothing)
{
    const QImage before = pixels();
    place(10, 20, 25, 60);  // 15 x 40: stays hidden
    EXPECT_TRUE(box().isHidden());
    EXPECT_FALSE(text().Commit(picture()));
    place(10, 20, 60, 60);
    EXPECT_FALSE(text().Commit(picture()));
    EXPECT_EQ(pixels(), before);
}

// Chosen again, the tool also starts with an opaque background, whatever was chosen before.
TEST_F(TextBox, TextTypedBeforeTheToolWasReleasedIsCommittedAtItsOldPlace)
{
    place(20, 30, 120, 71);
    box().setPlainText("Hi");
    form().ImgBar_TextBgTransparent->click();
    ASSERT_TRUE(text().textBoxTransparent());
    form().ImgBar_Text->click();
    EXPECT_FALSE(form().ImgBar_Text->Down());
    EXPECT_TRUE(box().isHidden());
    EXPECT_TRUE(form().DragSpots[3]->isHidden());
    EXPECT_EQ(box().toPlainText(), "Hi");

    form().ImgBar_Text->click();
    EXPECT_FALSE(text().textBoxTransparent());
    ASSERT_TRUE(text().Commit(picture()));
    const QImage after = pixels();
    EXPECT_FALSE(pixelsOf(after, Qt::black, QRect(20, 30, 100, 15)).isEmpty());
    EXPECT_FALSE(pixelsOf(after, Qt::white, QRect(20, 30, 100, 41)).isEmpty());
    // The background is drawn over the box's place only.
    EXPECT_EQ(pixelsOf(after, Qt::white, QRect(0, 0, 200, 150)) + pixelsOf(after, Qt::black, QRect(0, 0, 200, 150)),
              pixelsOf(after, Qt::white, QRect(20, 30, 100, 41)) + pixelsOf(after, Qt::black, QRect(20, 30, 100, 41)));
}

TEST_F(TextBox, TheBoxsMouseMovesAndResizesItWithoutSelectingText)
{
    place(50, 50, 171, 91);  // the box at (150, 125), 121 x 41 in the panel
    // As many characters as the box holds without growing, wider than it shows.
    box().setPlainText(QString(23, QChar('W')));
    const struct {
        const char* what;
        QPoint press;  // relative to the box, on the line of text
        Qt::MouseButton button;
        int mode;
        QPoint moveBy;
        QRect after;
    } cases[] = {
        {"left edge, 3 from the top", {3, 3}, Qt::LeftButton, 10, {-20, -10}, {130, 115, 141, 51}},
        {"the middle", {60, 8}, Qt::LeftButton, 1, {15, 7}, {145, 122, 141, 51}},
        {"the right edge", {138, 8}, Qt::LeftButton, 4, {30, 0}, {145, 122, 155, 51}},
        {"a right press", {60, 8}, Qt::RightButton, 0, {15, 7}, {145, 122, 155, 51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = box().pos() + c.press;
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, at, c.button, c.button);
        EXPECT_EQ(text().boxDragMode(), c.mode);
        mouse(QEvent::MouseMove, at + c.moveBy, Qt::NoButton, c.button);
        EXPECT_EQ(box().geometry(), c.after);
        EXPECT_EQ(spotRect(0).topLeft(), c.after.topLeft());
        EXPECT_FALSE(box().textCursor().hasSelection());
        mouse(QEvent::MouseButtonRelease, at + c.moveBy, c.button, Qt::NoButton);
        EXPECT_EQ(text().boxDragMode(), 0);
    }
}

TEST_F(TextBox, APressOnTheBoxAlsoPlacesTheCaret)
{
    place(50, 50, 171, 91);
    box().setPlainText("abcdefgh");
    box().moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    const QPoint at = box().pos() + QPoint(9, 7);  // on the first line
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_LT(box().textCursor().position(), 3);
}

TEST_F(TextBox, SpaceAndVTypedIntoTheBoxAreText)
{
    place(10, 20, 130, 61);
    box().setFocus();
    QTest::keyClick(&box(), Qt::Key_Space);
    QTest::keyClick(&box(), Qt::Key_V);
    EXPECT_EQ(box().toPlainText(), " v");
}

TEST_F(TextBox, TheLanguageGivesTheBoxTheWindowsFontAndKeepsItsSize)
{
    for (const char* language : {"ChineseSimplified", "English"}) {
        SCOPED_TRACE(language);
        if (QString(language) == "English")
            form().EnglishClick();
        else
            form().ChineseSimplifiedClick();
        EXPECT_EQ(box().font().family(), form().font().family());
        EXPECT_EQ(box().font().pixelSize(), 11);
    }
    EXPECT_EQ(box().font().family(), "DejaVu Sans");
}

} // namespace
