/*
 * Forwards text access to QLineEdit; SetText emits textChanged when the text differs, but not
 * textEdited.
 */
#pragma once

#include "platform/ui/Control.h"

#include <QLineEdit>

// A one-line text field.
class TTntEdit : public ui::Control<QLineEdit> {
    Q_OBJECT
public:
    explicit TTntEdit(QObject* owner, QWidget* parent = nullptr) : ui::Control<QLineEdit>(owner, parent) {}

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
};
