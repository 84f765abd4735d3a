#pragma once

#include "platform/ui/Control.h"

#include <QSlider>

// A track bar; horizontal unless told otherwise, as the old one was.
class TTntTrackBar : public ui::Control<QSlider> {
    Q_OBJECT
public:
    explicit TTntTrackBar(QObject* owner, QWidget* parent = nullptr) : ui::Control<QSlider>(owner, parent)
    {
        setOrientation(Qt::Horizontal);
    }
};
