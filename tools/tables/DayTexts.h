#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Texts by calendar day for the almanac tables "anniversaryDB", "historyDB"
// and "foreignDB". Sources hold lines "key <tab> text"; the key is
//   "M/D"     a calendar day (1 to 366 by the day number of a leap year);
//   "*/D"     day D of every month (anniversaryDB only, 367 to 397);
//   "M/n/w"   the n-th weekday w (0 = Sunday) of month M (anniversaryDB only).
// Every entry ends with a carriage return, so that entries of one day follow
// each other line by line.
class DayTexts
{
public:
    enum class Kinds { CalendarDays, WithMonthlyAndRules };

    bool load(const QString &path, Kinds kinds, QString *error);

    // The version, then 366 (or 397) blocks and, with rules, their count and texts.
    QByteArray file(const QString &version) const;

    // Day number of a leap year: January 1 is 1, December 31 is 366.
    static int dayNumber(int month, int day);

private:
    bool addEntry(const QString &key, const QString &text);

    Kinds m_kinds = Kinds::CalendarDays;
    QList<QByteArray> m_days;  // index 0 unused
    QList<QByteArray> m_rules;
};
