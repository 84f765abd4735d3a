#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;

// A menu item over a QAction. The caption "-" makes it a separator line; any other caption,
// the empty one too, a plain item. The name is the object name, by which the language files
// address the item. An item with sub-items opens them as its submenu; sub-items leave the
// submenu when they are destroyed. The owner is also the item's Qt parent.
class TTntMenuItem : public QObject {
    Q_OBJECT
public:
    explicit TTntMenuItem(QObject* owner = nullptr);
    ~TTntMenuItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    int Tag = 0;

    // Kept with the item; the menu shows it as the action's status tip.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);

    QString Name() const { return objectName(); }
    void SetName(const QString& name);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    std::function<void()> OnClick;

    int Count() const { return items_.size(); }
    TTntMenuItem* Items(int index) const;
    void Add(TTntMenuItem* item);

    // The action a menu shows for this item.
    QAction* action() const { return action_; }

private:
    void clicked();

    QAction* action_;
    std::unique_ptr<QMenu> submenu_;
    QList<TTntMenuItem*> items_;
    QString caption_;
    QString hint_;
    bool checked_ = false;
};
