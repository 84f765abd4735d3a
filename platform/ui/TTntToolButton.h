#pragma once

#include "platform/ui/Control.h"

#include <QToolButton>

// A tool bar button. Down is the pressed look that stays until it is taken back.
class TTntToolButton : public ui::Control<QToolButton> {
    Q_OBJECT
public:
    explicit TTntToolButton(QObject* owner, QWidget* parent = nullptr);

    bool Down() const { return isChecked(); }
    void SetDown(bool down);
};
