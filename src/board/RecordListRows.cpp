#include "board/RecordListRows.h"

#include "board/BoardDB.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"

#include <QDate>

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
    return QStringLiteral("%1-%2-%3 (%4)")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(gDowString(QDate(year, month, day).dayOfWeek() % 7));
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
        const QStringList pieces = items(board, gStyleText(record.text));
        for (qint32 n = 0; n < pieces.size(); ++n)
            rows << Row{i, n, date, pieces.at(n)};
    }
    return rows;
}
