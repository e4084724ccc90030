#pragma once

#include <QDate>
#include <QList>

// One month of the old lunisolar calendar.
struct OldMonth
{
    QDate start;     // the JST day of the new moon that opens it
    int number = 0;  // 1 to 12
    bool leap = false;
};

// The old calendar as it was reckoned in Japan: a month begins on the JST day
// of a new moon; the month that holds the winter solstice is the 11th; when
// thirteen months lie between two such months, the first one without a
// principal solar term is the leap month and repeats the number before it.
class OldCalendar
{
public:
    // Works out every month that begins in the years first to last.
    OldCalendar(int firstYear, int lastYear);

    const QList<OldMonth> &months() const { return m_months; }

private:
    static QList<QDate> newMoonDays(const QDate &from, const QDate &to);
    static QList<QDate> principalTermDays(int firstYear, int lastYear);
    static bool holdsDay(const QList<QDate> &sortedDays, const QDate &from, const QDate &before);

    QList<OldMonth> m_months;
};
