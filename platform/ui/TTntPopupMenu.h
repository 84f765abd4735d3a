#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QMenu;
class TTntMenuItem;

enum TMenuAutoFlag { maAutomatic, maManual };

// A popup menu over a QMenu. It shows the items it was given, in their order; the items
// belong to their own owner and leave the menu when they are destroyed.
class TTntPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TTntPopupMenu(QObject* owner = nullptr);
    ~TTntPopupMenu() override;

    // Qt adds no hotkeys by itself, so this is only kept.
    TMenuAutoFlag AutoHotkeys = maAutomatic;

    int Count() const { return items_.size(); }
    TTntMenuItem* Items(int index) const;
    void Add(TTntMenuItem* item);
    void Insert(int index, TTntMenuItem* item);

    // Shows the menu at (x, y) in screen coordinates and returns at once.
    void Popup(int x, int y);

    QMenu* menu() const { return menu_.get(); }

private:
    std::unique_ptr<QMenu> menu_;
    QList<TTntMenuItem*> items_;
};
