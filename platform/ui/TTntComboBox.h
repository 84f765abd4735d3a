/*
 * Puts QComboBox on the common control base and adds no behaviour.
 */
#pragma once

#include "platform/ui/Control.h"

#include <QComboBox>

class TTntComboBox : public ui::Control<QComboBox> {
    Q_OBJECT
public:
    explicit TTntComboBox(QObject* owner, QWidget* parent = nullptr) : ui::Control<QComboBox>(owner, parent) {}
};
