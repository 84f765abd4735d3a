/*
 * Draws a container with an optional one-pixel bevel and keeps the layout in step with its size.
 * The bevel's room is held as contents margins, and a change of size or bevel lays the children
 * out again through ui::align. Right clicks open the popup menu, if one is set.
 */
#include "platform/ui/TPanel.h"

#include "platform/ui/Align.h"
#include "platform/ui/Components.h"
#include "platform/ui/TTntPopupMenu.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {
constexpr int BevelWidth = 1;
}

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setContentsMargins(BevelWidth, BevelWidth, BevelWidth, BevelWidth);
    resize(185, 41);
}

TPanel::TPanel(QObject* owner, QWidget* parent) : TPanel(parent) { ui::setOwner(this, owner); }

TAlign TPanel::Align() const { return ui::alignOf(this); }

void TPanel::SetAlign(TAlign align) { ui::setAlign(this, align); }

void TPanel::SetWidth(int width) { resizeKeepingAlignment(width, height()); }

void TPanel::SetHeight(int height) { resizeKeepingAlignment(width(), height); }

void TPanel::resizeKeepingAlignment(int width, int height)
{
    resize(width, height);
    // A panel not shown yet gets its resize event only when shown: lay out now.
    if (Align() != alNone)
        ui::align(parentWidget());
    // The children come last, since aligning the parent may have changed this panel's size again.
    ui::align(this);
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (bevel == bevelOuter_)
        return;
    bevelOuter_ = bevel;
    // The bevel is drawn inside the panel: aligned children keep clear of it.
    const int margin = bevel == bvNone ? 0 : BevelWidth;
    // The margins must be set before the children are aligned, or they would be laid out for the
    // old bevel.
    setContentsMargins(margin, margin, margin, margin);
    ui::align(this);
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    if (bevelOuter_ == bvNone)
        return;
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), bevelOuter_ == bvLowered, BevelWidth);
}

void TPanel::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu the event passes on to the parent widget, which may have one.
    if (!popupMenu_) {
        event->ignore();
        return;
    }
    popupMenu_->Popup(event->globalPos().x(), event->globalPos().y());
}
