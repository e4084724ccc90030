#pragma once

#include <QtGlobal>

// The next-occurrence step of a repeating card, shared by the generation of
// copies at start-up and the roll-forward of done cards at save time. Dates
// stay within 1995-01-01 .. 2020-12-31.
class RepeatRule
{
public:
    static constexpr qint32 kFirstYear = 1995;
    static constexpr qint32 kLastYear = 2020;
    static constexpr qint32 kCodedKind = 11;

    enum class Refusal { None, Month, Year, Unknown };

    struct Step {
        qint32 year = 0;
        qint32 month = 0;
        qint32 day = 0;
        Refusal refusal = Refusal::None;
    };

    // The rule applied: 11 for a weekday-in-month day, else the repeat kind.
    static qint32 workingKind(qint32 day, qint32 repeat) { return day > 31 ? kCodedKind : repeat; }
    // Whether the shift moves this kind's dates: monthly and every other month.
    static bool shifts(qint32 kind) { return kind == 3 || kind == 4; }
    // Whether the stored date can be stepped: a year in range, a month, and a
    // day of 1 to 31 or a weekday-in-month code with its weekday.
    static bool isValid(qint32 year, qint32 month, qint32 day, qint32 weekday);
    // The next date of the kind. A month step out of December 2020 shows its
    // caution and is refused; a year step past 2020 is refused silently; an
    // unknown kind or an invalid date is refused as well. A refused step
    // gives the date back unchanged.
    static Step next(qint32 kind, qint32 year, qint32 month, qint32 day, qint32 weekday);
};
