#pragma once

#include "platform/ui/TForm.h"

// The form every dialog derives from; the Unicode pack's form, which here differs from the
// plain form only by its name.
class TTntForm : public TForm {
    Q_OBJECT
public:
    explicit TTntForm(QObject* owner, QWidget* parent = nullptr) : TForm(owner, parent) {}
};
