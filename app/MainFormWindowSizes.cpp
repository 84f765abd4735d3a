// The main window's Window menu: the ten window sizes. The commands forward to WindowSizes.

#include "MainForm.h"

#include "ImageView.h"

#include "platform/ui/TTntMenuItem.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

// The items are created first, then captioned and wired in a second pass that reaches them through
// windowSizes.MenuItems().
void TMainForm::CreateWindowSizeMenu()
{
    WindowSize = new TTntMenuItem(this);
    WindowSize->SetName("WindowSize");
    MainMenu1->Add(WindowSize);
    // The commands run through WindowSizes::MenuClick, which checks the item first.
    AddMenuItems(WindowSize, {{&NNormal_Screen, "NNormal_Screen", nullptr},
                              {&N640_480_Screen, "N640_480_Screen", nullptr},
                              {&N800_600_Screen, "N800_600_Screen", nullptr},
                              {&N1024_768_Screen, "N1024_768_Screen", nullptr},
                              {&N1280_800_Screen, "N1280_800_Screen", nullptr},
                              {&N1280_960_Screen, "N1280_960_Screen", nullptr},
                              {&N1600_1200_Screen, "N1600_1200_Screen", nullptr},
                              {&NFull_Screen_4_3, "NFull_Screen_4_3", nullptr},
                              {&NFull_Screen, "NFull_Screen", nullptr},
                              {&NBy_Resolution, "NBy_Resolution", nullptr}});
    // A row's index is the size code, so the rows must keep the order of MenuItems(): code 1 is
    // 640*480 with Ctrl+F1, code 8 Full Screen with Ctrl+F8. Only codes 0 and 9 use letters.
    const struct {
        const char* caption;
        QKeySequence shortcut;
    } items[10] = {{"Normal", Qt::CTRL | Qt::Key_N},
                   {"640*480", Qt::CTRL | Qt::Key_F1},
                   {"800*600", Qt::CTRL | Qt::Key_F2},
                   {"1024*768", Qt::CTRL | Qt::Key_F3},
                   {"1280*800", Qt::CTRL | Qt::Key_F4},
                   {"1280*960", Qt::CTRL | Qt::Key_F5},
                   {"1600*1200", Qt::CTRL | Qt::Key_F6},
                   {"Full Screen (4:3)", Qt::CTRL | Qt::Key_F7},
                   {"Full Screen", Qt::CTRL | Qt::Key_F8},
                   {"By Resolution", Qt::CTRL | Qt::Key_R}};
    // Radio items: the group draws them as one choice.
    auto* group = new QActionGroup(this);
    // Checking one action of the group unchecks the one checked before.
    group->setExclusive(true);
    const auto menuItems = windowSizes.MenuItems();
    for (int code = 0; code < 10; ++code) {
        TTntMenuItem* item = menuItems[code];
        item->SetCaption(items[code].caption);
        item->action()->setShortcut(items[code].shortcut);
        group->addAction(item->action());
        // The code is captured by value; a reference would outlive the loop variable.
        item->OnClick = [this, code] { windowSizes.MenuClick(code); };
    }
    // The group does not choose a first item by itself, so the starting size is marked here.
    NNormal_Screen->SetChecked(true);
}

// False both before the image view is created and while it is hidden, so callers need no null test
// of their own.
bool TMainForm::ImageViewWindowShowing() const { return ImageViewForm && ImageViewForm->isVisible(); }
