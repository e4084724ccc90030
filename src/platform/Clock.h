#pragma once

#include <QDate>
#include <QDateTime>

// The one source of today's date and the current time. Tests set it.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void set(const QDateTime &fixed);
    static void reset();
};
