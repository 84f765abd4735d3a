#include "platform/ui/TTntMenuItem.h"

#include <QAction>

TTntMenuItem::TTntMenuItem(QObject* owner) : QObject(owner), action_(new QAction(this))
{
    connect(action_, &QAction::triggered, this, &TTntMenuItem::clicked);
}

TTntMenuItem::~TTntMenuItem() = default;

void TTntMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    const bool separator = caption == QLatin1String("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption);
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
