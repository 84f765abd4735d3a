#pragma once

#include "platform/ui/Control.h"

#include <QWidget>

#include <functional>

class QToolButton;

enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };

// A pair of arrow buttons that steps a position between Min and Max. Horizontal, the left
// arrow is btPrev and the right one btNext (vertical: the lower and the upper). A click
// moves the position first (at an end it stays, or wraps round when Wrap is on), then calls
// OnClick with the arrow, whether or not the position moved.
class TUpDown : public ui::Control<QWidget> {
    Q_OBJECT
public:
    explicit TUpDown(QObject* owner, QWidget* parent = nullptr);

    int Min = 0;
    int Max = 100;
    bool Wrap = false;
    int Position() const { return position_; }
    // Kept inside Min..Max.
    void SetPosition(int position);
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation orientation);

    std::function<void(TUDBtnType button)> OnClick;
    // What a click of the arrow does, for the buttons and for code alike.
    void Click(TUDBtnType button);

    QToolButton* arrow(TUDBtnType button) const { return button == btNext ? next_ : prev_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeArrows();

    QToolButton* prev_;
    QToolButton* next_;
    int position_ = 0;
    TUDOrientation orientation_ = udVertical;
};
