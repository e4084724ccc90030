#include "board/RecordListRows.h"

#include "board/BoardDB.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"

#include <QDate>

#include <cstdio>

using namespace Globals;

QString RecordListRows::itemSeparator(const BoardDB &board)
{
    const qint32 kind = board.pPref.value(46);
    if (kind == 1)
        return board.pPrefS.value(2) + gCR;
    if (kind >= 2)
        return gCR.repeated(kind);
    return QString();
}

RecordListRows::Division RecordListRows::division(const BoardDB &board)
{
    return {board.pPref.value(46), itemSeparator(board)};
}

QString RecordListRows::dateText(qint32 year, qint32 month, qint32 day)
{
    // Built in one step: the list makes one for every row it shows.
    char date[40];
    std::snprintf(date, sizeof date, "%d-%02d-%02d (", int(year), int(month), int(day));
    return QLatin1StringView(date) + gDowString(QDate(year, month, day).dayOfWeek() % 7) + QLatin1Char(')');
}

QStringList RecordListRows::items(const Division &division, const QByteArray &styled)
{
    // Without item separators a row shows the first line only.
    if (division.kind == 0)
        return {gStyleFirstLine(styled)};
    const QString plain = gStyleText(styled);
    // Empty pieces make rows too: two separators in a row give an empty item.
    return division.separator.isEmpty() ? QStringList{plain} : plain.split(division.separator);
}

QString RecordListRows::text(const Row &row, const Division &division)
{
    return items(division, row.styled).value(row.item);
}

QList<RecordListRows::Row> RecordListRows::rows(const BoardDB &board)
{
    const Division division = RecordListRows::division(board);
    QList<Row> rows;
    // The record count is the board's own, never beyond the records it holds.
    const qint32 end = qBound(1, board.pRIcnt, qint32(board.pRItem.size()));
    rows.reserve(end);
    for (qint32 i = 1; i < end; ++i) {
        const DayRecord &record = board.pRItem.at(i);
        if (!record.isLive())
            continue;
        // Only a board that divides texts into items reads them here, to
        // know how many rows a record makes.
        const qsizetype count = division.kind == 0 ? 1 : items(division, record.text).size();
        for (qint32 n = 0; n < count; ++n)
            rows << Row{i, n, record.year, record.month, record.day, record.text};
    }
    return rows;
}
