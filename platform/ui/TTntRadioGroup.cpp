#include "platform/ui/TTntRadioGroup.h"

#include "platform/ui/Exception.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

void TRadioGroupItems::Clear()
{
    texts_.clear();
    group_.itemsCleared();
}

void TRadioGroupItems::Add(const QString& text)
{
    texts_.append(text);
    group_.itemAdded(text);
}

QString TRadioGroupItems::Strings(int index) const
{
    if (index < 0 || index >= texts_.size())
        throw ui::Exception(QStringLiteral("List index %1 out of range (%2 items)").arg(index).arg(texts_.size()));
    return texts_[index];
}

TTntRadioGroup::TTntRadioGroup(QObject* owner, QWidget* parent)
    : ui::Control<QGroupBox>(owner, parent), items_(*this), buttons_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
    // The old groups packed their items close to the frame; Qt's roomier margins cut the
    // items of a group laid out at the old sizes.
    layout_->setContentsMargins(6, 0, 2, 0);
    layout_->setSpacing(0);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) {
        if (index == itemIndex_)
            return;
        itemIndex_ = index;
        emit clicked(index);
        emit chosen(index);
    });
}

QRadioButton* TTntRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(buttons_->button(index)); }

void TTntRadioGroup::SetItemIndex(int index)
{
    const int previous = itemIndex_;
    itemIndex_ = std::clamp(index, -1, items_.Count() - 1);
    if (itemIndex_ >= 0) {
        buttons_->button(itemIndex_)->setChecked(true);
        if (itemIndex_ != previous)
            emit chosen(itemIndex_);
        return;
    }
    // An exclusive group will not let its checked button go; it has to step aside for that.
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(false);
    buttons_->setExclusive(true);
}

void TTntRadioGroup::itemAdded(const QString& text)
{
    auto* radio = new QRadioButton(text, this);
    buttons_->addButton(radio, buttons_->buttons().size());
    layout_->addWidget(radio);
}

void TTntRadioGroup::itemsCleared()
{
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    itemIndex_ = -1;
}
