#pragma once

#include <QString>
#include <QtGlobal>

// One dated event card shown on a day of the card-base window.
struct CardItem
{
    qint32 card = 0;   // number of the card file entry of its document
    qint32 page = 0;   // index of the page in its document, from 0
    qint32 catgy = 0;  // event category
    qint32 dow = 0;    // weekday, 0 = Sunday, for weekday-in-month codes
    qint32 finFlg = 0; // 1 done
    QString text;      // the heading, never empty
    qint32 next = 0;   // next card item of the same day, 0 = last
    qint32 year = 0;   // the date on which the card is shown
    qint32 month = 0;
    qint32 day = 0;    // 1..31, or the weekday-in-month code unchanged
};
