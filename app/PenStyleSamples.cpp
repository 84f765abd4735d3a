/*
 * Draws pen samples by two Qt routes that share one drawing routine. Attach makes a single object
 * both the combo's item delegate, whose paint serves the list rows, and its event filter, which
 * takes over the closed box's paint events. Both routes call Sample, where DrawItem renders onto
 * an off-screen bitmap, and copy the resulting image into place. The row number alone picks the
 * pen; no item text is read.
 */
#include "app/PenStyleSamples.h"

#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

PenStyleSamples::PenStyleSamples(QComboBox& combo) : QStyledItemDelegate(&combo) {}

void PenStyleSamples::Attach(QComboBox& combo)
{
    // setItemDelegate takes no ownership; the combo frees the object as its QObject parent.
    auto* samples = new PenStyleSamples(combo);
    combo.setItemDelegate(samples);
    combo.installEventFilter(samples);
}

void PenStyleSamples::DrawItem(TCanvas& canvas, int index, const QRect& rect)
{
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    canvas.Pen.Width = 1;
    switch (index) {
    case 1: canvas.Pen.Style = psDash; break;
    case 2: canvas.Pen.Style = psDot; break;
    case 3: canvas.Pen.Style = psDashDot; break;
    case 4: canvas.Pen.Style = psDashDotDot; break;
    case 5:
        canvas.Pen.Style = psSolid;
        canvas.Pen.Width = 2;
        break;
    case 6:
        canvas.Pen.Style = psSolid;
        canvas.Pen.Width = 3;
        break;
    default: canvas.Pen.Style = psSolid; break;
    }
    canvas.Pen.Color = clRed;
    // QRect's bottom and right are inclusive: the old rectangles ended one further.
    const int top = rect.top();
    const int bottom = rect.bottom() + 1;
    // With the exclusive bottom, a 16-high rectangle at top 0 gives bottom 16 and y 8.
    const int y = top + (bottom - top) / 2;
    canvas.MoveTo(0, y);
    canvas.LineTo(rect.right() + 1, y);
}

QImage PenStyleSamples::Sample(int index, const QSize& size)
{
    TBitmap bitmap;
    bitmap.SetSize(size.width(), size.height());
    TCanvas canvas(bitmap);
    DrawItem(canvas, index, QRect(QPoint(0, 0), size));
    return bitmap.image();
}

void PenStyleSamples::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.rect.isEmpty())
        return;
    // Sample draws from its own origin, so the row's position is applied only here.
    painter->drawImage(option.rect.topLeft(), Sample(index.row(), option.rect.size()));
}

QSize PenStyleSamples::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), ItemHeight};
}

bool PenStyleSamples::eventFilter(QObject* watched, QEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!combo || event->type() != QEvent::Paint)
        return false;
    // The box's frame and arrow as the style draws them, the chosen pen's sample inside.
    QStylePainter painter(combo);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = true;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // With nothing selected currentIndex is -1; the field then stays blank instead of getting
    // DrawItem's default solid line.
    if (combo->currentIndex() >= 0 && !field.isEmpty())
        painter.drawImage(field.topLeft(), Sample(combo->currentIndex(), field.size()));
    // True keeps the event from the combo's own paintEvent, which would draw over the sample.
    return true;
}
