#pragma once

#include <QString>
#include <QtGlobal>

// One card document whose cards the card-base window gathered.
struct CardFileEntry
{
    QString path;     // absolute path of the card document
    QString name;     // its file name
    qint32 page = 0;  // number of its first card item
    qint32 pmax = 0;  // number of card items taken from it
};
