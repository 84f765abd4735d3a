#pragma once

#include "platform/ui/ControlTypes.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntPopupMenu.h"

#include <QPointer>
#include <QWidget>

// An image layer: shows its picture at the top-left or stretched over the whole control,
// and, when transparent, leaves the pixels of the key colour white undrawn so that the
// layers and the video beneath show through. A stretched picture is scaled nearest-neighbour
// unless smooth scaling is asked for: a picture people look at (a snapshot with the fine
// lines of a stage micrometer, say) then averages every pixel it covers, so that no line
// drops out. A transparent layer stays nearest-neighbour whatever is asked, so that no
// blended pixel appears around its key colour.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    // Registers the control with its owner (see Components.h) as well.
    TImage(QObject* owner, QWidget* parent);

    TPicture* Picture() { return &picture_; }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    // The control takes the picture's size whenever the picture changes.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool SmoothScaling() const { return smooth_; }
    void SetSmoothScaling(bool smooth);

    TAlign Align() const;
    void SetAlign(TAlign align);

    // Control pixels; the shift state holds the keys and all buttons down after the event.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    // A double click of the left button, after the second press's OnMouseDown.
    std::function<void()> OnDblClick;
    // A right click (or the menu key) asks this first; `handled` true keeps the menu closed.
    std::function<void(bool& handled)> OnContextPopup;
    // The menu a right click opens; none, nothing opens.
    TTntPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TTntPopupMenu* menu) { popupMenu_ = menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pictureChanged(const QRect& area);
    QRect drawnRect();
    void paintArea(QPainter& painter, const QImage& source, const QRect& target, const QRect& area) const;
    // The picture scaled smoothly to the target size, kept until the picture or size changes.
    const QImage& smoothlyScaled(const QImage& source, const QSize& size);
    void updateOpacity();

    TPicture picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool smooth_ = false;
    QImage scaled_;
    QPointer<TTntPopupMenu> popupMenu_;
};
