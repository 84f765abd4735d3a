/*
 * Draws a centred caption over the panel and keeps the colour twice: as set in color_, and
 * resolved for display in the palette.
 */
#include "platform/ui/TTntPanel.h"

#include "platform/ui/SystemColors.h"

#include <QPainter>

TTntPanel::TTntPanel(QObject* owner, QWidget* parent) : ui::Control<TPanel>(owner, parent), color_(clBtnFace)
{
    // The initialiser fills color_ alone; this call brings the palette in line.
    SetColor(clBtnFace);
}

void TTntPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TTntPanel::SetColor(TColor color)
{
    color_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ui::displayColor(color));
    setPalette(colours);
}

void TTntPanel::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the caption lies on top.
    TPanel::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}
