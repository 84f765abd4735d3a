#pragma once

#include "platform/ui/Control.h"

#include <QPushButton>

// A push button. A click first gives its form the button's modal result (mrNone included,
// so a handler connected to clicked() can still keep the form open by setting mrNone).
class TTntButton : public ui::Control<QPushButton> {
    Q_OBJECT
public:
    explicit TTntButton(QObject* owner, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

private:
    int modalResult_ = 0;
};

namespace ui {
// Gives the form around button the modal result; used by every button kind.
void setFormModalResult(QWidget* button, int result);
} // namespace ui
