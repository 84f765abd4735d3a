// SIGTERM, SIGINT and SIGHUP (a shutdown, Ctrl+C in the terminal, the terminal closing) end the
// program as closing its window does, so what closing finishes (a recording, the settings) is
// finished. The handler only writes the signal's number into a pipe; a socket notifier reads it
// on the GUI thread, where the program's own code may run.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace sys {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // onSignal gets the signal's number on the GUI thread. One instance at a time; it puts the
    // previous handlers back when it ends.
    explicit TerminationSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void readPending();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace sys
