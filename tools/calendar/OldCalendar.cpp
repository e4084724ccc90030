/*
 * Builds the lunisolar months from astronomical dates. The new-moon days give the month starts,
 * each winter-solstice day locates an 11th month, and the principal-term days pick the leap month
 * in a thirteen-month span. Months are numbered span by span between solstice months. Only months
 * starting in the requested years are kept, in date order.
 */
#include "calendar/OldCalendar.h"

#include "calendar/Astro.h"

#include <algorithm>

namespace {

constexpr double kSynodicMonth = 29.530589;
constexpr double kWinterSolstice = 270.0;

} // namespace

OldCalendar::OldCalendar(int firstYear, int lastYear)
{
    // Months are numbered from one solstice month to the next, so the span
    // reaches from the solstice before the first year to the one after the last.
    const QList<QDate> starts = newMoonDays(QDate(firstYear - 1, 9, 1), QDate(lastYear + 2, 3, 1));
    // The principal terms are the twelve multiples of 30° of solar longitude. They are sorted so
    // holdsDay can search them by binary search.
    const QList<QDate> terms = principalTermDays(firstYear - 1, lastYear + 1);

    QList<qsizetype> solsticeMonths;
    for (int year = firstYear - 1; year <= lastYear + 1; ++year) {
        const QDate solstice = Astro::sunLongitudeDate(year, kWinterSolstice);
        // upper_bound finds the first month start after the solstice day, so the one before it
        // opens the month that holds the solstice; a new moon on the solstice day itself counts as
        // that month's start.
        const auto next = std::upper_bound(starts.begin(), starts.end(), solstice);
        solsticeMonths.append(next - starts.begin() - 1);
    }

    for (qsizetype s = 0; s + 1 < solsticeMonths.size(); ++s) {
        const qsizetype from = solsticeMonths[s];
        const qsizetype to = solsticeMonths[s + 1];
        // Twelve month starts between two solstice months make an ordinary year; thirteen mean one
        // of them is a leap month.
        bool leapPending = (to - from) == 13;
        // The solstice month becomes 10 % 12 + 1 = 11, the next becomes 12, and the one after
        // wraps to 12 % 12 + 1 = 1.
        int number = 10;
        for (qsizetype i = from; i < to; ++i) {
            OldMonth month;
            month.start = starts[i];
            // A leap month repeats the previous number without advancing it, and only the first
            // month of the span with no principal term is made leap. starts[i + 1] exists because
            // to indexes a later month start.
            if (leapPending && !holdsDay(terms, starts[i], starts[i + 1])) {
                month.leap = true;
                leapPending = false;
            } else {
                number = number % 12 + 1;
            }
            month.number = number;
            // Months outside the years are still numbered, so the count stays right, but they are
            // not kept.
            if (month.start.year() >= firstYear && month.start.year() <= lastYear)
                m_months.append(month);
        }
    }
}

QList<QDate> OldCalendar::newMoonDays(const QDate &from, const QDate &to)
{
    QList<QDate> days;
    // The search starts from the new moon nearest the first day and skips one that falls before
    // from. Each next search begins a synodic month later, so it lands on the following new moon.
    double jd = Astro::newMoonNear(Astro::jstMidnight(from));
    while (Astro::jstDate(jd) < to) {
        const QDate day = Astro::jstDate(jd);
        if (day >= from)
            days.append(day);
        jd = Astro::newMoonNear(jd + kSynodicMonth);
    }
    return days;
}

QList<QDate> OldCalendar::principalTermDays(int firstYear, int lastYear)
{
    QList<QDate> days;
    for (int year = firstYear; year <= lastYear; ++year) {
        for (int k = 0; k < 12; ++k)
            days.append(Astro::sunLongitudeDate(year, 30.0 * k));
    }
    std::sort(days.begin(), days.end());
    return days;
}

bool OldCalendar::holdsDay(const QList<QDate> &sortedDays, const QDate &from, const QDate &before)
{
    // lower_bound finds the first term day on or after from; the month holds a term when that day
    // comes before the next month's start.
    const auto it = std::lower_bound(sortedDays.begin(), sortedDays.end(), from);
    return it != sortedDays.end() && *it < before;
}
