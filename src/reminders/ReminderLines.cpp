#include "reminders/ReminderLines.h"

#include "shared/Globals.h"

namespace {

QString eventLine(const ReminderItem &item)
{
    const qint32 nday = item.nday.value_or(0);
    if (nday == 0)
        return item.text + QStringLiteral("の当日です。 ");
    if (nday > 0)
        return item.text + QStringLiteral("を%1日過ぎています。 ").arg(nday);
    return item.text + QStringLiteral("まで、あと%1日です。 ").arg(-nday);
}

} // namespace

QString ReminderLines::events(const QList<ReminderItem> &items)
{
    QString text;
    for (const ReminderItem &item : items) {
        if (item.kind == 0)
            text += eventLine(item) + Globals::gCR;
    }
    return text;
}

QString ReminderLines::memos(const QList<ReminderItem> &items, bool eventsWritten, bool withText)
{
    QString text = eventsWritten ? Globals::gCR : QString();
    for (const ReminderItem &item : items) {
        if (item.kind != 1)
            continue;
        if (withText)
            text += QStringLiteral("--- ") + item.fname + QStringLiteral(" ---") + Globals::gCR + item.text + Globals::gCR;
        else
            text += item.fname + Globals::gCR;
    }
    return text;
}

QString ReminderLines::title(qint32 year, qint32 month, qint32 day)
{
    return QStringLiteral("%1年%2月%3日現在：").arg(year).arg(month).arg(day);
}
