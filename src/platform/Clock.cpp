/*
 * Returns the time fixed by set() while it is valid, otherwise the system's current local time;
 * reset() clears it.
 */
#include "Clock.h"

namespace {
QDateTime &fixedTime()
{
    static QDateTime fixed;
    return fixed;
}
} // namespace

QDateTime Clock::now()
{
    return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime();
}

void Clock::set(const QDateTime &fixed)
{
    fixedTime() = fixed;
}

void Clock::reset()
{
    // A default QDateTime is invalid, which now() takes to mean no time is fixed.
    fixedTime() = QDateTime();
}
