/*
 * Builds a menu bar from items it lists but does not own. Add puts the item's action on the bar
 * and the item in items_.
 */
#include "platform/ui/TTntMainMenu.h"

#include "platform/ui/Exception.h"
#include "platform/ui/TTntMenuItem.h"

#include <QAction>

TTntMainMenu::TTntMainMenu(QObject* owner, QWidget* parent) : QMenuBar(parent) { ui::setOwner(this, owner); }

TTntMenuItem* TTntMainMenu::Items(int index) const
{
    if (index < 0 || index >= items_.size())
        throw ui::Exception(QStringLiteral("Menu index %1 out of range (%2 items)").arg(index).arg(items_.size()));
    return items_[index];
}

void TTntMainMenu::Add(TTntMenuItem* item)
{
    if (!item || items_.contains(item))
        throw ui::Exception(QStringLiteral("Menu item inserted twice or missing"));
    addAction(item->action());
    items_.append(item);
    // Without this, items_ would keep a dangling pointer once the item's owner deletes it.
    connect(item, &QObject::destroyed, this, [this, item] { items_.removeAll(item); });
}
