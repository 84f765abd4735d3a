#include "platform/ui/Align.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPopupMenu.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

#include <ostream>

static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

QWidget* docked(QWidget* parent, TAlign align, int width, int height)
{
    auto* child = new QWidget(parent);
    child->resize(width, height);
    ui::setAlign(child, align);
    return child;
}

// The panel as the camera view builds it: not shown yet, sized through its setters.
TEST(Align, DockedChildrenTakeTheEdgesInOrderAndClientFillsTheRest)
{
    TPanel panel;
    panel.SetBevelOuter(bvNone);
    panel.SetWidth(400);
    panel.SetHeight(300);
    QWidget* client = docked(&panel, alClient, 1, 1);
    QWidget* bottom = docked(&panel, alBottom, 10, 12);
    QWidget* top1 = docked(&panel, alTop, 5, 20);
    QWidget* top2 = docked(&panel, alTop, 5, 30);
    QWidget* left = docked(&panel, alLeft, 50, 5);
    QWidget* right = docked(&panel, alRight, 40, 5);

    EXPECT_EQ(top1->geometry(), QRect(0, 0, 400, 20));
    EXPECT_EQ(top2->geometry(), QRect(0, 20, 400, 30));
    EXPECT_EQ(bottom->geometry(), QRect(0, 288, 400, 12));
    EXPECT_EQ(left->geometry(), QRect(0, 50, 50, 238));
    EXPECT_EQ(right->geometry(), QRect(360, 50, 40, 238));
    EXPECT_EQ(client->geometry(), QRect(50, 50, 310, 238));

    // A hidden child gives its space back, and takes it again when shown.
    top1->hide();
    bottom->hide();
    EXPECT_EQ(top2->geometry(), QRect(0, 0, 400, 30));
    EXPECT_EQ(client->geometry(), QRect(50, 30, 310, 270));
    bottom->show();
    EXPECT_EQ(client->geometry(), QRect(50, 30, 310, 258));

    // The panel's own setters re-apply the layout even before the panel is shown.
    panel.SetWidth(500);
    EXPECT_EQ(right->geometry(), QRect(460, 30, 40, 258));
    EXPECT_EQ(client->geometry(), QRect(50, 30, 410, 258));

    // The bevel takes a pixel on every side.
    panel.SetBevelOuter(bvLowered);
    EXPECT_EQ(top2->geometry(), QRect(1, 1, 498, 30));
}

TEST(Align, ShownParentFollowsResizesOfParentAndChildrenAndMoves)
{
    QWidget window;
    window.resize(200, 100);
    QWidget* client = docked(&window, alClient, 1, 1);
    QWidget* bar = docked(&window, alBottom, 1, 12);
    window.show();

    window.resize(300, 150);
    EXPECT_EQ(bar->geometry(), QRect(0, 138, 300, 12));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 300, 138));

    bar->resize(bar->width(), 30);  // a docked child keeps its own height
    EXPECT_EQ(bar->geometry(), QRect(0, 120, 300, 30));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 300, 120));

    // A layer moved into another aligned widget fills that one; Qt hides a moved widget.
    QWidget* layer = docked(&window, alClient, 1, 1);
    layer->setParent(client);
    layer->show();
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 300, 120));
    window.resize(320, 150);
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 320, 120));

    // An aligned panel keeps only the size its alignment leaves to it.
    auto* panel = new TPanel(&window);
    panel->show();  // a child added to a shown window starts hidden
    panel->SetAlign(alTop);
    panel->SetHeight(40);
    panel->SetWidth(10);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 320, 40));
    EXPECT_EQ(client->geometry(), QRect(0, 40, 320, 80));
}

TEST(TPanel, RightClickShowsThePopupMenuOnlyWhenOneIsSet)
{
    TPanel panel;
    panel.resize(100, 100);
    panel.show();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), panel.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(&panel, &click);
    EXPECT_FALSE(click.isAccepted());  // nothing of ours: the parent may show its own

    TTntPopupMenu menu(&panel);
    TTntMenuItem item(&panel);
    item.SetCaption("Play");
    menu.Add(&item);
    panel.SetPopupMenu(&menu);
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(10, 10), panel.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(&panel, &again);
    EXPECT_TRUE(menu.menu()->isVisible());
    menu.menu()->close();
}

} // namespace
