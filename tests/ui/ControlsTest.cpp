/*
 * Covers three controls whose behaviour goes beyond a plain Qt widget: the bitmap button, the
 * radio group and the page control. The button is drawn into an image and compared pixel by pixel
 * with its glyph. The other two are driven once from code and once as a user would, because their
 * signals differ between the two. Both must also keep index and selection consistent when items or
 * pages are cleared or deleted.
 */
#include "support/TestEnvironment.h"

#include "platform/ui/TColor.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntRadioGroup.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTabBar>

namespace {

// Writes one row of 24-bit pixels, given as 0xRRGGBB.
void fillRow(TBitmap& bitmap, int y, int x0, int x1, QRgb rgb)
{
    // The bitmap must already be pf24bit, with three bytes per pixel in the order blue, green,
    // red. x1 is not written: fillRow(picture, 0, 9, 10, 0x0000FF) sets only pixel 9, bytes 27 to
    // 29, to FF 00 00.
    std::uint8_t* line = bitmap.ScanLine(y);
    for (int x = x0; x < x1; ++x) {
        line[x * 3] = qBlue(rgb);
        line[x * 3 + 1] = qGreen(rgb);
        line[x * 3 + 2] = qRed(rgb);
    }
}

TEST(TTntBitBtn, KeysOutTheGlyphsLowerLeftColourOnTheFlatFace)
{
    struct Case {
        const char* name;
        QRgb key;
    };
    // Three different keys show that the transparent colour is read from the glyph and not fixed.
    const Case cases[] = {{"magenta", 0xFF00FF}, {"white", 0xFFFFFF}, {"black", 0x000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 10 x 6 glyph of the key colour with a green block and one blue pixel.
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(10, 6);
        for (int y = 0; y < 6; ++y)
            fillRow(picture, y, 0, 10, c.key);
        for (int y = 2; y < 4; ++y)
            fillRow(picture, y, 3, 7, 0x00C000);
        // The blue pixel sits at the top right, away from the lower-left corner that supplies the
        // key.
        fillRow(picture, 0, 9, 10, 0x0000FF);
        const QString file = testenv::root() + "/glyph.bmp";
        picture.SaveToFile(file);

        TTntBitBtn button(nullptr);
        button.resize(80, 60);
        button.Glyph()->LoadFromFile(file);
        const QImage shot = button.grab().toImage();
        ASSERT_EQ(shot.size(), QSize(80, 60));

        // The glyph is expected in the centre: (80 - 10) / 2 = 35 and (60 - 6) / 2 = 27.
        const QPoint origin((80 - 10) / 2, (60 - 6) / 2);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 10; ++x) {
                const QRgb source = picture.image().pixel(x, y) & 0xFFFFFF;
                // Masked to 24 bits on both sides because pixel() also returns alpha, which the
                // key lacks. Key pixels must show the button face, the others their own colour.
                const QRgb expected = source == c.key ? TTntBitBtn::FaceColor.rgb() & 0xFFFFFF : source;
                ASSERT_EQ(shot.pixel(origin + QPoint(x, y)) & 0xFFFFFF, expected) << x << "," << y;
            }
        }
        // Two opposite corners carry the plain face colour, so no border may be drawn there.
        EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0xEFEFEFu);
        EXPECT_EQ(shot.pixel(79, 59) & 0xFFFFFF, 0xEFEFEFu);
    }
}

TEST(TTntRadioGroup, CallerKeepsTheSelectionAcrossARebuildOfTheItems)
{
    TTntRadioGroup group(nullptr);
    for (const char* text : {"None", "Top", "Center", "Bottom"})
        group.Items().Add(text);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_TRUE(group.button(2)->isChecked());

    // What a language switch does: note, clear, add the new texts, select again.
    const int noted = group.ItemIndex();
    // Clearing resets the index to -1, which is why the selection has to be noted before this
    // call.
    group.Items().Clear();
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Items().Count(), 0);
    for (const char* text : {"Keine", "Oben", "Mitte", "Unten"})
        group.Items().Add(text);
    group.SetItemIndex(noted);

    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(group.Items().Strings(2), "Mitte");
    EXPECT_EQ(group.button(2)->text(), "Mitte");
    EXPECT_TRUE(group.button(2)->isChecked());
    // Counts the real child widgets: had the clear left old buttons behind, there would be more
    // than four.
    EXPECT_EQ(group.findChildren<QRadioButton*>().size(), 4);
}

