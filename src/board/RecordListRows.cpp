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

QString RecordListRows::dateText(qint32 year, qint32 month, qint32 day)
{
    // Built in one step: the list makes one for every record of the board.
    char date[40];
    std::snprintf(date, sizeof date, "%d-%02d-%02d (", int(year), int(month), int(day));
    return QLatin1StringView(date) + gDowString(QDate(year, month, day).dayOfWeek() % 7) + QLatin1Char(')');
}

QStringList RecordListRows::items(const BoardDB &board, const QString &text)
{
    if (board.pPref.value(46) == 0)
        return {text.section(gCR, 0, 0)};
    const QString separator = itemSeparator(board);
    // Empty pieces make rows too: two separators in a row give an empty item.
    return separator.isEmpty() ? QStringList{text} : text.split(separator);
}

QList<RecordListRows::Row> RecordListRows::rows(const BoardDB &board)
{
    QList<Row> rows;
    // The record count is the board's own, never beyond the records it holds.
    const qint32 end = qBound(1, board.pRIcnt, qint32(board.pRItem.size()));
    for (qint32 i = 1; i < end; ++i) {
        const DayRecord &record = board.pRItem.at(i);
        if (!record.isLive())
            continue;
        const QString date = dateText(record.year, record.month, record.day);
        // Without item separators a row shows the first line only.
        const QString plain = board.pPref.value(46) == 0 ? gStyleFirstLine(record.text) : gStyleText(record.text);
        const QStringList pieces = items(board, plain);
        for (qint32 n = 0; n < pieces.size(); ++n)
            rows << Row{i, n, date, pieces.at(n)};
    }
    return rows;
}
