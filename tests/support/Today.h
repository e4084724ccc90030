#pragma once

#include "platform/Clock.h"
#include "shared/Globals.h"

#include <QDateTime>

// The start's date (gYY, gMM, gDD) set to today, as the start sets it.
inline void setToday(const QDate &today)
{
    Globals::gYY = today.year();
    Globals::gMM = today.month();
    Globals::gDD = today.day();
}

// Today pinned to day, or taken from the real clock when day is none, and
// the start's date set to it; returns today.
inline QDate pinToday(const QDate &day)
{
    if (day.isValid())
        Clock::set(QDateTime(day, QTime(10, 0)));
    else
        Clock::reset();
    const QDate today = Clock::today();
    setToday(today);
    return today;
}
