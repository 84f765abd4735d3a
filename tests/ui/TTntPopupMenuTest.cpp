/*
 * Builds popup menus and menu items through their own interface and checks the outcome on the Qt
 * side, in the menu's actions and each item's QAction. shownCaptions flattens a menu into
 * captions, with a dash for a separator, so that the order can be compared after inserting and
 * deleting.
 */
#include "platform/ui/Exception.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPopupMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

QStringList shownCaptions(const TTntPopupMenu& menu)
{
    QStringList captions;
    for (const QAction* action : menu.menu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

TEST(TTntPopupMenu, KeepsItemsInTheirPlacesWithTagsAndNames)
{
    QObject owner;
    TTntPopupMenu menu(&owner);
    menu.AutoHotkeys = maManual;
    const char* captions[] = {"Play", "Pause", "-", "Exit"};
    const char* names[] = {"PopupVideoPlay", "PopupVideoPause", "PopupVideoDash1", "PopupVideoExit"};
    for (int i = 0; i < 4; ++i) {
        auto* item = new TTntMenuItem(&owner);
        item->SetCaption(captions[i]);
        item->Tag = i;
        item->SetName(names[i]);
        menu.Insert(i, item);
    }
    auto* first = new TTntMenuItem(&owner);
    first->SetCaption("");  // empty is still an item, not a separator
    menu.Insert(0, first);
    auto* stop = new TTntMenuItem(&owner);
    stop->SetCaption("Stop");
    // The index counts the blank item already put in front, so Stop lands between Pause and the
    // dash.
    menu.Insert(3, stop);

    ASSERT_EQ(menu.Count(), 6);
    EXPECT_EQ(shownCaptions(menu), QStringList({"", "Play", "Pause", "Stop", "-", "Exit"}));
    // Tags stay with their items when inserts shift them: Play, tagged 0, is now at index 1.
    EXPECT_EQ(menu.Items(1)->Tag, 0);
    EXPECT_EQ(menu.Items(5)->Tag, 3);
    EXPECT_EQ(menu.Items(4)->Name(), "PopupVideoDash1");
    EXPECT_EQ(owner.findChild<TTntMenuItem*>("PopupVideoExit"), menu.Items(5));
    EXPECT_THROW(menu.Items(6), ui::Exception);

    // Deleting an item is enough to take it out of the menu and close the gap.
    delete stop;
    EXPECT_EQ(menu.Count(), 5);
    EXPECT_EQ(shownCaptions(menu), QStringList({"", "Play", "Pause", "-", "Exit"}));
}

TEST(TTntMenuItem, DashCaptionSwitchesBetweenSeparatorAndItem)
{
    TTntMenuItem item;
    item.SetCaption("-");
    EXPECT_TRUE(item.action()->isSeparator());
    EXPECT_EQ(item.Caption(), "-");
    item.SetCaption("Exit");
    EXPECT_FALSE(item.action()->isSeparator());
    EXPECT_EQ(item.action()->text(), "Exit");
    item.SetCaption("-");
    EXPECT_TRUE(item.action()->isSeparator());
}

TEST(TTntMenuItem, ClickRunsTheHandlerAndLeavesTheCheckMarkAlone)
{
    TTntMenuItem item;
    item.SetCaption("Repeat");
    int clicks = 0;
    item.OnClick = [&] { ++clicks; };
    item.action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item.action()->isChecked());

    // QAction flips a checkable action when it is triggered, so the click is repeated with the
    // mark set, and the mark must survive.
    item.SetChecked(true);
    item.action()->trigger();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(item.Checked());
    EXPECT_TRUE(item.action()->isChecked());

    item.SetEnabled(false);
    item.action()->trigger();  // a disabled item does nothing
    EXPECT_EQ(clicks, 2);
    item.SetVisible(false);
    EXPECT_FALSE(item.Visible());
}

} // namespace
