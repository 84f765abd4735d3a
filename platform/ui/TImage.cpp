/*
 * Shows a picture at its own size or stretched, and hands mouse input on to callbacks. Picture
 * changes arrive in pictureChanged, which drops the cached smooth copy, may resize the control,
 * refreshes the opacity flag and asks for a repaint. paintEvent then takes one of two paths: a
 * smooth copy of the whole picture, kept in scaled_, or paintArea, which builds just the exposed
 * pixels by nearest neighbour and leaves white ones out when transparent. Both place the picture
 * by drawnRect.
 */
#include "platform/ui/TImage.h"

#include "platform/ui/Align.h"
#include "platform/ui/Components.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TTntPopupMenu.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace {

constexpr QRgb Invisible = 0;

// Pointer positions can be fractional; the control's pixel is the one the pointer is in.
QPoint pixelOf(const QMouseEvent* event)
{
    const QPointF p = event->position();
    return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

// The first picture column (or row) shown at control column x: truncated, like all our scaling.
int sourceIndex(int x, int sourceSize, int targetSize)
{
    // The product is taken in 64 bits, as position times size can pass the int range. With 10
    // columns shown over 25 pixels, x = 9 gives 90 / 25 = 3; any x from 0 to targetSize - 1 stays
    // below sourceSize.
    return static_cast<int>(static_cast<qint64>(x) * sourceSize / targetSize);
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // The old controls reported every move, not only drags.
    setMouseTracking(true);
    picture_.OnChange = [this](const QRect& area) { pictureChanged(area); };
}

TImage::TImage(QObject* owner, QWidget* parent) : TImage(parent) { ui::setOwner(this, owner); }

void TImage::SetStretch(bool stretch)
{
    if (stretch == stretch_)
        return;
    stretch_ = stretch;
    updateOpacity();
    update();
}

void TImage::SetAutoSize(bool autoSize)
{
    // There is no early return for an unchanged value: setting true again fits the control to its
    // picture once more.
    autoSize_ = autoSize;
    if (autoSize_)
        pictureChanged(QRect());
}

void TImage::SetTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    updateOpacity();
    update();
}

void TImage::SetSmoothScaling(bool smooth)
{
    if (smooth == smooth_)
        return;
    smooth_ = smooth;
    scaled_ = QImage();
    update();
}

TAlign TImage::Align() const { return ui::alignOf(this); }

void TImage::SetAlign(TAlign align) { ui::setAlign(this, align); }

void TImage::pictureChanged(const QRect& area)
{
    scaled_ = QImage();
    const int sourceWidth = picture_.Width();
    const int sourceHeight = picture_.Height();
    // Only a change of the whole picture (empty area) can resize the control; drawing into part of
    // the bitmap leaves its size alone. A picture without width or height is not followed, so the
    // control keeps its last size.
    if (area.isEmpty() && autoSize_ && sourceWidth > 0 && sourceHeight > 0 && size() != QSize(sourceWidth, sourceHeight)) {
        resize(sourceWidth, sourceHeight);
        ui::align(parentWidget());  // the alignment has the last word, as it had
    }
    updateOpacity();
    if (area.isEmpty() || !stretch_) {
        update(area.isEmpty() ? rect() : area);
        return;
    }
    // Only the control pixels that show a changed picture pixel are repainted.
    const int w = width();
    const int h = height();
    // These bounds invert sourceIndex by rounding up. With 10 columns over 25 pixels, a change in
    // column 3 gives left = (75 + 9) / 10 = 8 and an exclusive right = (100 + 9) / 10 = 10, and
    // pixels 8 and 9 are the ones that map to column 3. Rounding down would start at pixel 7,
    // which shows column 2.
    const qint64 left = (static_cast<qint64>(area.left()) * w + sourceWidth - 1) / sourceWidth;
    const qint64 right = ((static_cast<qint64>(area.right()) + 1) * w + sourceWidth - 1) / sourceWidth;
    const qint64 top = (static_cast<qint64>(area.top()) * h + sourceHeight - 1) / sourceHeight;
    const qint64 bottom = ((static_cast<qint64>(area.bottom()) + 1) * h + sourceHeight - 1) / sourceHeight;
    if (right > left && bottom > top)
        update(QRect(QPoint(int(left), int(top)), QPoint(int(right - 1), int(bottom - 1))));
}

QRect TImage::drawnRect()
{
    // HasBitmap comes first because Bitmap() would create a bitmap just to find it empty.
    if (!picture_.HasBitmap() || picture_.Bitmap()->Empty())
        return QRect();
    return stretch_ ? rect() : QRect(0, 0, picture_.Width(), picture_.Height());
}

// The flag depends on stretch, transparency, picture size and control size, so whatever changes
// one of them has to call this. An unstretched picture of exactly the control's size counts as
// covering too. Left set wrongly, the flag would keep Qt from painting what lies beneath the
// uncovered pixels.
void TImage::updateOpacity()
{
    // A stretched picture without a key covers the control: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent_ && drawnRect() == rect() && !rect().isEmpty());
}

