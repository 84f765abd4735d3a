/*
 * Hands out process-wide message ids and carries messages to widgets as synchronous Qt events.
 * SendMessage wraps its arguments in a WindowMessageEvent on its own stack, and the receiver
 * recognises it with asWindowMessage and writes the result into that same object, which is read
 * once delivery returns. The id table is guarded by its mutex.
 */
#include "WindowMessages.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QWidget>

#include <mutex>

namespace {

constexpr UINT firstRegisteredMessage = 0xC000;
constexpr UINT lastRegisteredMessage = 0xFFFF;

// One table for the process: this library is shared by the program and the modules it
// loads, so a message registered by the plug-in has the id its owner registered.
struct MessageTable {
    std::mutex mutex;
    QHash<QString, UINT> ids;
};

MessageTable& messageTable()
{
    static MessageTable table;
    return table;
}

} // namespace

UINT RegisterWindowMessage(const QString& name)
{
    if (name.isEmpty())
        return 0;
    MessageTable& table = messageTable();
    const std::lock_guard lock(table.mutex);
    const QString key = name.toCaseFolded();
    if (const auto found = table.ids.constFind(key); found != table.ids.constEnd())
        return *found;
    // No entry is removed, so the table's size is the next free offset: the first name gets
    // 0xC000, the third 0xC002.
    const auto id = firstRegisteredMessage + static_cast<UINT>(table.ids.size());
    if (id > lastRegisteredMessage)
        return 0;
    table.ids.insert(key, id);
    return id;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window)
        return 0;
    com::WindowMessageEvent event(message, wParam, lParam);
    // A blocking queued call to the current thread would deadlock, so that case is sent directly.
    // In the other case the wait keeps the captured stack event alive until it is handled.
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
    // A child widget's parent is its container, not an owner, so it is turned away here.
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
    // Registered once on first use; a second registration would yield another type, and
    // asWindowMessage would miss events of the first.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WindowMessageEvent* asWindowMessage(QEvent* event)
{
    if (!event || event->type() != WindowMessageEvent::eventType())
        return nullptr;
    return static_cast<WindowMessageEvent*>(event);
}

} // namespace com
