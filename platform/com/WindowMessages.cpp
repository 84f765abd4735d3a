#include "WindowMessages.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <atomic>

namespace {

// The plug-in links its own copy of this library, so a table in a static variable would
// exist once per module and the two sides of a registered message would disagree on its
// id. The application object is the one thing every module shares: the table lives there.
constexpr char messageTableProperty[] = "kvalaWindowMessages";
constexpr char messageEventProperty[] = "kvalaWindowMessageEvent";

constexpr UINT firstRegisteredMessage = 0xC000;
constexpr UINT lastRegisteredMessage = 0xFFFF;

// Runs `work` on the application's thread, where the shared table may be touched.
template <class Work>
auto onApplicationThread(QCoreApplication* app, Work work)
{
    if (QThread::currentThread() == app->thread())
        return work();
    decltype(work()) result{};
    QMetaObject::invokeMethod(app, [&] { result = work(); }, Qt::BlockingQueuedConnection);
    return result;
}

} // namespace

UINT RegisterWindowMessage(const QString& name)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || name.isEmpty())
        return 0;
    return onApplicationThread(app, [&]() -> UINT {
        QVariantHash table = app->property(messageTableProperty).toHash();
        const QString key = name.toCaseFolded();
        if (const auto found = table.constFind(key); found != table.constEnd())
            return found->toUInt();
        const auto id = firstRegisteredMessage + static_cast<UINT>(table.size());
        if (id > lastRegisteredMessage)
            return 0;
        table.insert(key, id);
        app->setProperty(messageTableProperty, table);
        return id;
    });
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window || com::WindowMessageEvent::eventType() == QEvent::None)
        return 0;
    com::WindowMessageEvent event(message, wParam, lParam);
    if (QThread::currentThread() == window->thread())
        QCoreApplication::sendEvent(window, &event);
    else
        QMetaObject::invokeMethod(
            window, [&] { QCoreApplication::sendEvent(window, &event); }, Qt::BlockingQueuedConnection);
    return event.result();
}

HWND GetParent(HWND window) { return window ? window->parentWidget() : nullptr; }

HWND GetWindow(HWND window, UINT command)
{
    if (!window || command != GW_OWNER || !window->isWindow())
        return nullptr;
    return window->parentWidget();
}

namespace com {

WindowMessageEvent::WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : QEvent(eventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

QEvent::Type WindowMessageEvent::eventType()
{
    // Once known, the type never changes for the life of the application object.
    static std::atomic<int> known{QEvent::None};
    if (const int type = known.load(); type != QEvent::None)
        return static_cast<QEvent::Type>(type);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return QEvent::None;
    const int type = onApplicationThread(app, [&] {
        QVariant shared = app->property(messageEventProperty);
        if (!shared.isValid()) {
            const int registered = QEvent::registerEventType();
            if (registered < 0)
                return int{QEvent::None};
            shared = registered;
            app->setProperty(messageEventProperty, shared);
        }
        return shared.toInt();
    });
    if (type != QEvent::None)
        known.store(type);
    return static_cast<QEvent::Type>(type);
}

WindowMessageEvent* asWindowMessage(QEvent* event)
{
    if (!event || event->type() == QEvent::None || event->type() != WindowMessageEvent::eventType())
        return nullptr;
    return static_cast<WindowMessageEvent*>(event);
}

} // namespace com
