/*
 * Draws a sunken or raised panel frame, keeping the chosen style in QFrame's own shadow setting
 * instead of a separate field.
 */
#pragma once

#include "platform/ui/Control.h"

#include <QFrame>

enum TBevelStyle { bsLowered, bsRaised };

// A bevelled frame drawn around other controls; it holds none itself.
class TBevel : public ui::Control<QFrame> {
    Q_OBJECT
public:
    explicit TBevel(QObject* owner, QWidget* parent = nullptr) : ui::Control<QFrame>(owner, parent)
    {
        SetStyle(bsLowered);
    }

    // Any shadow other than Raised reads as bsLowered.
    TBevelStyle Style() const { return frameShadow() == QFrame::Raised ? bsRaised : bsLowered; }
    void SetStyle(TBevelStyle style)
    {
        setFrameStyle(QFrame::Panel | (style == bsRaised ? QFrame::Raised : QFrame::Sunken));
    }
};
