#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class BoardDB;

// The rows of a board's record list, without any widget: one row per live
// dated record, or one per item when the board divides record texts into
// items, in record order.
//
// A row holds what its texts are made from, as the board held it when the
// rows were taken: its texts are made only when they are asked for, since a
// long diary's list has thousands of rows and shows a few dozen.
class RecordListRows
{
public:
    // How the board divides record texts into items: preference 46 and
    // the separator it gives.
    struct Division {
        qint32 kind = 0;
        QString separator;
    };

    struct Row {
        qint32 record = 0; // index of the day record
        qint32 item = 0;   // the item's place in its record's text, from 0
        qint32 year = 0;
        qint32 month = 0;
        qint32 day = 0;
        QByteArray styled; // the record's text as a style string (the board's bytes, shared)
    };

    static QList<Row> rows(const BoardDB &board);
    static Division division(const BoardDB &board);
    // The date text of a row, "2005-03-15 (火)": year, two-digit month and
    // day, weekday.
    static QString dateText(const Row &row) { return dateText(row.year, row.month, row.day); }
    static QString dateText(qint32 year, qint32 month, qint32 day);
    // The item text of a row, lines ending in CR; empty when its record's
    // text has no such item.
    static QString text(const Row &row, const Division &division);
    // The board's item separator: board string preference 2 and a line
    // break (preference 46 = 1), n line breaks (n >= 2), else empty.
    static QString itemSeparator(const BoardDB &board);

private:
    // The items of a record's text.
    static QStringList items(const Division &division, const QByteArray &styled);
};
