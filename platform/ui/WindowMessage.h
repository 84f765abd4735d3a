#pragma once

#include <QEvent>

#include <cstdint>

// A window message as a window's dispatch receives it.
struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};
constexpr unsigned WM_DEVICECHANGE = 0x0219;
constexpr std::uintptr_t DBT_DEVICEARRIVAL = 0x8000;
constexpr std::uintptr_t DBT_DEVICEREMOVECOMPLETE = 0x8004;
constexpr std::uintptr_t DBT_DEVNODES_CHANGED = 0x0007;

// Carries a window message to a window's dispatch, posted so that it runs whenever the
// window next takes messages.
class TMessageEvent : public QEvent {
public:
    explicit TMessageEvent(const TMessage& message) : QEvent(eventType()), message(message) {}
    static QEvent::Type eventType();
    TMessage message;
};
