#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TImage.h"

// An image layer with the common control properties.
class TTntImage : public ui::Control<TImage> {
    Q_OBJECT
public:
    explicit TTntImage(QObject* owner, QWidget* parent = nullptr) : ui::Control<TImage>(owner, parent) {}
};
