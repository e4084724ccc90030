/*
 * Builds the reminder window's lines from the items and joins them into stored text, each Line
 * keeping the index of the item it shows. Event lines read as due today, days overdue or days to
 * go.
 */
#include "reminders/ReminderLines.h"

#include "shared/Globals.h"

namespace {

QString eventLine(const ReminderItem &item)
{
    // An event with no day count reads as due today.
    const qint32 nday = item.nday.value_or(0);
    if (nday == 0)
        return item.text + QStringLiteral("の当日です。 ");
    if (nday > 0)
        return item.text + QStringLiteral("を%1日過ぎています。 ").arg(nday);
    // An nday of -3 is written as 3 days to go.
    return item.text + QStringLiteral("まで、あと%1日です。 ").arg(-nday);
}

} // namespace

QList<ReminderLines::Line> ReminderLines::events(const QList<ReminderItem> &items)
{
    QList<Line> lines;
    for (qint32 i = 0; i < items.size(); ++i) {
        if (items.at(i).kind == 0)
            lines.append({eventLine(items.at(i)), i});
    }
    return lines;
}

QList<ReminderLines::Line> ReminderLines::memos(const QList<ReminderItem> &items, bool eventsWritten, bool withText)
{
    QList<Line> lines;
    // The separator carries -1, so it opens no card.
    if (eventsWritten)
        lines.append({QString(), -1});
    for (qint32 i = 0; i < items.size(); ++i) {
        const ReminderItem &item = items.at(i);
        if (item.kind != 1)
            continue;
        if (withText) {
            lines.append({QStringLiteral("--- ") + item.fname + QStringLiteral(" ---"), i});
            lines.append({item.text, i});
        } else {
            lines.append({item.fname, i});
        }
    }
    return lines;
}

QString ReminderLines::text(const QList<Line> &lines)
{
    QString text;
    for (const Line &line : lines)
        text += line.text + Globals::gCR;
    return text;
}

QString ReminderLines::title(qint32 year, qint32 month, qint32 day)
{
    return QStringLiteral("%1年%2月%3日現在：").arg(year).arg(month).arg(day);
}
