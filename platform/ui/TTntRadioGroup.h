#pragma once

#include "platform/ui/Control.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;
class TTntRadioGroup;

// The item texts of a radio group; each change rebuilds the radio buttons.
class TRadioGroupItems {
public:
    explicit TRadioGroupItems(TTntRadioGroup& group) : group_(group) {}

    // Removes every item; nothing is selected afterwards.
    void Clear();
    void Add(const QString& text);
    int Count() const { return texts_.size(); }
    QString Strings(int index) const;

private:
    TTntRadioGroup& group_;
    QStringList texts_;
};

// A group box of radio items in one column. ItemIndex is -1 while none is selected; a
// caller that rebuilds the items notes the index first and sets it again after.
class TTntRadioGroup : public ui::Control<QGroupBox> {
    Q_OBJECT
public:
    explicit TTntRadioGroup(QObject* owner, QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }

    TRadioGroupItems& Items() { return items_; }
    const TRadioGroupItems& Items() const { return items_; }

    int ItemIndex() const { return itemIndex_; }
    // Out-of-range values are clamped to -1 .. Count() - 1. Moving to another item emits
    // chosen, as a click on it would; a caller restoring the choice after new texts blocks it.
    void SetItemIndex(int index);

    QRadioButton* button(int index) const;

signals:
    // The user chose another item.
    void clicked(int index);
    // Another item became the chosen one, by the user or by SetItemIndex: the group's click
    // event as the old library raised it.
    void chosen(int index);

private:
    friend class TRadioGroupItems;
    void itemAdded(const QString& text);
    void itemsCleared();

    TRadioGroupItems items_;
    QButtonGroup* buttons_;
    QVBoxLayout* layout_;
    int itemIndex_ = -1;
};
