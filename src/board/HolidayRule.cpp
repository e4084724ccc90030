/*
 * Parses and writes the ten-character holiday rule code, finds the day of a given month that a
 * rule names, and builds the rule editor's menus. Menu rows and stored values line up: fromMenus
 * turns row indexes into a rule, and displayText reads the day's text back from dayEntries at row
 * day - 1. A year or month of 0 means every year or every month.
 */
#include "HolidayRule.h"

#include "shared/GlobalsCalendar.h"
#include "util/DecimalText.h"

namespace {

qint32 field(const QString &code, int from, int length)
{
    return DecimalText::leadingNumber(code.mid(from, length).toLatin1());
}

bool isWeekdayForm(qint32 day)
{
    return day >= HolidayRule::kNthFirst && day <= HolidayRule::kRowLast;
}

} // namespace

std::optional<HolidayRule> HolidayRule::parse(const QString &code)
{
    HolidayRule rule;
    // The columns are fixed: a 4-digit year, a 2-digit month, a 2-digit day and a 1-digit weekday,
    // then '+' for a holiday. Any other tenth character reads as a working day.
    rule.year = field(code, 0, 4);
    rule.month = field(code, 4, 2);
    rule.day = field(code, 6, 2);
    rule.weekday = field(code, 8, 1);
    rule.holiday = code.mid(9, 1) == QLatin1String("+");
    const bool yearOk = rule.year == 0 || (rule.year >= kFirstYear && rule.year <= kLastYear);
    const bool monthOk = rule.month >= 0 && rule.month <= 12;
    const bool dayOk = (rule.day >= 1 && rule.day <= kMonthEnd) || isWeekdayForm(rule.day);
    // The weekday is checked only for the weekday forms; other rules may carry any value there.
    const bool weekdayOk = !isWeekdayForm(rule.day) || (rule.weekday >= 0 && rule.weekday <= 6);
    if (!yearOk || !monthOk || !dayOk || !weekdayOk)
        return std::nullopt;
    return rule;
}

QString HolidayRule::code() const
{
    // Writes the same layout, zero-padded, with weekday 0 unless the rule is a weekday form. A
    // holiday every year on May 3 gives 000005030+.
    return QStringLiteral("%1%2%3%4%5")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(isWeekdayForm(day) ? weekday : 0)
        .arg(holiday ? QChar(u'+') : QChar(u'-'));
}

qint32 HolidayRule::dayIn(qint32 y, qint32 m) const
{
    const qint32 length = Globals::gDayCount(y, m);
    // A plain day past the month's end gives 0, for example 31 in a 30-day month.
    if (day >= 1 && day <= 31)
        return day <= length ? day : 0;
    if (day == kMonthEnd)
        return length;
    // Both weekday forms pass gWeekDow a code with day - 33 (or day - 39) in the tens and the
    // weekday in the units. Day 35 with weekday 2 gives 22. The two forms differ only in the last
    // argument.
    if (day >= kNthFirst && day <= kNthLast)
        return Globals::gWeekDow(y, m, (day - 33) * 10 + weekday, true);
    if (day >= kRowFirst && day <= kRowLast)
        return Globals::gWeekDow(y, m, (day - 39) * 10 + weekday, false);
    return 0;
}

QStringList HolidayRule::yearEntries()
{
    QStringList entries{QStringLiteral("毎年")};
    for (qint32 y = kFirstYear; y <= kLastYear; ++y)
        entries << QStringLiteral("%1年").arg(y);
    return entries;
}

QStringList HolidayRule::monthEntries()
{
    QStringList entries{QStringLiteral("毎月")};
    for (int m = 1; m <= 12; ++m)
        entries << QStringLiteral("%1月").arg(m);
    return entries;
}

QStringList HolidayRule::dayEntries()
{
    QStringList entries;
    for (int d = 1; d <= 31; ++d)
        entries << QStringLiteral("%1日").arg(d);
    entries << QStringLiteral("月末") << QString();
    for (int n = 1; n <= 6; ++n)
        entries << QStringLiteral("第%1").arg(n);
    for (int n = 1; n <= 6; ++n)
        entries << QStringLiteral("第%1週").arg(n);
    return entries;
}

QStringList HolidayRule::weekdayEntries()
{
    return {QStringLiteral("日曜日"), QStringLiteral("月曜日"), QStringLiteral("火曜日"), QStringLiteral("水曜日"),
            QStringLiteral("木曜日"), QStringLiteral("金曜日"), QStringLiteral("土曜日")};
}

HolidayRule HolidayRule::fromMenus(int yearIndex, int monthIndex, int dayIndex, int weekdayIndex, bool holiday)
{
    HolidayRule rule;
    // Menu row 0 means every year and row i means year kFirstYear - 1 + i, matching yearEntries;
    // month rows match monthEntries directly.
    rule.year = yearIndex == 0 ? 0 : kFirstYear - 1 + yearIndex;
    rule.month = monthIndex;
    rule.day = dayIndex + 1; // the separator's index is never chosen, so 33 never comes out
    rule.weekday = dayIndex > kMonthEndIndex ? weekdayIndex : 0;
    rule.holiday = holiday;
    return rule;
}

QString HolidayRule::displayText() const
{
    QString text = year == 0 ? QStringLiteral("毎年") : QStringLiteral("%1年").arg(year);
    text += month == 0 ? QStringLiteral("毎月") : QStringLiteral("%1月").arg(month);
    if (day == kMonthEnd)
        text += QStringLiteral("月末");
    else if (isWeekdayForm(day))
        text += dayEntries().value(day - 1) + weekdayEntries().value(weekday);
    else
        text += QStringLiteral("%1日").arg(day);
    if (!holiday)
        text += QStringLiteral("(平日)");
    return text;
}
