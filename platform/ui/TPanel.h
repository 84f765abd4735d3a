#pragma once

#include "platform/ui/ControlTypes.h"

#include "platform/ui/TTntPopupMenu.h"

#include <QPointer>
#include <QWidget>

class TTntPopupMenu;

// A panel: a plain container with the old bevel, alignment in its parent, and an optional
// popup menu that a right click shows.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    // Registers the control with its owner (see Components.h) as well.
    TPanel(QObject* owner, QWidget* parent);

    TAlign Align() const;
    void SetAlign(TAlign align);

    int Width() const { return width(); }
    int Height() const { return height(); }
    // An aligned panel keeps only the size its alignment leaves to it (the height of a top
    // panel, nothing of a client panel); the siblings move to make room.
    void SetWidth(int width);
    void SetHeight(int height);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);

    TTntPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TTntPopupMenu* menu) { popupMenu_ = menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void resizeKeepingAlignment(int width, int height);

    TBevelCut bevelOuter_ = bvRaised;
    QPointer<TTntPopupMenu> popupMenu_;
};
