/*
 * Records which object owns which components in two hashes that are changed together, one for each
 * direction. setOwner makes every link, and the destroyed signals of both sides remove links, so
 * the record holds no pointer to a dead object.
 */
#include "platform/ui/Components.h"

#include <QHash>
#include <QObject>

namespace ui {
namespace {

// Both directions of the relation. Controls live on the GUI thread, as does this record.
struct Ownership {
    QHash<const QObject*, QList<QObject*>> componentsOf;
    QHash<const QObject*, QObject*> ownerOf;
};

Ownership& ownership()
{
    static Ownership record;
    return record;
}

void leaveOwner(QObject* component)
{
    Ownership& record = ownership();
    // During destroyed the pointer serves only as a key, as the derived parts of the object are
    // already gone.
    QObject* owner = record.ownerOf.take(component);
    if (!owner)
        return;
    auto list = record.componentsOf.find(owner);
    if (list != record.componentsOf.end())
        list->removeOne(component);
}

void ownerGone(QObject* owner)
{
    Ownership& record = ownership();
    for (QObject* component : record.componentsOf.take(owner))
        record.ownerOf.remove(component);
}

} // namespace

void setOwner(QObject* component, QObject* owner)
{
    if (!component || component == owner)
        return;
    Ownership& record = ownership();
    QObject* previous = record.ownerOf.value(component);
    if (previous == owner)
        return;
    // A component with a previous owner is already connected to destroyed, so a move only unlinks
    // it.
    if (previous)
        leaveOwner(component);
    else if (owner)
        QObject::connect(component, &QObject::destroyed, [](QObject* gone) { leaveOwner(gone); });
    if (!owner)
        return;
    // leaveOwner keeps an emptied list, so an existing key means this owner is already connected.
    if (!record.componentsOf.contains(owner))
        QObject::connect(owner, &QObject::destroyed, [](QObject* gone) { ownerGone(gone); });
    record.componentsOf[owner].append(component);
    record.ownerOf.insert(component, owner);
}

QList<QObject*> components(const QObject* owner) { return ownership().componentsOf.value(owner); }

QObject* ownerOf(const QObject* component) { return ownership().ownerOf.value(component); }

} // namespace ui