void TImage::paintEvent(QPaintEvent* event)
{
    const QRect target = drawnRect();
    if (target.isEmpty())
        return;
    const QImage& source = picture_.Bitmap()->image();
    QPainter painter(this);
    // At equal sizes there is nothing to average, so the picture goes through paintArea and no
    // scaled copy is made.
    if (smooth_ && !transparent_ && target.size() != source.size()) {
        const QImage& scaled = smoothlyScaled(source, target.size());
        for (const QRect& exposed : event->region()) {
            const QRect area = exposed & target;
            painter.drawImage(area.topLeft(), scaled, area.translated(-target.topLeft()));
        }
        return;
    }
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & target;
        if (!area.isEmpty())
            paintArea(painter, source, target, area);
    }
}

void TImage::resizeEvent(QResizeEvent*) { updateOpacity(); }

const QImage& TImage::smoothlyScaled(const QImage& source, const QSize& size)
{
    // Only the size is compared here; a changed picture of the same size is noticed because
    // pictureChanged has emptied scaled_.
    if (scaled_.size() != size)
        scaled_ = source.convertToFormat(QImage::Format_RGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled_;
}

void TImage::paintArea(QPainter& painter, const QImage& source, const QRect& target, const QRect& area) const
{
    const int sw = source.width();
    const int sh = source.height();
    // The column mapping is the same for every row, so its divisions are done once per area.
    std::vector<int> columns(area.width());
    for (int i = 0; i < area.width(); ++i)
        columns[i] = sourceIndex(area.left() + i - target.left(), sw, target.width());

    const bool keyed = transparent_;
    const QList<QRgb> palette = source.colorTable();
    // Invisible is zero in all four channels, which is a fully transparent pixel in the
    // premultiplied format; without a key no alpha is needed.
    QImage tile(area.size(), keyed ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int j = 0; j < area.height(); ++j) {
        const int sy = sourceIndex(area.top() + j - target.top(), sh, target.height());
        const uchar* line = source.constScanLine(sy);
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(j));
        for (int i = 0; i < area.width(); ++i) {
            const int sx = columns[i];
            QRgb rgb;
            switch (source.format()) {
            case QImage::Format_BGR888:
                rgb = qRgb(line[sx * 3 + 2], line[sx * 3 + 1], line[sx * 3]);
                break;
            case QImage::Format_RGB32:
                // The top byte of an RGB32 pixel carries no meaning, but the keyed tile would read
                // it as alpha, so it is forced to opaque.
                rgb = reinterpret_cast<const QRgb*>(line)[sx] | 0xFF000000u;
                break;
            case QImage::Format_Indexed8:
                // An index beyond the palette is drawn black instead of reading past its end.
                rgb = line[sx] < palette.size() ? (palette[line[sx]] | 0xFF000000u) : qRgb(0, 0, 0);
                break;
            default:
                rgb = source.pixel(sx, sy) | 0xFF000000u;
                break;
            }
            // Only exact white is left out, with alpha masked off on both sides; clAlmostWhite
            // differs in its red byte and is drawn.
            out[i] = keyed && (rgb & 0xFFFFFFu) == (toQRgb(clWhite) & 0xFFFFFFu) ? Invisible : rgb;
        }
    }
    painter.drawImage(area.topLeft(), tile);
}

// The base handler is not called, so the event stays accepted and does not go on to the parent,
// even with no callback set.
void TImage::mousePressEvent(QMouseEvent* event)
{
    const auto button = ui::mouseButton(event->button());
    if (button && OnMouseDown) {
        const QPoint p = pixelOf(event);
        OnMouseDown(*button, ui::shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

// Qt sends this event in place of the second press, so without this OnMouseDown would miss that
// press.
void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press with ssDouble, as the old controls sent it.
    const auto button = ui::mouseButton(event->button());
    if (button && OnMouseDown) {
        const QPoint p = pixelOf(event);
        OnMouseDown(*button, ui::shiftState(event->modifiers(), event->buttons()) << ssDouble, p.x(), p.y());
    }
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint p = pixelOf(event);
        OnMouseMove(ui::shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const auto button = ui::mouseButton(event->button());
    if (button && OnMouseUp) {
        const QPoint p = pixelOf(event);
        OnMouseUp(*button, ui::shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TImage::contextMenuEvent(QContextMenuEvent* event)
{
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(handled);
    // Returning with the event still accepted also keeps a parent's menu closed.
    if (handled)
        return;
    if (!popupMenu_) {
        // Ignoring the event lets Qt offer it to the parent, so a panel beneath can open its own
        // menu.
        event->ignore();
        return;
    }
    popupMenu_->Popup(event->globalPos().x(), event->globalPos().y());
}
