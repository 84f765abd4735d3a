/*
 * Docks child widgets to their parent's edges. Alignment and order live as dynamic properties on
 * each child, and a shared event filter calls align again when sizes, visibility or parents
 * change. align hands out the parent's contents rectangle side by side, and a set of parents in
 * progress stops the recursion its own geometry changes would cause.
 */
#include "platform/ui/Align.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

constexpr const char* AlignProperty = "ui_align";
constexpr const char* OrderProperty = "ui_alignOrder";

qint64 nextOrder = 0;
QSet<QWidget*> parentsBeingAligned;

// One filter watches every aligned child and every parent of one.
class AlignWatcher : public QObject {
public:
    using QObject::QObject;

    // May be called repeatedly for one widget: Qt keeps a filter object installed once per watched
    // object.
    void watch(QWidget* child)
    {
        child->installEventFilter(this);
        if (QWidget* parent = child->parentWidget())
            parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            align(widget);  // as a parent
            if (alignOf(widget) != alNone)
                align(widget->parentWidget());  // as a child whose own size changed
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (alignOf(widget) != alNone)
                align(widget->parentWidget());
            break;
        case QEvent::ParentChange:
            if (alignOf(widget) != alNone && widget->parentWidget()) {
                // The new parent may never have been watched. The old one closes the gap through
                // its own ChildRemoved event.
                widget->parentWidget()->installEventFilter(this);
                align(widget->parentWidget());
            }
            break;
        case QEvent::ChildRemoved:
            align(widget);
            break;
        default:
            break;
        }
        return false;
    }
};

AlignWatcher* watcher()
{
    // Owned by the application object; the QPointer turns null when that is destroyed, so a later
    // application gets a new watcher.
    static QPointer<AlignWatcher> instance;
    if (!instance)
        instance = new AlignWatcher(QCoreApplication::instance());
    return instance;
}

} // namespace

TAlign alignOf(const QWidget* widget)
{
    if (!widget)
        return alNone;
    const QVariant value = widget->property(AlignProperty);
    return value.isValid() ? static_cast<TAlign>(value.toInt()) : alNone;
}

void setAlign(QWidget* widget, TAlign value)
{
    if (!widget)
        return;
    const TAlign before = alignOf(widget);
    widget->setProperty(AlignProperty, static_cast<int>(value));
    if (value != alNone) {
        // The number is given once and survives alNone, so a child docked again returns to its
        // earlier place in the order.
        if (!widget->property(OrderProperty).isValid())
            widget->setProperty(OrderProperty, nextOrder++);
        watcher()->watch(widget);
    }
    if (value != before)
        align(widget->parentWidget());
}

void align(QWidget* parent)
{
    if (!parent || parentsBeingAligned.contains(parent))
        return;

    std::vector<QWidget*> docked;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden() is false for children merely waiting for their parent to be shown, so those
        // are laid out too.
        if (child && !child->isWindow() && !child->isHidden() && alignOf(child) != alNone)
            docked.push_back(child);
    }
    if (docked.empty())
        return;
    std::stable_sort(docked.begin(), docked.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(OrderProperty).toLongLong() < b->property(OrderProperty).toLongLong();
    });

    // Our own setGeometry calls come back here through the children's resize events.
    parentsBeingAligned.insert(parent);
    struct Release {
        QWidget* parent;
        ~Release() { parentsBeingAligned.remove(parent); }
    } release{parent};
    QRect free = parent->contentsRect();
    // Top and bottom take the full width before left and right share the rest. In 200x100, a top
    // of 20, a bottom of 10 and a left of 50 leave the client 150x70 at (50, 20).
    for (TAlign side : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QWidget* child : docked) {
            if (alignOf(child) != side)
                continue;
            // Only the space taken is limited to what is free; the child keeps its full thickness,
            // as its current size is the only record of it.
            const int w = std::min(child->width(), std::max(free.width(), 0));
            const int h = std::min(child->height(), std::max(free.height(), 0));
            QRect place;
            switch (side) {
            case alTop:
                place = QRect(free.left(), free.top(), free.width(), child->height());
                free.setTop(free.top() + h);
                break;
            case alBottom:
                // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 99 and a
                // height of 20, the child starts at 80.
                place = QRect(free.left(), free.bottom() + 1 - child->height(), free.width(), child->height());
                free.setBottom(free.bottom() - h);
                break;
            case alLeft:
                place = QRect(free.left(), free.top(), child->width(), free.height());
                free.setLeft(free.left() + w);
                break;
            case alRight:
                place = QRect(free.right() + 1 - child->width(), free.top(), child->width(), free.height());
                free.setRight(free.right() - w);
                break;
            default:
                // free is not reduced, so several alClient children get the same rectangle.
                place = free;
                break;
            }
            // When the edges have used up the space, the remaining width or height becomes 0, not
            // negative.
            place.setWidth(std::max(place.width(), 0));
            place.setHeight(std::max(place.height(), 0));
            if (child->geometry() != place)
                child->setGeometry(place);
        }
    }
}

} // namespace ui
