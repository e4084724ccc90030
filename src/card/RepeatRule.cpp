/*
 * Computes the next date of a repeating card from its kind, adding days within or across a month,
 * stepping months through the shared calendar, or adding a year. Each refusal goes through one
 * lambda that rebuilds the step from the untouched inputs, so a refused step never returns a
 * partly changed date.
 */
#include "RepeatRule.h"

#include "shared/GlobalsCalendar.h"

namespace {

// Steps the month n times; false (date unchanged) when the calendar's end
// stops any of them.
bool monthSteps(qint32 &y, qint32 &m, int n)
{
    // Works on copies, so when the second of two steps is refused y and m still hold the starting
    // month.
    qint32 year = y, month = m;
    for (int i = 0; i < n; ++i) {
        if (!Globals::gNextMonth(year, month))
            return false;
    }
    y = year;
    m = month;
    return true;
}

} // namespace

bool RepeatRule::isValid(qint32 year, qint32 month, qint32 day, qint32 weekday)
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12)
        return false;
    if (day >= 1 && day <= 31)
        return true;
    // Days 33 to 44 are the coded days and need a weekday from 0 to 6; day 32 and anything else is
    // refused.
    return day >= 33 && day <= 44 && weekday >= 0 && weekday <= 6;
}

RepeatRule::Step RepeatRule::next(qint32 kind, qint32 year, qint32 month, qint32 day, qint32 weekday)
{
    Step step{year, month, day, Refusal::None};
    auto refuse = [&](Refusal why) {
        step = {year, month, day, why};
        return step;
    };
    if (!isValid(year, month, day, weekday))
        return refuse(Refusal::Unknown);
    switch (kind) {
    case 1:
    case 2:
        step.day += kind == 1 ? 7 : 14;
        // E.g. day 28 of a 31-day month plus 7 is 35, which becomes day 4 of the next month.
        if (step.day > Globals::gDayCount(year, month)) {
            step.day -= Globals::gDayCount(year, month);
            if (!monthSteps(step.year, step.month, 1))
                return refuse(Refusal::Month);
        }
        return step;
    case 3:
    case kCodedKind:
        return monthSteps(step.year, step.month, 1) ? step : refuse(Refusal::Month);
    case 4:
    case 12:
        return monthSteps(step.year, step.month, 2) ? step : refuse(Refusal::Month);
    case 6:
        if (!monthSteps(step.year, step.month, 1))
            return refuse(Refusal::Month);
        // The last day is taken from the month reached, not the starting one.
        step.day = Globals::gDayCount(step.year, step.month);
        return step;
    case 5:
    case 7:
        // Refused without touching the year, so December 31 of kLastYear cannot roll forward under
        // kind 5 or 7.
        if (year + 1 > kLastYear)
            return refuse(Refusal::Year);
        step.year = year + 1;
        if (kind == 7) {
            step.month = 12;
            step.day = 31;
        }
        return step;
    default:
        return refuse(Refusal::Unknown);
    }
}
