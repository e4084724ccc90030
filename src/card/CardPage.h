#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// One card page: values under small integer keys, each key present or
// missing on its own. Numbers are qint32; the heading, dates, paths and
// keywords are QString; the body's style string (41) and older style data
// (42) are QByteArray.
class CardPage : public QMap<qint32, QVariant>
{
public:
    enum Key : qint32 {
        Kind = 1, Category = 2, Created = 3, Modified = 4, Reserved5 = 5,
        Year = 11, Month = 12, Day = 13, Weekday = 14, Reserved15 = 15, Reserved16 = 16,
        Done = 17, Repeat = 18, Shift = 19, Notice = 20, Reserved21 = 21, Forward = 22,
        Pause = 23, Reminder = 31, OpenWith = 35, Link = 36, Body = 41, BodyStyle = 42,
        Heading = 43, NoteLeft = 51, NoteTop = 52, NoteWidth = 53, NoteHeight = 54,
        NoteColor1 = 55, NoteColor2 = 56, KeywordCount = 61, FirstKeyword = 62,
    };

    // The number under key, 0 when it is missing.
    qint32 num(qint32 key) const { return value(key).toInt(); }
    QString text(qint32 key) const { return value(key).toString(); }
    QByteArray bytes(qint32 key) const { return value(key).toByteArray(); }
};
