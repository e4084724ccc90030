#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class BoardDB;

// The rows of a board's record list, without any widget: one row per live
// dated record, or one per item when the board divides record texts into
// items, in record order.
class RecordListRows
{
public:
    struct Row {
        qint32 record = 0; // index of the day record
        qint32 item = 0;   // the item's place in its record's text, from 0
        QString date;      // "2005-03-15 (火)"
        QString text;      // the item text, lines ending in CR
    };

    static QList<Row> rows(const BoardDB &board);
    // The board's item separator: board string preference 2 and a line
    // break (preference 46 = 1), n line breaks (n >= 2), else empty.
    static QString itemSeparator(const BoardDB &board);
    // The date text of a row: year, two-digit month and day, weekday.
    static QString dateText(qint32 year, qint32 month, qint32 day);
    // The items of a record's plain text.
    static QStringList items(const BoardDB &board, const QString &text);
};
