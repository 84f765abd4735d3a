/*
 * Steps an integer position with two auto-repeating tool buttons. Both clicks run through Click,
 * and placeArrows derives the two rectangles from the stored orientation after a resize or an
 * orientation change.
 */
#include "platform/ui/TUpDown.h"

#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QObject* owner, QWidget* parent)
    : ui::Control<QWidget>(owner, parent), prev_(new QToolButton(this)), next_(new QToolButton(this))
{
    prev_->setAutoRepeat(true);
    next_->setAutoRepeat(true);
    connect(prev_, &QToolButton::clicked, this, [this] { Click(btPrev); });
    connect(next_, &QToolButton::clicked, this, [this] { Click(btNext); });
    SetOrientation(udVertical);
}

// std::max keeps the clamp's upper bound from falling below its lower one, which std::clamp does
// not allow; with Max under Min the result is Min.
void TUpDown::SetPosition(int position) { position_ = std::clamp(position, Min, std::max(Min, Max)); }

void TUpDown::SetOrientation(TUDOrientation orientation)
{
    orientation_ = orientation;
    const bool horizontal = orientation == udHorizontal;
    prev_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    next_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    // Reads orientation_, so it must follow the assignment above.
    placeArrows();
}

void TUpDown::Click(TUDBtnType button)
{
    if (button == btNext)
        position_ = position_ < Max ? position_ + 1 : (Wrap ? Min : position_);
    else
        position_ = position_ > Min ? position_ - 1 : (Wrap ? Max : position_);
    if (OnClick)
        OnClick(button);
}

void TUpDown::resizeEvent(QResizeEvent*) { placeArrows(); }

void TUpDown::placeArrows()
{
    const int w = width();
    const int h = height();
    if (orientation_ == udHorizontal) {
        prev_->setGeometry(0, 0, w / 2, h);
        // Takes the odd pixel: a width of 17 splits into 8 and 9.
        next_->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        next_->setGeometry(0, 0, w, h / 2);
        prev_->setGeometry(0, h / 2, w, h - h / 2);
    }
}
