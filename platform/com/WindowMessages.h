#pragma once

#include "platform/com/WinTypes.h"

#include <QEvent>
#include <QString>

#include <cstdint>

class QWidget;

// Windows are widgets here. Message parameters keep their pointer width, so a message can
// carry a pointer as the old platform allowed.
using HWND = QWidget*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// The id of the message registered under `name` (ignoring case), from 0xC000 up; every
// caller in the process gets the same id for the same name, the plug-in included. 0 for
// an empty name or when the range is used up. Any thread may call it.
UINT RegisterWindowMessage(const QString& name);

// Delivers the message to `window` and returns its result once the window has handled it,
// as a com::WindowMessageEvent sent (not posted) to the widget. A window on another thread
// handles it on its own thread while the caller waits. 0 for a null window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The widget's parent; for a window (a dialog, a frame) that is the window that owns it.
HWND GetParent(HWND window);

constexpr UINT GW_OWNER = 4;
// GW_OWNER: the window that owns `window` when it is a window of its own, null for a
// child widget and for a window without owner. Other commands give null.
HWND GetWindow(HWND window, UINT command);

namespace com {

// What SendMessage delivers. A widget that answers messages looks for this type in its
// event() or an event filter, reads the message and sets the result.
class WindowMessageEvent final : public QEvent {
public:
    WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);

    // The event type of window messages, one for the whole process.
    static QEvent::Type eventType();

    UINT message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }
    LRESULT result() const { return m_result; }
    void setResult(LRESULT result) { m_result = result; }

private:
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

// The message `event` carries, or null when it is no window message.
WindowMessageEvent* asWindowMessage(QEvent* event);

} // namespace com