TEST(TTntRadioGroup, IndexIsClampedAndFollowsTheUser)
{
    TTntRadioGroup group(nullptr);
    for (const char* text : {"None", "Length"})
        group.Items().Add(text);
    QList<int> clicks;
    QObject::connect(&group, &TTntRadioGroup::clicked, [&](int index) { clicks << index; });
    // With two items the valid range is -1 to 1, so 7 becomes 1, and -5 below becomes -1, meaning
    // no selection.
    group.SetItemIndex(7);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItemIndex(-5);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.button(0)->isChecked() || group.button(1)->isChecked());
    EXPECT_EQ(clicks.size(), 0);

    group.button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicks, QList<int>{0});
}

// chosen reports a move to an item from code or user, clicked only the user's. Setting 1 emits 1,
// the repeated 1 nothing, 9 is clamped to 2 and emits 2, and -1 emits nothing. The first click on
// button 0 then emits on both signals and the second on neither.
TEST(TTntRadioGroup, AnIndexSetInCodeRaisesTheClickEventOnlyWhenItMovesToAnItem)
{
    TTntRadioGroup group(nullptr);
    for (const char* text : {"None", "Length", "Area"})
        group.Items().Add(text);
    QList<int> chosen;
    QList<int> clicks;
    QObject::connect(&group, &TTntRadioGroup::chosen, [&](int index) { chosen << index; });
    QObject::connect(&group, &TTntRadioGroup::clicked, [&](int index) { clicks << index; });

    group.SetItemIndex(1);
    group.SetItemIndex(1);
    group.SetItemIndex(9);
    group.SetItemIndex(-1);
    EXPECT_EQ(chosen, (QList<int>{1, 2}));
    EXPECT_TRUE(clicks.isEmpty());

    group.button(0)->click();
    group.button(0)->click();
    EXPECT_EQ(chosen, (QList<int>{1, 2, 0}));
    EXPECT_EQ(clicks, QList<int>{0});
}

TEST(TTntPageControl, ShowsTheActivePageAloneAndReportsOnlyTheUsersSwitch)
{
    TTntPageControl pages(nullptr);
    pages.resize(300, 200);
    TTntTabSheet* sheets[3];
    const char* captions[] = {"BMP", "JPG", "AVI"};
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTntTabSheet(nullptr);
        sheets[i]->SetCaption(captions[i]);
        // Adds the page and makes the control its parent widget, so the remaining sheets are
        // deleted together with pages. The first sheet added becomes the active one.
        sheets[i]->SetPageControl(&pages);
    }
    int changes = 0;
    QObject::connect(&pages, &TTntPageControl::changed, [&] { ++changes; });
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.Pages(1), sheets[1]);
    EXPECT_EQ(sheets[2]->parentWidget(), &pages);
    EXPECT_EQ(pages.ActivePage(), sheets[0]);

    pages.SetActivePage(sheets[1]);
    EXPECT_EQ(pages.ActivePage(), sheets[1]);
    EXPECT_EQ(pages.tabBar()->currentIndex(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sheets[i]->isHidden(), i != 1) << i;
    EXPECT_EQ(changes, 0);

    // Moving the tab bar directly takes the path of a user's click, so unlike SetActivePage it
    // must emit changed.
    pages.tabBar()->setCurrentIndex(2);
    EXPECT_EQ(pages.ActivePage(), sheets[2]);
    EXPECT_TRUE(sheets[1]->isHidden());
    EXPECT_FALSE(sheets[2]->isHidden());
    EXPECT_EQ(changes, 1);
    EXPECT_GT(sheets[2]->y(), 0);  // below the tabs
    EXPECT_EQ(sheets[2]->width(), 300);

    sheets[0]->SetCaption("Bilder");
    EXPECT_EQ(pages.tabBar()->tabText(0), "Bilder");

    // The active page must stay the same sheet although its index drops from 2 to 1 when the page
    // before it goes.
    delete sheets[0];
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.tabBar()->count(), 2);
    EXPECT_EQ(pages.tabBar()->tabText(0), "JPG");
    EXPECT_EQ(pages.ActivePage(), sheets[2]);
    EXPECT_EQ(sheets[2]->PageIndex(), 1);
}

} // namespace
