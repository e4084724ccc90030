#pragma once

#include <QString>
#include <QtGlobal>

// What follows from the owner's birth date: zodiac year, star sign,
// birthstone and birth flower.
class PersonalInfo
{
public:
    // Zodiac year of a birth year, such as 甲子（きのえね） for 1984.
    static QString eto(qint32 year);
    // Star sign of a birth month and day; "<<不明>>" for a month outside 1 to 12.
    static QString horo(qint32 month, qint32 day);
    static QString stone(qint32 month);
    static QString flower(qint32 month);

    static QString unknown() { return QStringLiteral("<<不明>>"); }
};
