/*
 * Paints a push button by hand: a flat face, then glyph and caption centred as one group, then a
 * focus frame. The glyph's OnChange and SetCaption both ask for a repaint, and each paint derives
 * the keyed glyph anew from glyph_, so there is no cached copy to refresh. A click hands
 * modalResult_ to the enclosing form through setFormModalResult.
 */
#include "platform/ui/TTntBitBtn.h"

#include "platform/ui/TTntButton.h"

#include <QPainter>
#include <QStyleOptionButton>

const QColor TTntBitBtn::FaceColor(0xEF, 0xEF, 0xEF);

namespace {
// Between glyph and caption, as the old button left it.
constexpr int GlyphSpacing = 4;
} // namespace

TTntBitBtn::TTntBitBtn(QObject* owner, QWidget* parent) : ui::Control<QPushButton>(owner, parent)
{
    glyph_.OnChange = [this](const QRect&) { update(); };
    // Connected in the constructor, so click handlers connected later run after it and can still
    // replace the form's result.
    connect(this, &QPushButton::clicked, this, [this] { ui::setFormModalResult(this, modalResult_); });
}

void TTntBitBtn::SetCaption(const QString& caption)
{
    setText(caption);
    update();
}

QImage TTntBitBtn::keyedGlyph() const
{
    const QImage& source = glyph_.image();
    if (source.isNull())
        return QImage();
    QImage keyed = source.convertToFormat(QImage::Format_ARGB32);
    // The alpha bits are masked off, so pixels match by colour alone. The key is read before the
    // loop because the loop clears that very pixel.
    const QRgb key = keyed.pixel(0, keyed.height() - 1) & 0xFFFFFFu;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) == key)
                line[x] = 0;
        }
    }
    return keyed;
}

void TTntBitBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FaceColor);

    const QImage glyph = keyedGlyph();
    const QString caption = text();
    const QFontMetrics metrics(font());
    const int textWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption);
    const int spacing = !glyph.isNull() && textWidth > 0 ? GlyphSpacing : 0;
    // A null glyph counts as width 0. A 16 pixel glyph with a 40 pixel caption makes 16 + 4 + 40 =
    // 60; on a button 100 wide the glyph starts at 20 and the caption at 40.
    const int groupWidth = glyph.width() + spacing + textWidth;
    // Pressed, the face stays and its content sinks by a pixel.
    const int shift = isDown() ? 1 : 0;
    int left = (width() - groupWidth) / 2 + shift;

    if (!glyph.isNull()) {
        if (!isEnabled())
            painter.setOpacity(0.4);
        painter.drawImage(QPoint(left, (height() - glyph.height()) / 2 + shift), glyph);
        // Only the glyph is faded; a disabled caption gets its look from the palette.
        painter.setOpacity(1.0);
        left += glyph.width() + spacing;
    }
    if (textWidth > 0) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(left, shift, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
