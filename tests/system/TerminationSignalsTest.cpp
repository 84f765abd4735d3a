// The termination signals reach the program's own code on the GUI thread, each once, and the
// handlers before them are back when the watch ends.

#include "platform/system/TerminationSignals.h"

#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QThread>

#include <csignal>

namespace {

TEST(TerminationSignals, EachSignalArrivesOnTheGuiThreadAndTheOldHandlersReturn)
{
    std::signal(SIGHUP, SIG_IGN);
    {
        QList<int> received;
        bool onGuiThread = true;
        const sys::TerminationSignals watch([&](int number) {
            received << number;
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
        });
        for (const int number : {SIGTERM, SIGINT, SIGHUP})
            ASSERT_EQ(std::raise(number), 0);
        ASSERT_TRUE(testenv::waitFor([&] { return received.size() == 3; }));
        EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
        EXPECT_TRUE(onGuiThread);
    }
    struct sigaction current = {};
    sigaction(SIGHUP, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

} // namespace
