#include "platform/ui/TTntMenuItem.h"

#include "platform/ui/Components.h"
#include "platform/ui/Exception.h"

#include <QAction>
#include <QMenu>

TTntMenuItem::TTntMenuItem(QObject* owner) : QObject(owner), action_(new QAction(this))
{
    ui::setOwner(this, owner);
    connect(action_, &QAction::triggered, this, &TTntMenuItem::clicked);
}

TTntMenuItem::~TTntMenuItem()
{
    // The action outlives the submenu by a moment (it is a child): it must not point at it.
    if (submenu_)
        action_->setMenu(static_cast<QMenu*>(nullptr));
}

TTntMenuItem* TTntMenuItem::Items(int index) const
{
    if (index < 0 || index >= items_.size())
        throw ui::Exception(QStringLiteral("Menu index %1 out of range (%2 items)").arg(index).arg(items_.size()));
    return items_[index];
}

void TTntMenuItem::Add(TTntMenuItem* item)
{
    if (!item || item == this || items_.contains(item))
        throw ui::Exception(QStringLiteral("Menu item inserted twice or missing"));
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        action_->setMenu(submenu_.get());
    }
    submenu_->addAction(item->action());
    items_.append(item);
    connect(item, &QObject::destroyed, this, [this, item] { items_.removeAll(item); });
}

void TTntMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    const bool separator = caption == QLatin1String("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption);
}

void TTntMenuItem::SetHint(const QString& hint)
{
    hint_ = hint;
    action_->setStatusTip(hint);
}

void TTntMenuItem::SetName(const QString& name)
{
    setObjectName(name);
    action_->setObjectName(name);
}

bool TTntMenuItem::Enabled() const { return action_->isEnabled(); }

void TTntMenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

bool TTntMenuItem::Visible() const { return action_->isVisible(); }

void TTntMenuItem::SetVisible(bool visible) { action_->setVisible(visible); }

void TTntMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    // Only a checked item shows the mark; a checkable action would also toggle itself on a click.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

void TTntMenuItem::clicked()
{
    // The mark belongs to the program, not to the click.
    action_->setChecked(checked_);
    if (OnClick)
        OnClick();
}
