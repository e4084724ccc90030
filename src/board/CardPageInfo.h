#pragma once

#include <QString>
#include <QtGlobal>

// What the card-base gathering reads of one card page of a card document.
struct CardPageInfo
{
    qint32 kind = 0;     // 0 event, 1 memo, 2 link
    qint32 category = 0;
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;      // 1..31, or a weekday-in-month code 33..44
    qint32 weekday = 0;  // 0 = Sunday
    qint32 done = 0;     // 1 done
    qint32 repeat = 0;   // 3 monthly, 4 every other month, ...
    qint32 shift = 0;    // days each repeat date moves earlier
    QString heading;
};
