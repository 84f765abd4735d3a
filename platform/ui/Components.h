#pragma once

#include <QList>

class QObject;

namespace ui {

// The old library's owner relation, kept apart from Qt's parent: a form owns the controls
// it creates wherever they sit, and the language walk visits them in creation order.
// Ownership here is the record only; lifetime stays with Qt's parent.

// Appends component to owner's list (a null owner takes it out of any list). Setting the
// same owner again keeps its place. A destroyed component leaves the list by itself.
void setOwner(QObject* component, QObject* owner);
// The components of owner in the order they were given to it.
QList<QObject*> components(const QObject* owner);
// The owner of component, or null.
QObject* ownerOf(const QObject* component);

} // namespace ui
