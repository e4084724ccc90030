#pragma once

#include "calendar/DayRule.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// Japan's national holidays as the law of each year had them: the statutory
// holidays read from a source file, then the substitute holidays and the
// citizens' holidays that follow from them.
class HolidayTable
{
public:
    // Number of the substitute holiday and of the citizens' holiday.
    static constexpr int kSubstitute = 16;
    static constexpr int kCitizens = 7;

    // Reads lines "number <tab> name <tab> first year <tab> last year <tab> rule".
    bool load(const QString &path, QString *error);

    // Every holiday of the year, by date, with its number.
    QMap<QDate, int> holidays(int year) const;

private:
    struct Rule
    {
        int number = 0;
        int firstYear = 0;
        int lastYear = 0;
        DayRule day;
    };

    QMap<QDate, int> statutory(int year) const;
    static void addSubstitutes(QMap<QDate, int> &days, const QMap<QDate, int> &statutory, int year);
    static void addCitizens(QMap<QDate, int> &days, const QMap<QDate, int> &statutory, int year);

    QList<Rule> m_rules;
};
