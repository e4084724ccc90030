#pragma once

#include "reminders/ReminderItem.h"

#include <QList>
#include <QString>

// The text of the reminder window: the event lines in item order, an empty
// line after them when there were any, then the memo lines. Lines end in CR.
class ReminderLines
{
public:
    // The event lines; empty when no item is an event.
    static QString events(const QList<ReminderItem> &items);
    // The memo lines, after the empty line that follows written event lines;
    // withText puts each memo's text under a heading of its file name.
    static QString memos(const QList<ReminderItem> &items, bool eventsWritten, bool withText);
    // The heading for the given today: "2010年5月20日現在：".
    static QString title(qint32 year, qint32 month, qint32 day);
};
