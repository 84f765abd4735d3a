/*
 * Keeps a QMenu and a list of items in the same order, without owning the items. Add is an Insert
 * at the end, so both share the same checks, made before anything changes.
 */
#include "platform/ui/TTntPopupMenu.h"

#include "platform/ui/Components.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TTntMenuItem.h"

#include <QMenu>

TTntPopupMenu::TTntPopupMenu(QObject* owner) : QObject(owner), menu_(std::make_unique<QMenu>())
{
    ui::setOwner(this, owner);
}

// Defined here, where QMenu is a complete type, as unique_ptr needs that to delete it.
TTntPopupMenu::~TTntPopupMenu() = default;

TTntMenuItem* TTntPopupMenu::Items(int index) const
{
    if (index < 0 || index >= items_.size())
        throw ui::Exception(QStringLiteral("Menu index %1 out of range (%2 items)").arg(index).arg(items_.size()));
    return items_[index];
}

void TTntPopupMenu::Add(TTntMenuItem* item) { Insert(items_.size(), item); }

void TTntPopupMenu::Insert(int index, TTntMenuItem* item)
{
    if (!item || items_.contains(item))
        throw ui::Exception(QStringLiteral("Menu item inserted twice or missing"));
    if (index < 0 || index > items_.size())
        throw ui::Exception(QStringLiteral("Menu index %1 out of range (%2 items)").arg(index).arg(items_.size()));
    // A null action makes QMenu append. With three items, index 1 goes before the second, and
    // index 3 goes last.
    QAction* before = index < items_.size() ? items_[index]->action() : nullptr;
    menu_->insertAction(before, item->action());
    items_.insert(index, item);
    // The action leaves the QMenu by itself when it dies; the list must follow.
    connect(item, &QObject::destroyed, this, [this, item] { items_.removeAll(item); });
}

void TTntPopupMenu::Popup(int x, int y) { menu_->popup(QPoint(x, y)); }
