#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// One day record of a board: the text of a day with its colours and tag.
// A record whose year is 0 is deleted; it keeps its slot until the next full
// save compacts the records.
struct DayRecord
{
    qint32 next = 0;             // index of the next record of the same day, 0 = none
    qint32 year = 0;             // 0 = deleted
    qint32 month = 0;            // 1..12
    qint32 day = 0;              // 1..31
    qint32 textColor = 0;        // 0xRRGGBB
    qint32 backColor = 0xFFFFFF; // 0xRRGGBB
    QByteArray text;             // the text as a style string
    QByteArray styleData;        // the text's style runs as the text area hands them out
    std::optional<QString> alignments; // paragraph alignments, never stored in a file
    QString tag;                 // empty = no tag

    bool isLive() const { return year != 0; }
    bool isOn(qint32 y, qint32 m, qint32 d) const { return year == y && month == m && day == d; }
};
