#pragma once

// Steps taken inside a modal window's own message loop, which the test's call does not
// leave until the window closes.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

// Runs `step` once from the message loop as soon as `ready` holds; when it does not within
// the time limit, `giveUp` runs instead (it should close the window) and the test fails.
inline void whenReady(std::function<bool()> ready, std::function<void()> step, std::function<void()> giveUp,
                      int timeoutMs = 15000)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        const bool isReady = ready();
        if (!isReady && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (isReady) {
            step();
        } else {
            ADD_FAILURE() << "the modal window never became ready";
            giveUp();
        }
    });
    timer->start();
}
