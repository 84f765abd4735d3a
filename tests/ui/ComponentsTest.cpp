/*
 * Tests the ownership list behind the components and the basic behaviour of the controls built on
 * it. An owner is kept apart from the Qt parent: it lists its components in creation order,
 * wherever they sit on screen, and the list must follow deletion and change of owner. Further
 * tests fix the class names reported at run time, the controls' own visible and enabled flags,
 * hints, and the way menu items nest.
 */
#include "platform/ui/Components.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntForm.h"
#include "platform/ui/TTntGroupBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntPopupMenu.h"
#include "platform/ui/TTntRadioGroup.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <cstring>

namespace {

TEST(Components, OwnerListsItsComponentsInCreationOrderWhereverTheySit)
{
    TForm form(nullptr);
    auto* panel = new TTntPanel(&form, &form);
    auto* label = new TTntLabel(&form, panel);  // sits in the panel, belongs to the form
    auto* item = new TTntMenuItem(&form);
    auto* popup = new TTntPopupMenu(&form);
    auto* image = new TImage(&form, panel);
    // Has the form as parent but no owner, so it must be missing from the list below.
    auto* unowned = new TTntButton(nullptr, &form);

    EXPECT_EQ(ui::components(&form), (QList<QObject*>{panel, label, item, popup, image}));
    EXPECT_TRUE(ui::components(panel).isEmpty());
    EXPECT_EQ(ui::ownerOf(label), &form);
    EXPECT_EQ(ui::ownerOf(unowned), nullptr);

    delete label;
    EXPECT_EQ(ui::components(&form), (QList<QObject*>{panel, item, popup, image}));

    ui::setOwner(item, &form);  // the same owner again keeps the place
    EXPECT_EQ(ui::components(&form), (QList<QObject*>{panel, item, popup, image}));

    QObject other;
    // Moving to another owner has to take the item out of the form's list as well as add it to the
    // new one.
    ui::setOwner(item, &other);
    // Only the panel itself is released; the image sitting in it still belongs to the form and
    // stays listed.
    ui::setOwner(panel, nullptr);
    EXPECT_EQ(ui::components(&form), (QList<QObject*>{popup, image}));
    EXPECT_EQ(ui::components(&other), (QList<QObject*>{item}));
    EXPECT_EQ(ui::ownerOf(panel), nullptr);
    delete item;
    EXPECT_TRUE(ui::components(&other).isEmpty());
}

// Destroying an owner must clear the link in its components, or ownerOf would return a dangling
// pointer. The component can then be given to a new owner like a fresh one.
TEST(Components, ComponentOutlivingItsOwnerHasNoOwner)
{
    QObject component;
    auto* owner = new QObject;
    ui::setOwner(&component, owner);
    delete owner;
    EXPECT_EQ(ui::ownerOf(&component), nullptr);
    QObject next;
    ui::setOwner(&component, &next);
    EXPECT_EQ(ui::components(&next), (QList<QObject*>{&component}));
}

// The names come from Qt's meta-object, so a class declared without Q_OBJECT would report its base
// class and fail here.
TEST(ControlClasses, CarryTheExactNamesTheLanguageWalkComparesWith)
{
    // Deletes the controls created with new below. The menu item and the popup menu take no parent
    // here and therefore live on the stack.
    QWidget parent;
    TTntMenuItem item(nullptr);
    TTntPopupMenu popup(nullptr);
    const std::vector<std::pair<QObject*, const char*>> controls = {
        {new TTntBitBtn(nullptr, &parent), "TTntBitBtn"},
        {&item, "TTntMenuItem"},
        {new TTntTabSheet(nullptr, &parent), "TTntTabSheet"},
        {new TTntToolButton(nullptr, &parent), "TTntToolButton"},
        {new TTntComboBox(nullptr, &parent), "TTntComboBox"},
        {new TTntTrackBar(nullptr, &parent), "TTntTrackBar"},
        {new TTntScrollBar(nullptr, &parent), "TTntScrollBar"},
        // Those the walk leaves alone must not pass for one of the above.
        {new TTntButton(nullptr, &parent), "TTntButton"},
        {new TTntLabel(nullptr, &parent), "TTntLabel"},
        {new TTntStaticText(nullptr, &parent), "TTntStaticText"},
        {new TTntPanel(nullptr, &parent), "TTntPanel"},
        {new TTntImage(nullptr, &parent), "TTntImage"},
        {new TTntCheckBox(nullptr, &parent), "TTntCheckBox"},
        {new TTntGroupBox(nullptr, &parent), "TTntGroupBox"},
        {new TTntRadioGroup(nullptr, &parent), "TTntRadioGroup"},
        {new TTntPageControl(nullptr, &parent), "TTntPageControl"},
        {new TTntMainMenu(nullptr, &parent), "TTntMainMenu"},
        {&popup, "TTntPopupMenu"},
        {new TForm(nullptr, &parent), "TForm"},
        {new TTntForm(nullptr, &parent), "TTntForm"},
    };
    // Compares the characters; comparing the two pointers would say nothing about the names.
    for (const auto& [control, name] : controls)
        EXPECT_STREQ(control->metaObject()->className(), name);
}

// Visible and Enabled answer for the control's own flag, while Qt's isEnabled also takes the
// parents into account. A hidden, disabled panel must not change the first two.
TEST(ControlClasses, ReportTheirOwnVisibleAndEnabledFlagsInsideAHiddenDisabledParent)
{
    TTntPanel parent(nullptr);
    auto* button = new TTntBitBtn(nullptr, &parent);
    parent.hide();
    parent.setEnabled(false);
    EXPECT_TRUE(button->Visible());
    EXPECT_TRUE(button->Enabled());
    button->SetVisible(false);
    button->SetEnabled(false);
    // With the parent enabled again, isEnabled can only be false because of the button's own flag.
    parent.setEnabled(true);
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(button->isEnabled());
}

TEST(ControlClasses, HintIsTheTooltipOnlyWhileShowHintIsOn)
{
    TTntToolButton button(nullptr);
    button.SetHint("Snapshot");
    EXPECT_EQ(button.toolTip(), "Snapshot");
    // Switching the display off empties the tooltip but keeps the hint text, which is what allows
    // it to come back below.
    button.SetShowHint(false);
    EXPECT_EQ(button.Hint(), "Snapshot");
    EXPECT_TRUE(button.toolTip().isEmpty());
    button.SetShowHint(true);
    EXPECT_EQ(button.toolTip(), "Snapshot");
}

// Each item wraps a QAction: adding to the main menu puts the action in the bar, and adding to an
// item gives that item's action a submenu.
TEST(TTntMenuItem, SubItemsOpenAsTheSubmenuOfTheirItemInTheMainMenu)
{
    QObject owner;
    TTntMainMenu menu(&owner);
    auto* file = new TTntMenuItem(&owner);
    file->SetCaption("File");
    auto* open = new TTntMenuItem(&owner);
    open->SetCaption("Open");
    auto* dash = new TTntMenuItem(&owner);
    dash->SetCaption("-");
    auto* exit = new TTntMenuItem(&owner);
    exit->SetCaption("Exit");
    menu.Add(file);
    for (TTntMenuItem* item : {open, dash, exit})
        file->Add(item);

    ASSERT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu.actions(), (QList<QAction*>{file->action()}));
    ASSERT_NE(file->action()->menu(), nullptr);
    EXPECT_EQ(file->action()->menu()->actions(), (QList<QAction*>{open->action(), dash->action(), exit->action()}));
    EXPECT_EQ(file->Items(2), exit);
    // An item that already sits in a menu is refused, and the list stays at three entries, as the
    // count after the deletion confirms.
    EXPECT_THROW(file->Add(open), ui::Exception);

    // Deleting an item from the middle takes it out of its parent, so exit moves from index 2 to
    // index 1.
    delete dash;
    EXPECT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Items(1), exit);
    delete file;
    EXPECT_EQ(menu.Count(), 0);
}

} // namespace
