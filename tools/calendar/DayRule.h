#pragma once

#include <QDate>
#include <QString>

// A rule that names one day of each year, written in the data sources as
//   "M/D"            a fixed date, such as "11/3";
//   "M monday N"     the N-th Monday of month M, such as "1 monday 2";
//   "sun L [±N]"     the JST day on which the Sun's longitude reaches L
//                    degrees, moved by N days, such as "sun 315 -1".
class DayRule
{
public:
    // False when the text is not one of the forms above.
    bool parse(const QString &text);
    QDate dateIn(int year) const;

private:
    enum class Kind { Fixed, Monday, Sun };

    Kind m_kind = Kind::Fixed;
    int m_month = 0;
    int m_day = 0;      // day of month, or which Monday
    double m_longitude = 0;
    int m_offset = 0;
};
