#pragma once

#include "platform/ui/Control.h"

#include <QScrollBar>

// A scroll bar; horizontal unless told otherwise, as the old one was.
class TTntScrollBar : public ui::Control<QScrollBar> {
    Q_OBJECT
public:
    explicit TTntScrollBar(QObject* owner, QWidget* parent = nullptr) : ui::Control<QScrollBar>(owner, parent)
    {
        setOrientation(Qt::Horizontal);
    }
};
