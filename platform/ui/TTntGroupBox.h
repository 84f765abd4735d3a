/*
 * Maps the caption onto QGroupBox's title, where an ampersand marks the next letter as a shortcut.
 */
#pragma once

#include "platform/ui/Control.h"

#include <QGroupBox>

class TTntGroupBox : public ui::Control<QGroupBox> {
    Q_OBJECT
public:
    explicit TTntGroupBox(QObject* owner, QWidget* parent = nullptr) : ui::Control<QGroupBox>(owner, parent) {}

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};
