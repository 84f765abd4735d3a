/*
 * Gives QCheckBox caption and checked-state accessors that forward straight to it, so the state
 * has no second copy to keep in step.
 */
#pragma once

#include "platform/ui/Control.h"

#include <QCheckBox>

class TTntCheckBox : public ui::Control<QCheckBox> {
    Q_OBJECT
public:
    explicit TTntCheckBox(QObject* owner, QWidget* parent = nullptr) : ui::Control<QCheckBox>(owner, parent) {}

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};
