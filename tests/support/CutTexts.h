#pragma once

// Whether a window shows each of its texts whole: each label's, button's, check box's, radio
// item's and group title's text inside the room its control gives it, inside every control
// around it and the window, and under no control stacked over it.

#include "platform/ui/TextFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QWidget>

namespace texts {

inline QString describe(const QWidget* control)
{
    const QString name = control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName();
    const QWidget* window = control->window();
    return (window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName()) + "." + name;
}

inline QString textOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// Widgets stack in the order of their parent's children, the last on top.
inline bool stackedAbove(const QWidget* upper, const QWidget* lower)
{
    const QObjectList& children = upper->parentWidget()->children();
    return children.indexOf(upper) > children.indexOf(lower);
}

// What of the control's text the user cannot see, in words; empty when it shows whole.
inline QString hiddenPart(const QWidget* control)
{
    const QRect text = ui::textExtent(control);
    const QRect room = ui::textRoom(control);
    const bool lines = textOf(control).contains('\n');
    if (text.left() < room.left() || text.right() > room.right())
        return QString("text from %1 to %2 in room from %3 to %4")
            .arg(text.left())
            .arg(text.right())
            .arg(room.left())
            .arg(room.right());
    if (lines && (text.top() < room.top() || text.bottom() > room.bottom()))
        return QString("%1 px of lines in %2 px").arg(text.height()).arg(room.height());
    // Up to the dialog: inside each parent, under none of the parent's other children.
    QRect shown = text;
    for (const QWidget* child = control; !child->isWindow(); child = child->parentWidget()) {
        shown.translate(child->pos());
        const QWidget* parent = child->parentWidget();
        if (!parent->rect().contains(shown))
            return QString("cut by the edge of %1").arg(describe(parent));
        for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != child && !sibling->isWindow() && !sibling->isHidden() && stackedAbove(sibling, child) &&
                sibling->geometry().intersects(shown))
                return QString("covered by %1").arg(describe(sibling));
        }
    }
    return {};
}

// Every text shown in the window, with what hides part of it; empty when all show whole.
inline QStringList cutTexts(QWidget* dialog)
{
    // Radio items are placed by their group's layout when it next runs.
    for (QLayout* layout : dialog->findChildren<QLayout*>())
        layout->activate();
    QStringList cut;
    for (const QWidget* control : dialog->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(dialog) || ui::textExtent(control).isEmpty())
            continue;
        const QString hidden = hiddenPart(control);
        if (!hidden.isEmpty())
            cut << describe(control) + " \"" + textOf(control) + "\": " + hidden;
    }
    return cut;
}

} // namespace texts
