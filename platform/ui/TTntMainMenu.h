#pragma once

#include "platform/ui/Components.h"

#include <QList>
#include <QMenuBar>

class TTntMenuItem;

// The menu bar of a form: its top-level items in order, each with its own sub-items.
class TTntMainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit TTntMainMenu(QObject* owner, QWidget* parent = nullptr);

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    int Count() const { return items_.size(); }
    TTntMenuItem* Items(int index) const;
    void Add(TTntMenuItem* item);

private:
    QList<TTntMenuItem*> items_;
};
