#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TPanel.h"

// A panel with a caption drawn in its middle and a background colour of its own.
class TTntPanel : public ui::Control<TPanel> {
    Q_OBJECT
public:
    explicit TTntPanel(QObject* owner, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // A fixed colour or a colour of the desktop scheme (SystemColors.h).
    TColor Color() const { return color_; }
    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    TColor color_;
};
