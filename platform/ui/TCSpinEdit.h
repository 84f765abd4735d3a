#pragma once

#include "platform/ui/Control.h"

#include <QSpinBox>

#include <limits>

// The spin edit of the component pack: an integer field whose own range is unlimited, so
// what the user types arrives whole at the change handler, which holds it to the range it
// needs (a field capped at 9999 by the widget would keep 1234 of a typed 12345). Every change
// of the value, typed or set, emits valueChanged.
class TCSpinEdit : public ui::Control<QSpinBox> {
    Q_OBJECT
public:
    explicit TCSpinEdit(QObject* owner, QWidget* parent = nullptr) : ui::Control<QSpinBox>(owner, parent)
    {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    int Value() const { return value(); }
    void SetValue(int value) { setValue(value); }
};
