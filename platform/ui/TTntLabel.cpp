/*
 * Adapts QLabel to separate settings for alignment, layout, colour and font size. The two
 * alignment settings are stored apart and merged into one flag set by applyAlignment. Caption,
 * auto-size and font changes all lead to fitToCaption, which resizes the label only while
 * autoSize_ is on.
 */
#include "platform/ui/TTntLabel.h"

#include "platform/ui/SystemColors.h"

#include <QEvent>

TTntLabel::TTntLabel(QObject* owner, QWidget* parent) : ui::Control<QLabel>(owner, parent), fontColor_(clWindowText)
{
    // QLabel by itself centres its text vertically, while layout_ starts as tlTop, so the stored
    // defaults must be applied at once.
    applyAlignment();
}

void TTntLabel::SetCaption(const QString& caption)
{
    setText(caption);
    fitToCaption();
}

void TTntLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToCaption();
}

void TTntLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    applyAlignment();
}

void TTntLabel::SetLayout(TTextLayout layout)
{
    layout_ = layout;
    applyAlignment();
}

void TTntLabel::applyAlignment()
{
    Qt::Alignment flags;
    switch (alignment_) {
    case taLeftJustify: flags = Qt::AlignLeft; break;
    case taRightJustify: flags = Qt::AlignRight; break;
    case taCenter: flags = Qt::AlignHCenter; break;
    }
    switch (layout_) {
    case tlTop: flags |= Qt::AlignTop; break;
    case tlCenter: flags |= Qt::AlignVCenter; break;
    case tlBottom: flags |= Qt::AlignBottom; break;
    }
    setAlignment(flags);
}

void TTntLabel::SetFontColor(TColor color)
{
    fontColor_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ui::displayColor(color));
    setPalette(colours);
}

void TTntLabel::SetFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void TTntLabel::changeEvent(QEvent* event)
{
    // Catches every font change, inherited ones too, which is why SetFontSize does no fitting
    // itself.
    if (event->type() == QEvent::FontChange)
        fitToCaption();
    ui::Control<QLabel>::changeEvent(event);
}

void TTntLabel::fitToCaption()
{
    if (autoSize_)
        resize(sizeHint());
}
