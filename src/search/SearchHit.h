#pragma once

#include "search/HitText.h"

#include <QString>
#include <QtGlobal>

// One row of the find window's results: a day record of a board that holds
// the search text, or the heading or body of a card page that does.
struct SearchHit
{
    enum class Field { Record, Heading, Body };

    QString document; // the file's name with its extension, or the window's title
    QString path;     // the file's absolute path; empty for an open window's document
    QString date;     // "2005-03-07"; "---" for a memo or link card
    qint32 number = 0; // the record's number in the board, or the card page's index
    Field field = Field::Record;
    HitText text;     // the whole text that holds the search text
};

// Its members move as plain bytes: a search collects hits by the thousand.
Q_DECLARE_TYPEINFO(SearchHit, Q_RELOCATABLE_TYPE);
