/*
 * Gives the current local time, or the moment set by a live ScopedFixedClock; nested ones must end
 * in reverse order to restore correctly.
 */
#include "Clock.h"

#include <utility>

namespace ui {
namespace {
std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime now() { return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime(); }

ScopedFixedClock::ScopedFixedClock(const QDateTime& moment) : m_previous(std::exchange(fixedMoment(), moment)) {}

ScopedFixedClock::~ScopedFixedClock() { fixedMoment() = std::move(m_previous); }

} // namespace ui
