#pragma once

#include <QDateTime>

#include <optional>

namespace ui {

// The local date and time the program stamps its file names with; tests fix it.
QDateTime now();

// Fixes the clock for its lifetime and puts the previous setting back when it ends.
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(const QDateTime& moment);
    ~ScopedFixedClock();
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

private:
    std::optional<QDateTime> m_previous;
};

} // namespace ui
