#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace testenv {

// Processes Qt events (GLib's main loop underneath) until the condition holds or the time
// limit passes; gives the condition's last value.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace testenv
