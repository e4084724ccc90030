#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One rule of a board's holiday list, and its code: ten ASCII characters,
// year (4 digits, "0000" every year), month (2, "00" every month), day (2),
// weekday (1, 0 = Sunday) and sign ("+" holiday, anything else a working
// day), with nothing between the fields.
//
// Day values: 1-31 that day of the month, 32 the month's last day, 34-39 the
// n-th occurrence of the weekday (n = day - 33), 40-45 the weekday in the
// n-th Sunday-to-Saturday row of the month (n = day - 39).
struct HolidayRule
{
    static constexpr qint32 kMonthEnd = 32;
    static constexpr qint32 kNthFirst = 34;
    static constexpr qint32 kNthLast = 39;
    static constexpr qint32 kRowFirst = 40;
    static constexpr qint32 kRowLast = 45;
    static constexpr qint32 kFirstYear = 1995;
    static constexpr qint32 kLastYear = 2019;
    // The day menu's index of "月末"; the entries after it are the n-th choices.
    static constexpr int kMonthEndIndex = 31;

    qint32 year = 0;  // 0 = every year
    qint32 month = 0; // 0 = every month
    qint32 day = 1;
    qint32 weekday = 0;
    bool holiday = true;

    // The rule a stored code names. nullopt for a damaged code, one whose
    // year, month, day or (for the weekday forms) weekday no rule can hold:
    // such a rule selects no day at all.
    static std::optional<HolidayRule> parse(const QString &code);
    QString code() const;

    // The day of the month this rule selects in one month; 0 when the month
    // has no such day (the 31st of a 30-day month, a fifth Monday it lacks,
    // a week-row weekday before the 1st).
    qint32 dayIn(qint32 y, qint32 m) const;

    // The editor's four menus, index by index.
    static QStringList yearEntries();
    static QStringList monthEntries();
    // 45 entries; the separator at 32 is the empty string.
    static QStringList dayEntries();
    static QStringList weekdayEntries();

    // The rule the editor's menus and sign button stand for.
    static HolidayRule fromMenus(int yearIndex, int monthIndex, int dayIndex, int weekdayIndex, bool holiday);
    // The rule in words, as the list shows it: "毎年1月第2月曜日", "2005年5月3日",
    // "毎年毎月月末(平日)".
    QString displayText() const;
};
